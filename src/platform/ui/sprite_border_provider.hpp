#pragma once
// Nine-slice borders of stretchable sprites (frames, buttons, bars), in sprite
// pixels. The desktop app installs a table read from sprites/slices.json as a
// scene service; headless code may install its own.

#include <optional>
#include <string_view>

namespace engine {

// The unstretched margins of a sliced sprite, in sprite pixels.
struct SpriteBorder {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;

    [[nodiscard]] SpriteBorder operator*(float k) const { return {left * k, top * k, right * k, bottom * k}; }
    constexpr bool operator==(const SpriteBorder&) const = default;
};

class SpriteBorderProvider {
public:
    virtual ~SpriteBorderProvider() = default;
    // nullopt for a sprite that has no border entry.
    [[nodiscard]] virtual std::optional<SpriteBorder> sprite_border(std::string_view sprite) const = 0;
};

}  // namespace engine
