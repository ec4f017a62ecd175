#pragma once
// Setters for panel parts held by handle: a part that is gone (a screen torn
// down mid-routine) is skipped rather than dereferenced.

#include <string>

#include "platform/core/game_object.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

inline void set_text(const engine::Handle<engine::Text>& m_text, const std::string& m_value) {
    if (auto* t = m_text.get()) t->set_text(m_value);
}

inline void shown(const engine::Handle<engine::GameObject>& m_obj, bool m_on = true) {
    if (auto* obj = m_obj.get()) obj->set_active(m_on);
}

}  // namespace chipstorm
