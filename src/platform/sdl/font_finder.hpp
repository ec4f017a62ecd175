#pragma once
// Locates installed font files through fontconfig.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FontFace {
    std::filesystem::path file;
    int index = 0;  // face inside a .ttc collection
    std::string family;
};

// Nullopt when fontconfig's best match is some other family (it always
// answers with something), so a missing font is noticed instead of replaced.
std::optional<FontFace> find_font(std::string_view family, bool bold);

}  // namespace engine
