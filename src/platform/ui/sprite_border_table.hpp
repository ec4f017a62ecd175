#pragma once
// Sprite borders from a JSON object of sprite name -> [left, top, right, bottom]:
//   {"ui/btn_cyan": [36, 36, 36, 36], "ui/bar_bg": [16, 0, 16, 0]}
// An entry of the wrong shape is skipped and named in the load's errors, so one
// typo does not lose every other frame.

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/sprite_border_provider.hpp"

namespace engine {

struct SpriteBorderLoad;

class SpriteBorderTable : public SpriteBorderProvider {
public:
    static SpriteBorderLoad parse(std::string_view json_text);
    static SpriteBorderLoad load(const std::filesystem::path& file);

    void set(std::string sprite, SpriteBorder border) { borders_[std::move(sprite)] = border; }
    [[nodiscard]] std::optional<SpriteBorder> sprite_border(std::string_view sprite) const override;
    [[nodiscard]] const std::map<std::string, SpriteBorder, std::less<>>& entries() const { return borders_; }

private:
    std::map<std::string, SpriteBorder, std::less<>> borders_;
};

struct SpriteBorderLoad {
    SpriteBorderTable table;
    std::vector<std::string> errors;  // one line per skipped entry, or why nothing was read
};

}  // namespace engine
