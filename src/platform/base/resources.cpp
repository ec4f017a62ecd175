/*
 * Maps a resource path to a file under one root and reads it whole. The path is checked twice: as
 * text before the disk is touched, then with links resolved once a matching file is found.
 * load_text goes through find and so gets both checks. A refused path is logged; one that matches
 * no file just gives nullopt.
 */
#include "platform/base/resources.hpp"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/base/log.hpp"

namespace engine {
namespace {

// Only plain relative paths stay under the root.
bool stays_under_root(const std::filesystem::path& path) {
    // Joining root_ with an absolute path would drop root_ altogether, so such paths are refused
    // before the join.
    if (path.empty() || path.has_root_name() || path.has_root_directory()) return false;
    for (const auto& part : path) {
        // Whole components are compared: "a..b" passes, while "a/../b" is refused even though it
        // would stay inside.
        if (part == "..") return false;
    }
    return true;
}

bool is_file(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// After following links, the file must still lie inside the root.
bool resolves_under(const std::filesystem::path& file, const std::filesystem::path& root) {
    std::error_code ec;
    const auto real_root = std::filesystem::canonical(root, ec);
    if (ec) return false;
    const auto real_file = std::filesystem::canonical(file, ec);
    if (ec) return false;
    // Comparing components rather than characters keeps /data/res2/x from passing for a file under
    // /data/res.
    const auto [r, f] = std::mismatch(real_root.begin(), real_root.end(), real_file.begin(), real_file.end());
    return r == real_root.end();
}

}  // namespace

Resources::Resources(std::filesystem::path root) : root_(std::move(root)) {}

std::optional<std::filesystem::path> Resources::find(std::string_view path) const {
    const std::filesystem::path relative(path);
    if (!stays_under_root(relative)) {
        log_error("resource path leaves the resources folder: " + std::string(path));
        return std::nullopt;
    }
    const std::filesystem::path exact = root_ / relative;
    auto accept = [&](const std::filesystem::path& file) -> std::optional<std::filesystem::path> {
        if (resolves_under(file, root_)) return file;
        log_error("resource path leads out of the resources folder: " + std::string(path));
        return std::nullopt;
    };
    if (is_file(exact)) return accept(exact);
    for (const char* extension : {".json", ".txt", ".csv"}) {
        // The extension is added, not replaced: "a.b" is tried as "a.b.json". The first existing
        // candidate decides, even if accept then refuses it.
        std::filesystem::path candidate = exact;
        candidate += extension;
        if (is_file(candidate)) return accept(candidate);
    }
    return std::nullopt;
}

std::optional<std::string> Resources::load_text(std::string_view path) const {
    const auto file = find(path);
    if (!file) return std::nullopt;
    std::ifstream in(*file, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // A file that did not open also leaves text empty; this check tells it from an empty file,
    // which is a valid result.
    if (!in.is_open() || in.bad()) {
        log_error("cannot read resource " + file->string());
        return std::nullopt;
    }
    return text;
}

std::filesystem::path Resources::default_root() {
    if (const char* env = std::getenv("CHIPSTORM_RESOURCES"); env && *env) return env;
#ifdef CHIPSTORM_DEFAULT_RESOURCES
    return CHIPSTORM_DEFAULT_RESOURCES;
#else
    return "./resources";
#endif
}

}  // namespace engine
