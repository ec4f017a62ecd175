#pragma once
// Marks a Text as the label of one entry of a language list. Entries of
// ui_obj, ui2_obj and ui3_obj go to DataManager's widget arrays, which it fills
// when the language loads; the lobby fills the other lists' labels itself.

#include <string>

#include "platform/core/component_of.hpp"

namespace chipstorm {

class LobbyLabel : public engine::ComponentOf<LobbyLabel> {
public:
    // The list's number: 0 ui_obj, 1 ui2_obj, 2 ui3_obj, ... 20 chapter_title, 21 chapter_content.
    int list = 0;
    int entry = 0;
};

}  // namespace chipstorm
