#pragma once
// What a language cell holds beyond words: "{n}" placeholders the callers fill
// and the rich-text tags the renderer reads.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace chipstorm::text_markup {

// Bit n set for each "{n}" (n < 32) in the text.
using PlaceholderSet = std::uint32_t;

struct Placeholders {
    PlaceholderSet set = 0;
    std::string stray;  // the first brace that is no "{n}", empty when none
};

Placeholders read_placeholders(std::string_view m_text);

// "{0} {2}" for a set, "none" for the empty one.
std::string describe(PlaceholderSet m_set);

// Why the tags of the text do not nest, or nullopt when they are sound:
// <color=..>, <size=N> and <b>, each closed in order.
std::optional<std::string> tag_fault(std::string_view m_text);

// A cell that holds nothing or only the "-" that keeps later entries in place.
bool is_filler(std::string_view m_text);

}  // namespace chipstorm::text_markup
