#include "platform/sdl/geometry_batch.hpp"

#include <cmath>

#include "platform/sdl/quad_rect.hpp"
#include "platform/sdl/turned_quad.hpp"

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

namespace {

SDL_Color sdl_color(const Color& color) {
    const auto rgba = color.to_rgba8();
    return SDL_Color{rgba[0], rgba[1], rgba[2], rgba[3]};
}

// The pixels of a texture's part given in texture coordinates; empty when unknown or under a texel.
SDL_Rect texture_part(SDL_Texture* texture, Vec2 uv_min, Vec2 uv_max) {
    int tw = 0;
    int th = 0;
    if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return {};
    const int sx = static_cast<int>(std::lround(uv_min.x * tw));
    const int sy = static_cast<int>(std::lround(uv_min.y * th));
    return SDL_Rect{sx, sy, static_cast<int>(std::lround(uv_max.x * tw)) - sx,
                    static_cast<int>(std::lround(uv_max.y * th)) - sy};
}

// Where SDL's software renderer must be told to put a turned copy so that it lands centred on
// centre: it turns about a point about 0.4 pixels off the middle (the offset turns with the
// picture; none on quarter turns, which it copies exactly) and places the result in whole pixels.
SDL_Rect turned_copy_rect(const TurnedQuad& q) {
    const double turns = q.angle_deg / 90.0;
    double off_x = 0.0, off_y = 0.0;
    if (turns != std::round(turns)) {
        constexpr double k_pivot_offset = 0.4;
        const double a = q.angle_deg * 3.14159265358979323846 / 180.0;
        off_x = k_pivot_offset * (std::cos(a) - std::sin(a));
        off_y = k_pivot_offset * (std::sin(a) + std::cos(a));
    }
    return SDL_Rect{static_cast<int>(std::lround(q.centre.x - 0.5 * q.w - off_x)),
                    static_cast<int>(std::lround(q.centre.y - 0.5 * q.h - off_y)), q.w, q.h};
}

}  // namespace

bool GeometryBatch::copy_turned(SDL_Texture* texture, std::span<const BatchVertex> vertices,
                                SDL_BlendMode blend) {
    // A solid colour would need a scaled copy before the turn: it keeps its triangles.
    if (texture == solid_) return false;
    const std::optional<TurnedQuad> quad = turned_quad(vertices);
    if (!quad) return false;
    const SDL_Rect src = texture_part(texture, quad->uv_min, quad->uv_max);
    if (src.w <= 0 || src.h <= 0) return false;
    flush();
    out_.copy(texture, blend, sdl_color(quad->color), src, turned_copy_rect(*quad),
              quad->mirrored ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE, quad->angle_deg);
    return true;
}

bool GeometryBatch::copy(SDL_Texture* texture, std::span<const BatchVertex> vertices, SDL_BlendMode blend) {
    const std::optional<QuadRect> quad = quad_rect(vertices);
    if (!quad) return copy_turned(texture, vertices, blend);
    if (quad->w <= 0 || quad->h <= 0) return true;  // covers no pixel centre
    const SDL_Rect dst{quad->x, quad->y, quad->w, quad->h};
    const SDL_Color color = sdl_color(quad->color);
    if (texture == solid_) {
        flush();
        out_.fill(blend, color, dst);
        return true;
    }
    const SDL_Rect src = texture_part(texture, quad->uv_min, quad->uv_max);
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
