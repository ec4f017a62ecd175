#pragma once
// Shared set-up for the SDL tests: fixtures and an off-screen software renderer,
// so that no test needs a display.

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

#include "platform/sdl/sdl_handles.hpp"

namespace engine::test {

inline std::filesystem::path sdl_fixture(const char* name) {
    const char* root = std::getenv("CHIPSTORM_FIXTURES");
    return std::filesystem::path(root ? root : "tests/fixtures") / "sdl" / name;
}

// A renderer that draws into a memory surface; needs no video subsystem.
struct OffscreenRenderer {
    SurfacePtr target{SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32)};
    RendererPtr renderer{target ? SDL_CreateSoftwareRenderer(target.get()) : nullptr};
};

}  // namespace engine::test
