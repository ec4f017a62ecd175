#pragma once
// Locates installed font files through fontconfig.

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

struct FontFace {
    std::filesystem::path file;
    int index = 0;  // face inside a .ttc collection
    std::string family;
};

// A fontconfig configuration of our own, released with the finder (the global
// one fontconfig would otherwise keep lives until exit).
class FontFinder {
public:
    FontFinder();
    ~FontFinder();
    FontFinder(const FontFinder&) = delete;
    FontFinder& operator=(const FontFinder&) = delete;

    // Nullopt when fontconfig's best match is some other family (it always
    // answers with something), so a missing font is noticed instead of replaced.
    // A bold request answered with a regular face is nullopt too.
    [[nodiscard]] std::optional<FontFace> find(std::string_view family, bool bold) const;

private:
    struct Config;
    std::unique_ptr<Config> config_;
};

}  // namespace engine
