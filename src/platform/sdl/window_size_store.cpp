/*
 * Keeps a window size in a JSON file between runs. Loading accepts the stored pair only when both
 * sides are integers within the limits below, and otherwise returns the fallback whole; saving
 * replaces the file.
 */
#include "platform/sdl/window_size_store.hpp"

#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

namespace engine {
namespace {

constexpr int k_min_side = 120;
constexpr int k_max_side = 16384;

}  // namespace

PixelSize load_window_size(const std::filesystem::path& file, PixelSize fallback) {
    std::ifstream in(file);
    if (!in) return fallback;
    // With exceptions off, malformed text yields a discarded value, which fails the is_object test
    // below.
    const nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
    if (!j.is_object() || !j.contains("width") || !j.contains("height") || !j["width"].is_number_integer() ||
        !j["height"].is_number_integer()) {
        return fallback;
    }
    // Read wide so that 5000000000 is rejected by the range check instead of being narrowed to int
    // first.
    const long long w = j["width"].get<long long>();
    const long long h = j["height"].get<long long>();
    if (w < k_min_side || h < k_min_side || w > k_max_side || h > k_max_side) return fallback;
    return {static_cast<int>(w), static_cast<int>(h)};
}

bool save_window_size(const std::filesystem::path& file, PixelSize size) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::trunc);
    if (!out) return false;
    out << nlohmann::json{{"width", size.width}, {"height", size.height}}.dump() << '\n';
    return static_cast<bool>(out);
}

}  // namespace engine
