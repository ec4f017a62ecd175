/*
 * Draws one button from the values handed to it and reads no player record itself. refresh unpacks
 * a saved item, looks up the duplicates its grade needs and passes both to draw, whose result says
 * whether the item is ready to upgrade. With no item, refresh and show_slot hide the body and set
 * markers instead. A part whose handle gives null is skipped, so a button lacking some parts still
 * draws the rest.
 */
#include "lobby/chipset_icon_group.hpp"

#include "data/text_format.hpp"
#include "lobby/chipset_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {
namespace {

// Clamps the index into the list: with five entries, 7 picks entry 4 and -2 picks entry 0. An
// empty list gives null, and draw then leaves the sprite or colour as it was.
template <class T>
const T* pick(const std::vector<T>& m_list, int m_index) {
    if (m_list.empty()) return nullptr;
    if (m_index < 0) m_index = 0;
    if (m_index >= static_cast<int>(m_list.size())) m_index = static_cast<int>(m_list.size()) - 1;
    return &m_list[static_cast<std::size_t>(m_index)];
}

void show(const engine::Handle<engine::GameObject>& m_obj, bool m_on) {
    if (auto* obj = m_obj.get()) obj->set_active(m_on);
}

}  // namespace

engine::Color ChipsetArt::grade_color(int m_grade) const {
    const auto* c = pick(grade_colors, m_grade);
    return c ? *c : engine::Color::white();
}

bool ChipsetIconGroup::refresh(const std::optional<SavedChipset>& m_chipset, bool m_place_flag,
                               const ChipsetArt& m_art, const GameInform& m_gi) {
    // The body is hidden along with everything under it, so the old sprites and texts need no
    // clearing. empty_marker is left untouched on this path.
    if (!m_chipset) {
        show(upgrade_marker, false);
        show(lock_marker, m_place_flag);
        show(body, false);
        return false;
    }
    const SavedChipset& c = *m_chipset;
    return draw(c.chipset_id, c.chipset_grade, c.chipset_cnt, c.chipset_plus,
                chipset_rules::upgrade_need(m_gi, c.chipset_grade), m_art);
}

void ChipsetIconGroup::show_slot(bool m_locked) {
    show(upgrade_marker, false);
    show(body, false);
    show(empty_marker, !m_locked);
    show(lock_marker, m_locked);
}

bool ChipsetIconGroup::draw(int m_id, int m_grade, int m_count, int m_plus, int m_need,
                            const ChipsetArt& m_art) {
    // The same button may have shown an empty or locked slot before, so both markers are cleared
    // first.
    show(lock_marker, false);
    show(empty_marker, false);
    show(body, true);
    if (auto* img = frame.get()) {
        if (const auto* s = pick(m_art.frame_sprites, m_grade)) img->set_sprite(*s);
    }
    if (auto* img = icon.get()) {
        if (const auto* s = pick(m_art.icon_sprites, m_id)) img->set_sprite(*s);
    }
    // The stored level starts at 0 and the shown one at 1.
    if (auto* t = level_text.get()) t->set_text("LV." + two_digits(m_plus + 1));
    const auto gauge_color = [&](int m_i) {
        if (auto* img = gauge.get()) {
            if (const auto* col = pick(m_art.gauge_colors, m_i)) img->set_color(*col);
        }
    };
    // 3 of 4 duplicates fill the gauge to 0.75 in colour 0; 5 of 4 give 1.25, which counts as
    // ready, with colour 1 and the marker.
    if (m_need != chipset_rules::max_grade_need) {
        const float fill = static_cast<float>(m_count) / static_cast<float>(m_need);
        if (auto* img = gauge.get()) img->set_fill_amount(fill);
        if (auto* t = count_text.get()) t->set_text(std::to_string(m_count) + "/" + std::to_string(m_need));
        const bool ready = fill >= 1.0f;
        show(upgrade_marker, ready);
        gauge_color(ready ? 1 : 0);
        return ready;
    }
    // At the highest grade the count stands alone over an emptied gauge, and the result is false
    // however many duplicates are held.
    if (auto* img = gauge.get()) img->set_fill_amount(0);
    if (auto* t = count_text.get()) t->set_text(std::to_string(m_count));
    gauge_color(1);
    show(upgrade_marker, false);
    return false;
}

void ChipsetIconGroup::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("frame", frame);
    m_visitor("icon", icon);
    m_visitor("level_text", level_text);
    m_visitor("gauge", gauge);
    m_visitor("count_text", count_text);
    m_visitor("upgrade_marker", upgrade_marker);
    m_visitor("lock_marker", lock_marker);
    m_visitor("body", body);
    m_visitor("empty_marker", empty_marker);
}

}  // namespace chipstorm
