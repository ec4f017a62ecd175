#include "platform/sdl/geometry_batch.hpp"

#include <cmath>

#include "platform/sdl/quad_rect.hpp"

namespace engine {

void GeometryBatch::use(SDL_Texture* texture, SDL_BlendMode blend) {
    if (texture != texture_ || blend != blend_) {
        flush();
        texture_ = texture;
        blend_ = blend;
    }
}

int GeometryBatch::push(const BatchVertex& v) {
    const auto rgba = v.color.to_rgba8();
    vertices_.push_back(SDL_Vertex{SDL_FPoint{v.position.x, v.position.y},
                                   SDL_Color{rgba[0], rgba[1], rgba[2], rgba[3]},
                                   SDL_FPoint{v.uv.x, v.uv.y}});
    return static_cast<int>(vertices_.size()) - 1;
}

bool GeometryBatch::copy(SDL_Texture* texture, std::span<const BatchVertex> vertices, SDL_BlendMode blend) {
    const std::optional<QuadRect> quad = quad_rect(vertices);
    if (!quad) return false;
    if (quad->w <= 0 || quad->h <= 0) return true;  // covers no pixel centre
    const auto rgba = quad->color.to_rgba8();
    const SDL_Rect dst{quad->x, quad->y, quad->w, quad->h};
    const SDL_Color color{rgba[0], rgba[1], rgba[2], rgba[3]};
    if (texture == solid_) {
        flush();
        out_.fill(blend, color, dst);
        return true;
    }
    int tw = 0;
    int th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return false;
    const int sx = static_cast<int>(std::lround(quad->uv_min.x * tw));
    const int sy = static_cast<int>(std::lround(quad->uv_min.y * th));
    const SDL_Rect src{sx, sy, static_cast<int>(std::lround(quad->uv_max.x * tw)) - sx,
                       static_cast<int>(std::lround(quad->uv_max.y * th)) - sy};
    // A sliver thinner than a texel keeps its exact triangles.
    if (src.w <= 0 || src.h <= 0) return false;
    flush();
    const int flip = (quad->flip_x ? SDL_FLIP_HORIZONTAL : 0) | (quad->flip_y ? SDL_FLIP_VERTICAL : 0);
    out_.copy(texture, blend, color, src, dst, static_cast<SDL_RendererFlip>(flip));
    return true;
}

void GeometryBatch::add_quad(SDL_Texture* texture, const std::array<BatchVertex, 4>& corners,
                             SDL_BlendMode blend) {
    if (copy_rects_ && texture && copy(texture, corners, blend)) return;
    use(texture, blend);
    const int first = push(corners[0]);
    for (std::size_t i = 1; i < 4; ++i) push(corners[i]);
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void GeometryBatch::add_fan(SDL_Texture* texture, std::span<const BatchVertex> vertices,
                            SDL_BlendMode blend) {
    if (vertices.size() < 3) return;
    if (copy_rects_ && texture && copy(texture, vertices, blend)) return;
    use(texture, blend);
    const int centre = push(vertices[0]);
    int previous = push(vertices[1]);
    for (std::size_t i = 2; i < vertices.size(); ++i) {
        const int next = push(vertices[i]);
        indices_.insert(indices_.end(), {centre, previous, next});
        previous = next;
    }
}

void GeometryBatch::flush() {
    out_.geometry(texture_, blend_, vertices_, indices_);
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
