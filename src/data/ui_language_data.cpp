/*
 * Maps a column number to the matching list member, so that code can walk the lists by index while
 * other code uses them by name.
 */
#include "data/ui_language_data.hpp"

namespace chipstorm {

UILanguageData::List& UILanguageData::list(int n) {
    // The order must match list_names and text_rules::List, or a number would reach the wrong
    // list. n is not checked: it has to lie in 0 to list_count - 1.
    List* lists[list_count] = {&ui_obj,
                               &ui2_obj,
                               &ui3_obj,
                               &ui_script,
                               &ui2_script,
                               &chipset_name,
                               &chipset_content,
                               &chipset_content2,
                               &drone_name,
                               &drone_content,
                               &item_option_content,
                               &stat_name,
                               &stat_content1,
                               &stat_content2,
                               &artifact_name,
                               &artifact_content,
                               &event_title,
                               &event_content,
                               &event_select_text,
                               &event_select_result,
                               &chapter_title,
                               &chapter_content,
                               &dialog};
    return *lists[n];
}

const UILanguageData::List& UILanguageData::list(int n) const {
    // The cast only lets both overloads share one table; nothing is written, and the result is
    // const again.
    return const_cast<UILanguageData*>(this)->list(n);
}

}  // namespace chipstorm
