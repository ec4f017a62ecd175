#pragma once
// The window's last size, kept as {"width": W, "height": H} in a small JSON file.

#include <filesystem>

#include "platform/sdl/pixel_size.hpp"

namespace engine {

// The remembered size, or `fallback` when the file is missing, broken or holds
// a size too small or too large to be a real window.
PixelSize load_window_size(const std::filesystem::path& file, PixelSize fallback);

// False when the file cannot be written (the folder is created if missing).
bool save_window_size(const std::filesystem::path& file, PixelSize size);

}  // namespace engine
