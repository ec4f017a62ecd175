#pragma once
// Native sprite sizes for Image::set_native_size and preserve-aspect drawing.
// The SDL layer answers from the SVG documents; tests register a table. Set one
// as a scene service to make it the default.

#include <optional>
#include <string_view>

#include "platform/core/math.hpp"

namespace engine {

class SpriteSizeProvider {
public:
    virtual ~SpriteSizeProvider() = default;
    // Canvas units at the reference resolution; nullopt for an unknown sprite.
    [[nodiscard]] virtual std::optional<Vec2> sprite_size(std::string_view sprite) const = 0;
};

}  // namespace engine
