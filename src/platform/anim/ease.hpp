#pragma once
// Easing curves for tweens. The curves themselves come from tweeny; this is
// only the name a caller picks one by.

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
    linear,
    in_quad,
    out_quad,
    in_out_quad,
    in_cubic,
    out_cubic,
    in_out_cubic,
    in_quart,
    out_quart,
    in_out_quart,
    in_sine,
    out_sine,
    in_out_sine,
    in_expo,
    out_expo,
    in_out_expo,
    in_back,
    out_back,
    in_out_back,
    out_bounce,
    out_elastic,
};

// "out_back" -> Ease::out_back, for data files; nullopt for an unknown name.
std::optional<Ease> ease_from_name(std::string_view name);

}  // namespace engine
