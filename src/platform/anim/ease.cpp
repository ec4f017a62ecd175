/*
 * Maps an easing name to its Ease value by scanning a fixed table from the top. The match is exact
 * and case-sensitive.
 */
#include "platform/anim/ease.hpp"

#include <array>
#include <utility>

namespace engine {

std::optional<Ease> ease_from_name(std::string_view name) {
    // A new curve needs a row here, a larger array size and a case in ease_fn(), which otherwise
    // falls back to linear. More rows than the size do not compile.
    static constexpr std::array<std::pair<std::string_view, Ease>, 21> names{{
        {"linear", Ease::linear},
        {"in_quad", Ease::in_quad},
        {"out_quad", Ease::out_quad},
        {"in_out_quad", Ease::in_out_quad},
        {"in_cubic", Ease::in_cubic},
        {"out_cubic", Ease::out_cubic},
        {"in_out_cubic", Ease::in_out_cubic},
        {"in_quart", Ease::in_quart},
        {"out_quart", Ease::out_quart},
        {"in_out_quart", Ease::in_out_quart},
        {"in_sine", Ease::in_sine},
        {"out_sine", Ease::out_sine},
        {"in_out_sine", Ease::in_out_sine},
        {"in_expo", Ease::in_expo},
        {"out_expo", Ease::out_expo},
        {"in_out_expo", Ease::in_out_expo},
        {"in_back", Ease::in_back},
        {"out_back", Ease::out_back},
        {"in_out_back", Ease::in_out_back},
        {"out_bounce", Ease::out_bounce},
        {"out_elastic", Ease::out_elastic},
    }};
    for (const auto& [n, e] : names)
        if (n == name) return e;
    return std::nullopt;
}

}  // namespace engine
