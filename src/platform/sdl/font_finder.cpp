/*
 * Asks fontconfig for the file and face index of an installed font, and returns nothing unless the
 * match carries the requested family name. The configuration is loaded once per FontFinder and
 * used by each find() call, which builds a pattern, takes the closest match and then checks it.
 */
#include "platform/sdl/font_finder.hpp"

#include <fontconfig/fontconfig.h>

#include <memory>

namespace engine {
namespace {

// Frees patterns on each of find()'s early returns.
struct FcDeleter {
    void operator()(FcPattern* p) const { FcPatternDestroy(p); }
};
using PatternPtr = std::unique_ptr<FcPattern, FcDeleter>;

bool same_family(const FcPattern* match, std::string_view family) {
    FcChar8* value = nullptr;
    // A face may list several family names (e.g. localised ones); any may match.
    for (int i = 0; FcPatternGetString(match, FC_FAMILY, i, &value) == FcResultMatch; ++i) {
        // The comparison is exact, so a difference in case is a mismatch.
        if (std::string_view(reinterpret_cast<const char*>(value)) == family) return true;
    }
    return false;
}

}  // namespace

struct FontFinder::Config {
    // Null when loading fails; find() then returns nothing.
    FcConfig* config = FcInitLoadConfigAndFonts();
    ~Config() {
        if (config) FcConfigDestroy(config);
    }
};

FontFinder::FontFinder() : config_(std::make_unique<Config>()) {}

// Defined here because unique_ptr needs the complete Config to destroy it.
FontFinder::~FontFinder() = default;

std::optional<FontFace> FontFinder::find(std::string_view family, bool bold) const {
    FcConfig* config = config_->config;
    if (!config) return std::nullopt;
    PatternPtr pattern(FcPatternCreate());
    // A string_view need not end in a null, which fontconfig's C strings require.
    const std::string name(family);
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()));
    FcPatternAddInteger(pattern.get(), FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
    FcPatternAddInteger(pattern.get(), FC_SLANT, FC_SLANT_ROMAN);
    // Both substitutions must run before FcFontMatch, which expects a completed pattern.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    PatternPtr match(FcFontMatch(config, pattern.get(), &result));
    // Fontconfig offers its closest font even when the family is not installed, hence the name
    // check.
    if (!match || result != FcResultMatch || !same_family(match.get(), family)) return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch) return std::nullopt;
    FontFace face;
    face.file = reinterpret_cast<const char*>(file);
    face.family = name;
    // The index picks a face within a collection file; without one, the first is used.
    if (FcPatternGetInteger(match.get(), FC_INDEX, 0, &face.index) != FcResultMatch) face.index = 0;
    if (bold) {
        // Demibold or heavier passes as bold, as does a face that reports no weight.
        int weight = 0;
        // A regular face handed back for a bold request: let the caller embolden it instead.
        if (FcPatternGetInteger(match.get(), FC_WEIGHT, 0, &weight) == FcResultMatch &&
            weight < FC_WEIGHT_DEMIBOLD) {
            return std::nullopt;
        }
    }
    return face;
}

}  // namespace engine
