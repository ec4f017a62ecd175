#pragma once
// Sprite names of the battle panels' pictures, by the id they show.

#include <algorithm>
#include <string>

namespace chipstorm {

inline std::string chipset_frame_sprite(int m_grade) {
    return "ui/grade_" + std::to_string(std::clamp(m_grade, 0, 4));
}
// The lobby's chipset icons: the battle shows the same pictures.
inline std::string chipset_icon_sprite(int m_id) {
    return "chipsets/chipset_" + std::to_string(m_id);
}
inline std::string artifact_icon_sprite(int m_index) {
    return "icons/artifact_" + std::to_string(m_index);
}
inline std::string artifact_frame_sprite() {
    return "ui/artifact_frame";
}
inline std::string event_image_sprite(int m_event) {
    return "icons/event_" + std::to_string(m_event);
}
inline std::string bernard_thumb_sprite(int m_version) {
    return "robot/body_" + std::to_string(std::clamp(m_version, 0, 3));
}

}  // namespace chipstorm
