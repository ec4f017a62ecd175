#pragma once
// The game's fonts: DejaVu Sans for Latin text, Noto Sans CJK as the fallback
// for Korean, Japanese and Chinese. Text is split into spans by which font has
// the glyphs, each span shaped by SDL_ttf (HarfBuzz) in its own font.

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/sdl/font_finder.hpp"
#include "platform/sdl/sdl_handles.hpp"
#include "platform/ui/rich_text_layout.hpp"

namespace engine {

struct FontSpan {
    std::size_t face = 0;  // index into faces()
    std::string text;
    friend bool operator==(const FontSpan&, const FontSpan&) = default;
};

class FontLibrary {
public:
    // Looks the families up in order; the first found is the primary font.
    // `cjk_region` picks the regional glyph forms of Noto Sans CJK: "KR", "JP", "SC".
    explicit FontLibrary(std::string_view cjk_region = "KR");
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // False when no font at all could be opened; error() says which were looked for.
    [[nodiscard]] bool ok() const { return !faces_.empty(); }
    [[nodiscard]] const std::string& error() const { return error_; }
    [[nodiscard]] const std::vector<FontFace>& faces() const { return faces_; }

    // Null only when the face file cannot be opened at that size.
    TTF_Font* font(std::size_t face, int size, bool bold);

    // Consecutive characters drawn by the same face. Spaces and characters no
    // face has stay with the span around them.
    std::vector<FontSpan> split(std::string_view utf8, int size, bool bold);

    int measure(std::string_view utf8, int size, bool bold);
    FontMetrics metrics(int size, bool bold);
    // Straight-alpha ARGB8888, spans on one baseline; null for empty text.
    SurfacePtr render(std::string_view utf8, int size, bool bold, SDL_Color color);

private:
    struct FaceFiles {
        FontFace regular;
        std::optional<FontFace> bold;
    };
    using FontKey = std::tuple<std::size_t, int, bool>;

    [[nodiscard]] FontPtr open(std::size_t face, int size, bool bold) const;
    // The face's font resized to size, for metrics and glyph coverage only.
    TTF_Font* probe(std::size_t face, int size, bool bold);

    std::vector<FaceFiles> files_;
    std::vector<FontFace> faces_;
    std::map<FontKey, FontPtr> fonts_;
    std::map<std::pair<std::size_t, bool>, FontPtr> probes_;
    std::string error_;
    bool ttf_ready_ = false;
};

}  // namespace engine
