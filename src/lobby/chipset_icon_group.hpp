#pragma once
// One chipset or drone button: grade frame, icon, enforce level, duplicate
// gauge and its markers. Slots, ready-list entries, the detail card and the
// picker's copy of both tabs are all this one part.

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

// A tab's art, set in its prefab: sprites by grade and by item id, colours.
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
    // Everything but the markers of a slot: hidden on an empty or locked slot.
    engine::Handle<engine::GameObject> body;
    // Drone slots only: an open slot with nothing in it.
    engine::Handle<engine::GameObject> empty_marker;

    // Draws m_chipset (none: an empty slot when m_place_flag); true when it has the
    // duplicates for an upgrade.
    bool refresh(const std::optional<SavedChipset>& m_chipset, bool m_place_flag, const ChipsetArt& m_art,
                 const GameInform& m_gi);
    // A slot with no item: the empty or the lock marker.
    void show_slot(bool m_locked);
    // Draws item m_id at m_grade with m_count duplicates of m_need (the highest grade's
    // 9999 shows the count alone) and enforce level m_plus; true when it can upgrade.
    bool draw(int m_id, int m_grade, int m_count, int m_plus, int m_need, const ChipsetArt& m_art);

    void visit_refs(engine::RefVisitor& m_visitor) override;
};

}  // namespace chipstorm
