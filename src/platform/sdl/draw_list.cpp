/*
 * Records SDL drawing as flat commands and issues them later in the same order. Geometry lives in
 * shared vertex and index arrays that commands refer to by offset and count, while textures are
 * bare pointers that must still be valid at replay. Since it is all plain bytes, two lists can be
 * compared with memcmp, whole through same_as() or command by command through common_prefix(),
 * whose result can be the start of a partial replay().
 */
#include "platform/sdl/draw_list.hpp"

#include <algorithm>
#include <cstring>

namespace engine {
namespace {

template <class T>
bool same_list_bytes(const std::vector<T>& a, const std::vector<T>& b) {
    // An empty vector's data() may be null, which memcmp must not be given even for zero bytes.
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(T)) == 0);
}

void set_command_color(std::uint8_t (&out)[4], SDL_Color c) {
    out[0] = c.r;
    out[1] = c.g;
    out[2] = c.b;
    out[3] = c.a;
}

}  // namespace

DrawList::Command& DrawList::add(Kind kind) {
    // Fields a recorder does not set keep their defaults, so equal calls give equal bytes. The
    // reference is good only until the next add().
    Command& c = commands_.emplace_back();
    c.kind = kind;
    return c;
}

void DrawList::clear_screen(SDL_Color color) {
    set_command_color(add(Kind::clear).color, color);
}

void DrawList::clip(const SDL_Rect* rect) {
    Command& c = add(rect ? Kind::clip : Kind::no_clip);
    // The rect is copied, so the caller's need not outlive the call.
    if (rect) c.dst = *rect;
}

void DrawList::geometry(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                        std::span<const int> indices) {
    if (indices.empty()) return;
    Command& c = add(Kind::geometry);
    c.texture = texture;
    c.blend = static_cast<std::int32_t>(blend);
    // Offsets survive the reallocation that later inserts may cause, where pointers would not.
    // They are taken before the insert: with 8 vertices stored, a quad gets first_vertex 8 and
    // vertex_count 4.
    c.first_vertex = static_cast<std::int32_t>(vertices_.size());
    c.vertex_count = static_cast<std::int32_t>(vertices.size());
    c.first_index = static_cast<std::int32_t>(indices_.size());
    c.index_count = static_cast<std::int32_t>(indices.size());
    vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
    // Indices go in unchanged, relative to the command's own vertices, because replay() advances
    // the vertex pointer by first_vertex. A second quad still uses 0 to 3.
    indices_.insert(indices_.end(), indices.begin(), indices.end());
}

void DrawList::copy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation, const SDL_Rect& src,
                    const SDL_Rect& dst, SDL_RendererFlip flip, double angle_deg) {
    Command& c = add(Kind::copy);
    c.angle = angle_deg;
    c.texture = texture;
    c.blend = static_cast<std::int32_t>(blend);
    c.flip = static_cast<std::int32_t>(flip);
    set_command_color(c.color, modulation);
    c.src = src;
    c.dst = dst;
}

void DrawList::copy_whole(SDL_Texture* texture, std::uint8_t alpha, const SDL_FRect& dst) {
    Command& c = add(Kind::copy_whole);
    c.texture = texture;
    // Only alpha is stored; replay() leaves the texture's colour modulation as it finds it.
    c.color[3] = alpha;
    c.dst_f = dst;
}

void DrawList::fill(SDL_BlendMode blend, SDL_Color color, const SDL_Rect& rect) {
    Command& c = add(Kind::fill);
    c.blend = static_cast<std::int32_t>(blend);
    set_command_color(c.color, color);
    c.dst = rect;
}

void DrawList::replay(SDL_Renderer* renderer, std::size_t from, std::size_t to) const {
    to = std::min(to, commands_.size());
    // A replay from the middle has to restore the clip that the skipped commands would have set.
    // One from 0 starts under whatever clip the renderer already has.
    if (from > 0 && from < to) {
        const Command* clip = nullptr;
        // Searches backwards for the nearest clip change. The test comes before the decrement, so
        // the unsigned index stops at 0 without wrapping: from 3 it looks at 2, 1, 0.
        for (std::size_t i = from; i-- > 0 && !clip;) {
            if (commands_[i].kind == Kind::clip || commands_[i].kind == Kind::no_clip) clip = &commands_[i];
        }
        SDL_RenderSetClipRect(renderer, clip && clip->kind == Kind::clip ? &clip->dst : nullptr);
    }
    for (std::size_t i = from; i < to; ++i) {
        const Command& c = commands_[i];
        const auto blend = static_cast<SDL_BlendMode>(c.blend);
        switch (c.kind) {
            case Kind::clear:
                SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
                SDL_RenderClear(renderer);
                break;
            case Kind::clip:
                SDL_RenderSetClipRect(renderer, &c.dst);
                break;
            case Kind::no_clip:
                SDL_RenderSetClipRect(renderer, nullptr);
                break;
            case Kind::geometry:
                // SDL takes the blend mode from the texture when there is one, and from the
                // renderer's draw state otherwise.
                if (c.texture) {
                    SDL_SetTextureBlendMode(c.texture, blend);
                } else {
                    SDL_SetRenderDrawBlendMode(renderer, blend);
                }
                SDL_RenderGeometry(renderer, c.texture, vertices_.data() + c.first_vertex, c.vertex_count,
                                   indices_.data() + c.first_index, c.index_count);
                break;
            case Kind::copy:
                // These settings stay on the texture between calls, so each copy sets them all
                // instead of inheriting those of the last one.
                SDL_SetTextureBlendMode(c.texture, blend);
                SDL_SetTextureScaleMode(c.texture, SDL_ScaleModeNearest);
                SDL_SetTextureColorMod(c.texture, c.color[0], c.color[1], c.color[2]);
                SDL_SetTextureAlphaMod(c.texture, c.color[3]);
                if (c.flip == SDL_FLIP_NONE && c.angle == 0.0) {
                    SDL_RenderCopy(renderer, c.texture, &c.src, &c.dst);
                } else {
                    // The null centre makes SDL turn the image about the middle of dst.
                    SDL_RenderCopyEx(renderer, c.texture, &c.src, &c.dst, c.angle, nullptr,
                                     static_cast<SDL_RendererFlip>(c.flip));
                }
                break;
            case Kind::copy_whole:
                SDL_SetTextureAlphaMod(c.texture, c.color[3]);
                SDL_RenderCopyF(renderer, c.texture, nullptr, &c.dst_f);
                break;
            case Kind::fill:
                SDL_SetRenderDrawBlendMode(renderer, blend);
                SDL_SetRenderDrawColor(renderer, c.color[0], c.color[1], c.color[2], c.color[3]);
                SDL_RenderFillRect(renderer, &c.dst);
                break;
        }
    }
}

void DrawList::reset() {
    // clear() keeps the capacity, so a reused list allocates only when it outgrows its earlier
    // contents.
    commands_.clear();
    vertices_.clear();
    indices_.clear();
}

// i must be in range for both lists and every earlier command equal, as the loop in
// common_prefix() ensures.
bool DrawList::same_command(const DrawList& other, std::size_t i) const {
    const Command& a = commands_[i];
    if (std::memcmp(&a, &other.commands_[i], sizeof(Command)) != 0) return false;
    // The other kinds carry all their data in the command itself.
    if (a.kind != Kind::geometry) return true;
    // Equal commands after an equal prefix point at the same places in both lists.
    return std::memcmp(vertices_.data() + a.first_vertex, other.vertices_.data() + a.first_vertex,
                       sizeof(SDL_Vertex) * static_cast<std::size_t>(a.vertex_count)) == 0 &&
           std::memcmp(indices_.data() + a.first_index, other.indices_.data() + a.first_index,
                       sizeof(int) * static_cast<std::size_t>(a.index_count)) == 0;
}

std::size_t DrawList::common_prefix(const DrawList& other) const {
    // Stops at the first difference: A B C D against A B X D gives 2, although D matches again.
    std::size_t n = 0;
    while (n < commands_.size() && n < other.commands_.size() && same_command(other, n)) ++n;
    return n;
}

bool DrawList::same_as(const DrawList& other) const {
    // Textures count by address, so new pixels in the same texture do not make the lists differ.
    return same_list_bytes(commands_, other.commands_) && same_list_bytes(vertices_, other.vertices_) &&
           same_list_bytes(indices_, other.indices_);
}

}  // namespace engine
