#pragma once
// What the callers of the language lists rely on: the lengths they index up
// to, the entries that must hold real words, and the placeholders each cited
// entry gets filled with. Lengths and entries that follow the loaded tables
// (chipsets, events, chapters, ...) are worked out by the checker.

#include <initializer_list>

#include "data/text_markup.hpp"

namespace chipstorm::text_rules {

// Positions in UILanguageData::list_names.
enum List : int {
    ui_obj,
    ui2_obj,
    ui3_obj,
    ui_script,
    ui2_script,
    chipset_name,
    chipset_content,
    chipset_content2,
    drone_name,
    drone_content,
    item_option_content,
    stat_name,
    stat_content1,
    stat_content2,
    artifact_name,
    artifact_content,
    event_title,
    event_content,
    event_select_text,
    event_select_result,
    chapter_title,
    chapter_content,
    dialog,
};

using text_markup::PlaceholderSet;

constexpr PlaceholderSet ph(std::initializer_list<int> m_numbers) {
    PlaceholderSet set = 0;
    for (int n : m_numbers) set |= PlaceholderSet{1} << n;
    return set;
}

struct Length {
    List list;
    int at_least;
};

// Fixed entries cited by code; the id-indexed lists follow their tables.
inline constexpr Length fixed_lengths[] = {
    {ui_obj, 100},     {ui2_obj, 101},      {ui_script, 101},
    {ui2_script, 102}, {drone_name, 64},    {item_option_content, 96},
    {stat_name, 16},   {stat_content1, 16}, {stat_content2, 16},
};

// Entries first..last that a screen shows, so a filler there is a fault.
struct Span {
    List list;
    int first;
    int last;
};

inline constexpr Span worded[] = {
    {ui_obj, 99, 99},       {ui2_obj, 98, 100},   {ui_script, 0, 12},   {ui_script, 14, 49},
    {ui_script, 60, 94},    {ui_script, 97, 100}, {ui2_script, 0, 18},  {ui2_script, 21, 21},
    {ui2_script, 25, 54},   {ui2_script, 56, 59}, {ui2_script, 61, 68}, {ui2_script, 92, 100},
    {drone_name, 50, 63},   {ui3_obj, 30, 39},    {stat_name, 0, 15},   {stat_content1, 0, 15},
    {stat_content2, 0, 15},
};

// Epic chapter e shows ui2_script 70 + e and 80 + e.
inline constexpr int epic_title_base = 70;
inline constexpr int epic_content_base = 80;

// The caller fills `allowed`; an entry may leave out what is allowed but not required.
struct Fill {
    List list;
    int first;
    int last;
    PlaceholderSet required;
    PlaceholderSet allowed;
};

// Chipset type texts and drone stat lines get {1} = "", which a text may leave out.
inline constexpr PlaceholderSet empty_one = ph({1});

inline constexpr Fill fills[] = {
    {ui_script, 0, 0, ph({0}), ph({0})},
    {ui_script, 1, 1, ph({0, 1}), ph({0, 1})},
    {ui_script, 6, 6, ph({0}), ph({0})},
    {ui_script, 15, 15, ph({0}), ph({0})},
    {ui_script, 22, 22, ph({0, 2}), ph({0, 1, 2})},
    {ui_script, 23, 23, ph({0, 2, 3}), ph({0, 1, 2, 3})},
    {ui_script, 24, 36, ph({0}), ph({0, 1})},
    {ui_script, 37, 38, ph({0, 2}), ph({0, 1, 2})},
    {ui_script, 39, 39, ph({0, 2, 3, 4}), ph({0, 1, 2, 3, 4})},
    {ui_script, 40, 40, ph({0, 2, 3, 4, 5}), ph({0, 1, 2, 3, 4, 5})},
    {ui_script, 41, 41, ph({0, 2}), ph({0, 1, 2})},
    {ui_script, 42, 45, ph({0, 2, 3}), ph({0, 1, 2, 3})},
    {ui_script, 46, 46, ph({0, 2}), ph({0, 1, 2})},
    {ui_script, 47, 47, ph({0, 2, 3, 4}), ph({0, 1, 2, 3, 4})},
    {ui_script, 48, 49, ph({0}), ph({0})},
    {ui_script, 60, 61, ph({0, 2}), ph({0, 1, 2})},
    {ui_script, 62, 62, ph({0}), ph({0, 1})},
    {ui_script, 63, 63, ph({0, 2}), ph({0, 1, 2})},
    // The drone-6 line may leave out its speed word.
    {ui_script, 64, 64, ph({0}), ph({0, 1, 2})},
    {ui_script, 65, 67, ph({0, 2}), ph({0, 1, 2})},
    {ui_script, 68, 69, ph({0, 2, 3}), ph({0, 1, 2, 3})},
    {ui_script, 73, 74, ph({0}), ph({0})},
    {ui_script, 80, 81, ph({0}), ph({0})},
    {ui_script, 85, 85, ph({0}), ph({0})},
    {ui_script, 97, 97, ph({0}), ph({0})},
    {ui_script, 98, 98, ph({0, 2, 3, 4}), ph({0, 1, 2, 3, 4})},
    {ui2_script, 18, 18, ph({0}), ph({0})},
    {ui2_script, 48, 48, ph({0}), ph({0})},
    {ui2_script, 50, 50, ph({0}), ph({0})},
    {ui2_script, 59, 59, ph({0}), ph({0})},
    {ui2_script, 65, 66, ph({0}), ph({0})},
    {drone_name, 50, 50, ph({0}), ph({0, 1})},
    {drone_name, 53, 53, ph({0}), ph({0})},
    {drone_name, 54, 54, ph({0, 1, 2}), ph({0, 1, 2})},
    {item_option_content, 91, 91, ph({0, 1}), ph({0, 1})},
    {item_option_content, 92, 93, ph({0}), ph({0})},
    {stat_content1, 0, 15, ph({0}), ph({0})},
};

// Every other option line gets its amount as {0}; these read fine without it.
inline constexpr int options_without_amount[] = {40, 41, 45, 90, 94};

}  // namespace chipstorm::text_rules
