#pragma once
// Text resources addressed by path under one resources folder. A path may
// name the file exactly ("csv/monster.csv") or leave the extension out
// ("chapter_inform" finds chapter_inform.json, .txt or .csv).

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Resources {
public:
    explicit Resources(std::filesystem::path root);

    [[nodiscard]] std::optional<std::string> load_text(std::string_view path) const;
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view path) const;
    [[nodiscard]] const std::filesystem::path& root() const { return root_; }

    // The folder from CHIPSTORM_RESOURCES, else the one the build was configured
    // with, else "resources" beside the working directory.
    static std::filesystem::path default_root();

private:
    std::filesystem::path root_;
};

}  // namespace engine
