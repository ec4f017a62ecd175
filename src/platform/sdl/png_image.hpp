#pragma once
// PNG files and the comparison the screenshot test makes. PNGs are read and
// written with cairo (already there for the SVG sprites).

#include <SDL.h>

#include <filesystem>
#include <optional>
#include <string>

#include "platform/sdl/rgba_image.hpp"

namespace engine {

// False, with the reason, when the file cannot be written.
bool write_png(const std::filesystem::path& file, const RgbaImage& image, std::string& error);
std::optional<RgbaImage> read_png(const std::filesystem::path& file, std::string& error);

// What the renderer shows now (the back buffer before present), as RGBA.
RgbaImage read_renderer_pixels(SDL_Renderer* renderer);

struct ImageDifference {
    bool same_size = false;
    double mean_channel_difference = 0.0;  // 0..255 over every channel of every pixel
    double differing_share = 0.0;          // pixels with any channel off by more than the threshold
    RgbaImage diff;                        // differing pixels red over a dimmed copy of the expected
};

ImageDifference compare_images(const RgbaImage& actual, const RgbaImage& expected, int channel_threshold);

}  // namespace engine
