#pragma once
// SVG sprites rasterised with librsvg. Errors name the file.

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/pixel_size.hpp"
#include "platform/sdl/rgba_image.hpp"

namespace engine {

struct SvgSize {
    float width = 0.0f;
    float height = 0.0f;
};

// Either a scale of the document's own size (its width/height, else its
// viewBox), or a box the image is fitted into with its aspect kept, or
// stretched over the box as a sprite drawn at that size would be.
struct SvgRequest {
    float scale = 1.0f;
    int box_width = 0;  // both > 0: fit into the box, scale ignored
    int box_height = 0;
    bool stretch = false;  // fill the box exactly
};

struct SvgRaster {
    RgbaImage image;
    std::string error;  // empty on success
    [[nodiscard]] bool ok() const { return error.empty(); }
};

struct SvgSizeResult {
    SvgSize size;
    std::string error;
    [[nodiscard]] bool ok() const { return error.empty(); }
};

SvgSizeResult svg_natural_size(const std::filesystem::path& file);

// The whole pixel size a request yields for a document of the given size (at least 1x1).
PixelSize svg_pixel_size(const SvgSize& natural, const SvgRequest& request);

SvgRaster rasterize_svg(const std::filesystem::path& file, const SvgRequest& request);

// Cairo's premultiplied native-endian ARGB32 to straight RGBA8.
RgbaImage unpremultiply_argb32(const unsigned char* data, int width, int height, int stride);

}  // namespace engine
