#pragma once
// A frame's SDL drawing as plain data: recorded first, then replayed into the
// renderer, so a frame that comes out exactly as the one before can be left
// undrawn (the software renderer's target still holds it).

#include <SDL.h>

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

class DrawList {
public:
    void clear_screen(SDL_Color color);
    // Null: no clip.
    void clip(const SDL_Rect* rect);
    void geometry(SDL_Texture* texture, SDL_BlendMode blend, std::span<const SDL_Vertex> vertices,
                  std::span<const int> indices);
    // A texture part with its colour and alpha modulation, sampled nearest; flipped, then turned
    // clockwise by angle_deg about the centre of dst.
    void copy(SDL_Texture* texture, SDL_BlendMode blend, SDL_Color modulation, const SDL_Rect& src,
              const SDL_Rect& dst, SDL_RendererFlip flip = SDL_FLIP_NONE, double angle_deg = 0.0);
    // A whole texture at its own size (glyph runs), alpha modulated, in the texture's blend mode.
    void copy_whole(SDL_Texture* texture, std::uint8_t alpha, const SDL_FRect& dst);
    void fill(SDL_BlendMode blend, SDL_Color color, const SDL_Rect& rect);

    void replay(SDL_Renderer* renderer) const { replay(renderer, 0, size()); }
    // Commands from..to, starting under the clip in effect before `from`.
    void replay(SDL_Renderer* renderer, std::size_t from, std::size_t to) const;
    void reset();
    [[nodiscard]] bool empty() const { return commands_.empty(); }
    [[nodiscard]] std::size_t size() const { return commands_.size(); }
    // How many commands, from the first, both lists hold alike.
    [[nodiscard]] std::size_t common_prefix(const DrawList& other) const;
    // The same commands on the same data, bit for bit.
    [[nodiscard]] bool same_as(const DrawList& other) const;

private:
    enum class Kind : std::int32_t { clear, clip, no_clip, geometry, copy, copy_whole, fill };
    // Plain fields without padding, so lists compare as bytes.
    struct Command {
        SDL_Texture* texture = nullptr;
        Kind kind = Kind::clear;
        std::int32_t blend = 0;
        std::int32_t flip = 0;
        std::uint8_t color[4] = {0, 0, 0, 0};
        SDL_Rect src{};
        SDL_Rect dst{};
        SDL_FRect dst_f{};
        std::int32_t first_vertex = 0, vertex_count = 0, first_index = 0, index_count = 0;
        double angle = 0.0;
    };
    static_assert(sizeof(Command) == sizeof(void*) + 4 * 4 + 3 * 16 + 4 * 4 + sizeof(double),
                  "no padding in Command");

    Command& add(Kind kind);
    [[nodiscard]] bool same_command(const DrawList& other, std::size_t i) const;

    std::vector<Command> commands_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace engine
