#pragma once
// Native sprite sizes from the SVG documents: one SVG pixel is one canvas unit
// at the reference resolution. Sizes are read once per sprite.

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/ui/sprite_size_provider.hpp"

namespace engine {

class SvgSpriteSizes : public SpriteSizeProvider {
public:
    explicit SvgSpriteSizes(std::filesystem::path sprites_root) : root_(std::move(sprites_root)) {}

    [[nodiscard]] std::optional<Vec2> sprite_size(std::string_view sprite) const override;

private:
    std::filesystem::path root_;
    mutable std::map<std::string, std::optional<Vec2>, std::less<>> sizes_;
};

}  // namespace engine
