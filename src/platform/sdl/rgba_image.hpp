#pragma once
// A CPU image with straight (not premultiplied) alpha, 4 bytes per pixel in
// R, G, B, A order, rows tightly packed: what SDL_PIXELFORMAT_RGBA32 expects.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/ui/rich_text.hpp"

namespace engine {

struct RgbaImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0; }
    [[nodiscard]] int pitch() const { return width * 4; }
    [[nodiscard]] TextColor at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * width + x) * 4;
        return {pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]};
    }
};

}  // namespace engine
