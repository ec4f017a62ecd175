/*
 * Reads nine-slice margins from JSON into a lookup table and returns it together with error lines
 * for whatever was rejected. load only fetches the file's text and hands it to parse, so both
 * report through the same result type. Later lookups go straight to the map.
 */
#include "platform/ui/sprite_border_table.hpp"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/base/json.hpp"

namespace engine {
namespace {

// Zero is a valid margin; negative, non-finite and non-numeric values are not.
bool is_size(const Json& j) {
    return j.is_number() && std::isfinite(j.get<double>()) && j.get<double>() >= 0.0;
}

}  // namespace

SpriteBorderLoad SpriteBorderTable::parse(std::string_view json_text) {
    SpriteBorderLoad out;
    // With exceptions turned off, malformed text comes back as a discarded value, which the next
    // check catches.
    const Json doc = Json::parse(json_text, nullptr, false);
    if (doc.is_discarded() || !doc.is_object()) {
        out.errors.push_back("sprite borders: not a JSON object");
        return out;
    }
    for (const auto& [sprite, value] : doc.items()) {
        // The size check comes first, so indexing happens only on an array of exactly four.
        const bool ok = value.is_array() && value.size() == 4 && is_size(value[0]) && is_size(value[1]) &&
                        is_size(value[2]) && is_size(value[3]);
        if (!ok) {
            out.errors.push_back("sprite borders: " + sprite + " needs [left, top, right, bottom] of sizes");
            continue;
        }
        out.table.set(sprite, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(),
                               value[3].get<float>()});
    }
    return out;
}

SpriteBorderLoad SpriteBorderTable::load(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        SpriteBorderLoad out;
        out.errors.push_back("sprite borders: cannot read " + file.string());
        return out;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str());
}

std::optional<SpriteBorder> SpriteBorderTable::sprite_border(std::string_view sprite) const {
    // The map's std::less<> lets find compare the string_view without building a std::string.
    if (auto it = borders_.find(sprite); it != borders_.end()) return it->second;
    return std::nullopt;
}

}  // namespace engine
