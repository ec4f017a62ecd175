/*
 * Moves pixels between RgbaImage, PNG files and the SDL renderer, and measures how far two images
 * differ. Cairo surfaces hold premultiplied alpha and RgbaImage holds straight alpha, so write_png
 * multiplies on the way out and read_png passes the surface through unpremultiply_argb32 on the
 * way in. A failed screen read gives an empty image, which compare_images reports as not the same
 * size.
 */
#include "platform/sdl/png_image.hpp"

#include <cairo.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "platform/sdl/svg_rasterizer.hpp"

namespace engine {
namespace {

struct SurfaceFree {
    void operator()(cairo_surface_t* s) const { cairo_surface_destroy(s); }
};
using CairoSurface = std::unique_ptr<cairo_surface_t, SurfaceFree>;

}  // namespace

bool write_png(const std::filesystem::path& file, const RgbaImage& image, std::string& error) {
    if (image.empty()) {
        error = "empty image";
        return false;
    }
    CairoSurface surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, image.width, image.height));
    // Cairo wants a flush before its pixels are touched directly and a mark_dirty afterwards, so
    // that it sees the new contents.
    cairo_surface_flush(surface.get());
    unsigned char* data = cairo_image_surface_get_data(surface.get());
    const int stride = cairo_image_surface_get_stride(surface.get());
    for (int y = 0; y < image.height; ++y) {
        // The stride is in bytes and chosen by Cairo, so rows are stepped by it and not by width *
        // 4.
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        for (int x = 0; x < image.width; ++x) {
            const TextColor c = image.at(x, y);
            // Cairo keeps premultiplied native-endian ARGB.
            const auto pre = [&](std::uint8_t v) {
                // Adding 127 rounds to nearest: 255 at alpha 128 is 32767 / 255, giving 128. Alpha
                // 255 leaves the value as it is and alpha 0 gives 0.
                return static_cast<std::uint32_t>((v * c.a + 127) / 255);
            };
            row[x] = (std::uint32_t{c.a} << 24) | (pre(c.r) << 16) | (pre(c.g) << 8) | pre(c.b);
        }
    }
    cairo_surface_mark_dirty(surface.get());
    const cairo_status_t status = cairo_surface_write_to_png(surface.get(), file.c_str());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = file.string() + ": " + cairo_status_to_string(status);
        return false;
    }
    return true;
}

std::optional<RgbaImage> read_png(const std::filesystem::path& file, std::string& error) {
    CairoSurface surface(cairo_image_surface_create_from_png(file.c_str()));
    // Cairo returns an error surface, not null, for a file it cannot read, so the status must be
    // checked before the data is used.
    const cairo_status_t status = cairo_surface_status(surface.get());
    if (status != CAIRO_STATUS_SUCCESS) {
        error = file.string() + ": " + cairo_status_to_string(status);
        return std::nullopt;
    }
    cairo_surface_flush(surface.get());
    return unpremultiply_argb32(
        cairo_image_surface_get_data(surface.get()), cairo_image_surface_get_width(surface.get()),
        cairo_image_surface_get_height(surface.get()), cairo_image_surface_get_stride(surface.get()));
}

RgbaImage read_renderer_pixels(SDL_Renderer* renderer) {
    RgbaImage image;
    if (SDL_GetRendererOutputSize(renderer, &image.width, &image.height) != 0 || image.empty()) return {};
    image.pixels.resize(static_cast<std::size_t>(image.width) * image.height * 4);
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, image.pixels.data(), image.pitch()) !=
        0) {
        // A fresh empty image, so the caller never sees a sized one with unread pixels.
        return {};
    }
    return image;
}

ImageDifference compare_images(const RgbaImage& actual, const RgbaImage& expected, int channel_threshold) {
    ImageDifference d;
    d.same_size = actual.width == expected.width && actual.height == expected.height && !actual.empty();
    // The numbers stay 0 and diff stays empty here, so same_size must be checked before they are
    // read as a match.
    if (!d.same_size) return d;
    d.diff = expected;
    std::uint64_t total = 0;
    std::size_t differing = 0;
    const std::size_t pixels = static_cast<std::size_t>(actual.width) * actual.height;
    for (std::size_t p = 0; p < pixels; ++p) {
        int worst = 0;
        for (std::size_t ch = 0; ch < 4; ++ch) {
            const int delta = std::abs(int{actual.pixels[p * 4 + ch]} - int{expected.pixels[p * 4 + ch]});
            total += static_cast<std::uint64_t>(delta);
            worst = std::max(worst, delta);
        }
        std::uint8_t* out = &d.diff.pixels[p * 4];
        // The worst channel decides, alpha included, and a delta equal to the threshold still
        // passes: with 8, a delta of 8 is dimmed and 9 turns red. The mean counts both.
        if (worst > channel_threshold) {
            ++differing;
            out[0] = 255, out[1] = 0, out[2] = 0;
        } else {
            for (std::size_t ch = 0; ch < 3; ++ch) out[ch] = static_cast<std::uint8_t>(out[ch] / 4);
        }
        out[3] = 255;
    }
    // The size check has ruled out empty images, so pixels is not 0. One channel off by 10 in a
    // 2x2 image gives 10 / 16 = 0.625.
    d.mean_channel_difference = static_cast<double>(total) / (static_cast<double>(pixels) * 4.0);
    d.differing_share = static_cast<double>(differing) / static_cast<double>(pixels);
    return d;
}

}  // namespace engine
