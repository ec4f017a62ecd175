/*
 * Answers a sprite's size from its SVG under the root and remembers the answer, failures included
 * as nullopt, so a broken file is opened only once.
 */
#include "platform/sdl/svg_sprite_sizes.hpp"

#include "platform/sdl/svg_rasterizer.hpp"

namespace engine {

std::optional<Vec2> SvgSpriteSizes::sprite_size(std::string_view sprite) const {
    if (auto it = sizes_.find(sprite); it != sizes_.end()) return it->second;
    std::optional<Vec2> size;
    const SvgSizeResult natural = svg_natural_size(root_ / (std::string(sprite) + ".svg"));
    if (natural.ok()) size = Vec2{natural.size.width, natural.size.height};
    sizes_.emplace(std::string(sprite), size);
    return size;
}

}  // namespace engine
