#include "platform/sdl/geometry_batch.hpp"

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

void GeometryBatch::add_quad(SDL_Texture* texture, const std::array<BatchVertex, 4>& corners,
                             SDL_BlendMode blend) {
    use(texture, blend);
    const int first = push(corners[0]);
    for (std::size_t i = 1; i < 4; ++i) push(corners[i]);
    for (const int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(first + i);
}

void GeometryBatch::add_fan(SDL_Texture* texture, std::span<const BatchVertex> vertices,
                            SDL_BlendMode blend) {
    if (vertices.size() < 3) return;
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
    if (!indices_.empty()) {
        if (texture_) {
            SDL_SetTextureBlendMode(texture_, blend_);
        } else {
            SDL_SetRenderDrawBlendMode(renderer_, blend_);
        }
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
    }
    vertices_.clear();
    indices_.clear();
}

}  // namespace engine
