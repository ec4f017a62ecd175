#pragma once

namespace engine {

// A whole-pixel size of an image, texture or window.
struct PixelSize {
    int width = 0;
    int height = 0;
    friend bool operator==(const PixelSize&, const PixelSize&) = default;
};

}  // namespace engine
