/*
 * Holds the texts of a language as separate string lists that can be reached by member name or by
 * number. Callers pick a list and then an entry in it, often by an id or a fixed position. The
 * member order, list_names, the table inside list() and text_rules::List describe the same
 * sequence, so a list added or moved has to change in all of them together.
 */
#pragma once
// The 23 localised text lists, column n of the language file feeding list n - 1.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace chipstorm {

struct UILanguageData {
    using List = std::vector<std::string>;
    // Lists may differ in length, so an index valid in one can be past the end of another;
    // text_entry answers such a read with an empty string.
    List ui_obj;
    List ui2_obj;
    List ui3_obj;
    // Mixes fixed lines with runs indexed by offset: the chipset detail panel reads the grade's
    // name at 90 + grade, so grade 2 takes entry 92.
    List ui_script;
    List ui2_script;
    // Indexed by chipset id, as is chipset_content, so both need to keep the same order.
    List chipset_name;
    List chipset_content;
    List chipset_content2;
    List drone_name;
    List drone_content;
    // Indexed by the grade_option number of a chipset's grade row, not by chipset id.
    List item_option_content;
    List stat_name;
    List stat_content1;
    List stat_content2;
    List artifact_name;
    List artifact_content;
    List event_title;
    List event_content;
    List event_select_text;
    List event_select_result;
    List chapter_title;
    List chapter_content;
    List dialog;

    // Sizes both list_names and the pointer table in list(). Raising it without extending them
    // still compiles, leaving an empty name and a null pointer at the end.
    static constexpr int list_count = 23;
    static constexpr std::array<std::string_view, list_count> list_names = {"ui_obj",
                                                                            "ui2_obj",
                                                                            "ui3_obj",
                                                                            "ui_script",
                                                                            "ui2_script",
                                                                            "chipset_name",
                                                                            "chipset_content",
                                                                            "chipset_content2",
                                                                            "drone_name",
                                                                            "drone_content",
                                                                            "item_option_content",
                                                                            "stat_name",
                                                                            "stat_content1",
                                                                            "stat_content2",
                                                                            "artifact_name",
                                                                            "artifact_content",
                                                                            "event_title",
                                                                            "event_content",
                                                                            "event_select_text",
                                                                            "event_select_result",
                                                                            "chapter_title",
                                                                            "chapter_content",
                                                                            "dialog"};

    // List n in column order (0 = ui_obj ... 22 = dialog).
    List& list(int n);
    const List& list(int n) const;
};

}  // namespace chipstorm
