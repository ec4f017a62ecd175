/*
 * Opens an SVG with librsvg, settles its natural size, draws it through cairo into a premultiplied
 * ARGB32 surface and converts that to straight RGBA. svg_natural_size and rasterize_svg open the
 * document anew on each call and share one size lookup, so they agree on what a file measures.
 * Failures come back as text in the result's error, which must stay empty on success because ok()
 * tests just that. Nothing is kept between calls.
 */
#include "platform/sdl/svg_rasterizer.hpp"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

namespace engine {
namespace {

struct GObjectUnref {
    void operator()(RsvgHandle* p) const { g_object_unref(p); }
};
struct CairoDeleter {
    void operator()(cairo_surface_t* p) const { cairo_surface_destroy(p); }
    void operator()(cairo_t* p) const { cairo_destroy(p); }
};
using HandlePtr = std::unique_ptr<RsvgHandle, GObjectUnref>;

std::string describe(const std::filesystem::path& file, std::string_view what) {
    return "sprite " + file.string() + ": " + std::string(what);
}

// Opens the document; on failure fills error and returns null.
HandlePtr open_svg(const std::filesystem::path& file, std::string& error) {
    // GLib hands over ownership of the error, so its message is copied into the string before it
    // is freed.
    GError* gerror = nullptr;
    HandlePtr handle(rsvg_handle_new_from_file(file.c_str(), &gerror));
    if (!handle) {
        error = describe(file, gerror ? gerror->message : "cannot be read");
        if (gerror) g_error_free(gerror);
        return nullptr;
    }
    // Set before any size is read, as physical units resolve through it: at 96 dpi a width of 1in
    // is 96 pixels.
    rsvg_handle_set_dpi(handle.get(), 96.0);
    return handle;
}

// Takes the width and height in pixels first, then the viewBox. Returns false with size untouched
// when neither gives two positive numbers; rasterize_svg divides by the result, so zero is refused
// here.
bool natural_size_of(RsvgHandle* handle, SvgSize& size) {
    gdouble w = 0.0;
    gdouble h = 0.0;
    if (rsvg_handle_get_intrinsic_size_in_pixels(handle, &w, &h) && w > 0.0 && h > 0.0) {
        size = {static_cast<float>(w), static_cast<float>(h)};
        return true;
    }
    // Percent sizes (the default) only resolve against a viewBox.
    gboolean has_viewbox = FALSE;
    RsvgRectangle viewbox{};
    rsvg_handle_get_intrinsic_dimensions(handle, nullptr, nullptr, nullptr, nullptr, &has_viewbox, &viewbox);
    if (!has_viewbox || viewbox.width <= 0.0 || viewbox.height <= 0.0) return false;
    size = {static_cast<float>(viewbox.width), static_cast<float>(viewbox.height)};
    return true;
}

}  // namespace

SvgSizeResult svg_natural_size(const std::filesystem::path& file) {
    SvgSizeResult result;
    HandlePtr handle = open_svg(file, result.error);
    // Looked up only once the document is open, so an open error is not overwritten.
    if (handle && !natural_size_of(handle.get(), result.size)) {
        result.error = describe(file, "has neither a size nor a viewBox");
    }
    return result;
}

PixelSize svg_pixel_size(const SvgSize& natural, const SvgRequest& request) {
    float w = natural.width * request.scale;
    float h = natural.height * request.scale;
    if (request.stretch && request.box_width > 0 && request.box_height > 0) {
        w = static_cast<float>(request.box_width);
        h = static_cast<float>(request.box_height);
    } else if (request.box_width > 0 && request.box_height > 0 && natural.width > 0.0f &&
               natural.height > 0.0f) {
        const float fit = std::min(request.box_width / natural.width, request.box_height / natural.height);
        w = natural.width * fit;
        h = natural.height * fit;
    }
    return {std::max(1, static_cast<int>(std::lround(w))), std::max(1, static_cast<int>(std::lround(h)))};
}

RgbaImage unpremultiply_argb32(const unsigned char* data, int width, int height, int stride) {
    RgbaImage image;
    image.width = width;
    image.height = height;
    // Widened before multiplying, so the byte count is not computed in int.
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    // Undoes the alpha multiplication, rounded to nearest: c 64 at a 128 is (16320 + 64) / 128 =
    // 128. The cap holds colours above their alpha to 255, as c 130 at a 128 would give 259.
    const auto straight = [](std::uint32_t c, std::uint32_t a) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>(255, (c * 255 + a / 2) / a));
    };
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // Native-endian 32-bit words: A in the top byte, B in the lowest.
            std::uint32_t argb = 0;
            // Rows are stride bytes apart, which may be more than width * 4. Copying the word out
            // avoids alignment and aliasing trouble.
            std::memcpy(&argb, data + static_cast<std::size_t>(y) * stride + x * 4, 4);
            const std::uint32_t a = argb >> 24;
            std::uint8_t* out = &image.pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            // Most pixels are opaque or empty, where the division changes nothing.
            if (a == 0) continue;  // the buffer starts zeroed
            if (a == 255) {
                out[0] = static_cast<std::uint8_t>(argb >> 16);
                out[1] = static_cast<std::uint8_t>(argb >> 8);
                out[2] = static_cast<std::uint8_t>(argb);
                out[3] = 255;
                continue;
            }
            out[0] = straight((argb >> 16) & 0xFF, a);
            out[1] = straight((argb >> 8) & 0xFF, a);
            out[2] = straight(argb & 0xFF, a);
            out[3] = static_cast<std::uint8_t>(a);
        }
    }
    return image;
}

SvgRaster rasterize_svg(const std::filesystem::path& file, const SvgRequest& request) {
    SvgRaster result;
    HandlePtr handle = open_svg(file, result.error);
    if (!handle) return result;
    SvgSize natural;
    if (!natural_size_of(handle.get(), natural)) {
        result.error = describe(file, "has neither a size nor a viewBox");
        return result;
    }
    const PixelSize px = svg_pixel_size(natural, request);
    std::unique_ptr<cairo_surface_t, CairoDeleter> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, px.width, px.height));
    // Cairo reports a failed allocation through the surface's status, not a null pointer.
    if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
        result.error = describe(
            file, "no memory for a " + std::to_string(px.width) + "x" + std::to_string(px.height) + " image");
        return result;
    }
    {
        // The block ends the context before the pixels are read. A 100x50 document stretched to
        // 200x200 gets scales 2 and 4, while its viewport stays 100x50 in the scaled units.
        std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
        // Drawn at its own size and scaled on both axes: the viewport alone would keep the aspect.
        cairo_scale(cr.get(), px.width / static_cast<double>(natural.width),
                    px.height / static_cast<double>(natural.height));
        const RsvgRectangle viewport{0.0, 0.0, static_cast<double>(natural.width),
                                     static_cast<double>(natural.height)};
        GError* gerror = nullptr;
        if (!rsvg_handle_render_document(handle.get(), cr.get(), &viewport, &gerror)) {
            result.error = describe(file, gerror ? gerror->message : "cannot be drawn");
            if (gerror) g_error_free(gerror);
            return result;
        }
    }
    // Cairo requires a flush before its pixel memory is read directly. The conversion copies the
    // pixels, so the surface can go when this returns.
    cairo_surface_flush(surface.get());
    result.image = unpremultiply_argb32(cairo_image_surface_get_data(surface.get()), px.width, px.height,
                                        cairo_image_surface_get_stride(surface.get()));
    return result;
}

}  // namespace engine
