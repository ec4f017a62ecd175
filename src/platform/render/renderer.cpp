/*
 * Tests bounds against the view only when the renderer draws at all.
 */
#include "platform/render/renderer.hpp"

#include "platform/render/camera2d.hpp"

namespace engine {

bool Renderer::is_visible_in(const Camera2D& camera) const {
    return draws() && bounds().overlaps(camera.view_rect());
}

}  // namespace engine
