/*
 * Turns a list of item looks into a timed grid of cells that already exist in the scene. show()
 * fills every cell it has data for while that cell is still inactive, then starts reveal(), which
 * only switches objects on, plays the sound and runs the caller's callback. Because the filling is
 * finished first, the routine needs just a count and no access to the looks. Cell parts are found
 * by child name, and a part that is absent is skipped.
 */
#include "shop/gacha_result_grid.hpp"

#include <functional>

#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "presentation/handle_setters.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Searches direct children only and returns the first match, or null, which the callers test
// before use.
engine::GameObject* part(engine::GameObject& m_cell, std::string_view m_name) {
    for (std::size_t i = 0; i < m_cell.child_count(); ++i) {
        if (m_cell.child(i).name() == m_name) return &m_cell.child(i);
    }
    return nullptr;
}

template <class T>
T* part_as(engine::GameObject& m_cell, std::string_view m_name) {
    auto* obj = part(m_cell, m_name);
    return obj ? obj->get_component<T>() : nullptr;
}

void fill(engine::GameObject& m_cell, const GachaItemLook& m_look) {
    if (auto* frame = part_as<engine::Image>(m_cell, "frame")) frame->set_sprite(m_look.frame);
    if (auto* icon = part_as<engine::Image>(m_cell, "icon")) {
        icon->set_sprite(m_look.icon);
        if (auto* rect = icon->game_object().get_component<engine::RectTransform>())
            rect->set_size_delta({m_look.icon_size, m_look.icon_size});
    }
    for (const char* label : {"name", "copies"}) {
        if (auto* text = part_as<engine::Text>(m_cell, label)) {
            text->set_text(label == std::string_view("name") ? m_look.name : m_look.copies);
            text->set_color(m_look.color);
        }
    }
    // Both marks are written on each fill, so a reused cell drops the mark of its previous result.
    // Class 0 shows neither.
    if (auto* mark = part(m_cell, "mark1")) mark->set_active(m_look.size_class == 1);
    if (auto* mark = part(m_cell, "mark2")) mark->set_active(m_look.size_class == 2);
}

}  // namespace

void GachaResultGrid::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("body", body);
    m_visitor("close_btn", close_btn);
    m_visitor("cells", cells);
}

void GachaResultGrid::show(const std::vector<GachaItemLook>& m_looks, std::function<void()> m_done) {
    game_object().set_active(true);
    // The loop covers the cells, not the looks, so leftovers of a larger batch are switched off:
    // five looks after ten leave cells 5 to 9 hidden.
    for (std::size_t k = 0; k < cells.size(); ++k) {
        auto* cell = cells[k].get();
        if (!cell) continue;
        cell->set_active(false);
        if (k < m_looks.size()) fill(*cell, m_looks[k]);
    }
    stop_all_routines();
    // Taking the smaller size keeps cells[k] in range inside reveal() when there are more results
    // than cells.
    start_routine(reveal(std::min(m_looks.size(), cells.size()), std::move(m_done)));
}

void GachaResultGrid::hide() {
    game_object().set_active(false);
}

// The callback is taken by value because the routine outlives the call to show().
engine::Routine GachaResultGrid::reveal(std::size_t m_count, std::function<void()> m_done) {
    shown(body, false);
    shown(close_btn, false);
    co_await engine::next_frame();
    shown(body, true);
    co_await engine::wait_seconds(step_wait);
    for (std::size_t k = 0; k < m_count; ++k) {
        shown(cells[k], true);
        co_await engine::wait_seconds(step_wait);
        if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.box_chipset_out);
        co_await engine::wait_seconds(step_wait);
    }
    // The callback runs before the close control appears. With ten cells that is about 0.1 + 10 *
    // 0.2 = 2.1 seconds in, and the control follows 0.1 seconds later.
    if (m_done) m_done();
    co_await engine::wait_seconds(step_wait);
    shown(close_btn, true);
}

}  // namespace chipstorm
