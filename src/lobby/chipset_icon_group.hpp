#pragma once
// One chipset button: grade frame, icon, enforce level, duplicate gauge and
// its markers. Slots, ready-list entries, the detail card and the picker's
// copy are all this one part.

#include <optional>
#include <string>
#include <vector>

#include "data/game_inform.hpp"
#include "data/saved_chipset.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/render/color.hpp"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace chipstorm {

// The chipset tab's art, set in its prefab: sprites by grade and by chipset id, colours.
struct ChipsetArt {
    std::vector<std::string> frame_sprites;   // by grade
    std::vector<std::string> icon_sprites;    // by chipset id
    std::vector<engine::Color> gauge_colors;  // 0 filling, 1 ready or highest grade
    std::vector<engine::Color> grade_colors;  // by grade; 5 is the locked option row

    [[nodiscard]] engine::Color grade_color(int m_grade) const;
};

class ChipsetIconGroup : public engine::ComponentOf<ChipsetIconGroup> {
public:
    engine::Handle<engine::Image> frame;
    engine::Handle<engine::Image> icon;
    engine::Handle<engine::Text> level_text;
    engine::Handle<engine::Image> gauge;
    engine::Handle<engine::Text> count_text;
    engine::Handle<engine::GameObject> upgrade_marker;
    engine::Handle<engine::GameObject> lock_marker;
    // Everything but the lock marker: hidden on an empty slot.
    engine::Handle<engine::GameObject> body;

    // Draws m_chipset (none: an empty slot when m_place_flag); true when it has the
    // duplicates for an upgrade.
    bool refresh(const std::optional<SavedChipset>& m_chipset, bool m_place_flag, const ChipsetArt& m_art,
                 const GameInform& m_gi);

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
