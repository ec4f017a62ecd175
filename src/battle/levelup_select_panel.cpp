/*
 * Fills and animates the level-up offer. open starts the fade from clear, show_item fills one slot
 * and puts its blinking pips on a list, and update advances both the fade and the blink.
 * hide_items has to come before the slots of a new offer, or pips of the last one stay on the
 * list. Slot parts are looked up by path, and a missing part is skipped.
 */
#include "battle/levelup_select_panel.hpp"

#include "platform/core/ref_visitor.hpp"

#include <algorithm>
#include <cmath>

#include "battle/run_choice_rules.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/time.hpp"
#include "platform/ui/image.hpp"

namespace chipstorm {

namespace {

// Null covers both a path that leads nowhere and an object without the component.
template <class T>
T* slot_part(engine::GameObject& m_root, std::string_view m_path) {
    engine::GameObject* obj = m_root.find(m_path);
    return obj ? obj->get_component<T>() : nullptr;
}

}  // namespace

void LevelupSelectPanel::open() {
    // A value below 1 is what makes update run the fade.
    fade_t_ = 0;
    if (auto* g = fade.get()) g->set_alpha(0);
    game_object().set_active(true);
}

void LevelupSelectPanel::hide_items() {
    blinking_.clear();
    for (auto& slot : levelup_select_item_trs)
        if (auto* s = slot.get()) s->set_active(false);
}

void LevelupSelectPanel::show_item(int m_slot, const LevelupItemView& m_view) {
    if (m_slot < 0 || m_slot >= static_cast<int>(levelup_select_item_trs.size())) return;
    engine::GameObject* slot = levelup_select_item_trs[m_slot].get();
    if (!slot) return;
    if (auto* frame = slot_part<engine::Image>(*slot, "frame")) frame->set_sprite(m_view.frame);
    if (auto* icon = slot_part<engine::Image>(*slot, "frame/icon")) {
        icon->set_sprite(m_view.icon);
        // Follows set_sprite because the native size is that of the sprite now set.
        icon->set_native_size();
    }
    if (auto* t = slot_part<engine::Text>(*slot, "title")) t->set_text(m_view.title);
    if (auto* t = slot_part<engine::Text>(*slot, "content")) t->set_text(m_view.content);
    if (engine::GameObject* pips = slot->find("frame/pips")) {
        for (std::size_t j = 0; j < pips->child_count(); ++j) {
            engine::GameObject& pip = pips->child(j);
            auto* img = pip.get_component<engine::Image>();
            if (!img) continue;
            switch (levelup_pip(static_cast<int>(j), m_view.next_level)) {
                case LevelPip::blink:
                    img->set_color(m_view.pip_owned);
                    // Kept as a handle, so update can test that the pip still exists.
                    blinking_.push_back(pip.handle());
                    break;
                case LevelPip::owned:
                    img->set_color(m_view.pip_owned);
                    break;
                case LevelPip::empty:
                    img->set_color(m_view.pip_empty);
                    break;
            }
        }
    }
    slot->set_active(true);
}

// Without the price text the button cannot be reached, so nothing changes.
void LevelupSelectPanel::show_reroll(bool m_shown, const std::string& m_price) {
    auto* price = reroll_price_text.get();
    if (!price) return;
    price->set_text(m_price);
    if (auto* button = price->game_object().parent()) button->set_active(m_shown);
}

bool LevelupSelectPanel::reroll_shown() const {
    const auto* price = reroll_price_text.get();
    const auto* button = price ? price->game_object().parent() : nullptr;
    return button && button->active_self();
}

void LevelupSelectPanel::update() {
    // Real time: the battle's time scale is 0 while the offer is open.
    const float dt = time().unscaled_delta_time();
    if (fade_t_ < 1) {
        // At 0.25 fade_seconds a frame of 0.05 s adds 0.2, so the fade takes five frames. A
        // duration of zero or less ends it at once and avoids the division.
        fade_t_ = fade_seconds > 0 ? std::min(1.0f, fade_t_ + dt / fade_seconds) : 1.0f;
        if (auto* g = fade.get()) g->set_alpha(fade_t_);
    }
    blink_t_ += dt;
    // The absolute cosine runs from 0 to 1, so alpha stays between 0.35 and 1. At speed 5 a blink
    // lasts pi / 5, about 0.63 s, and the shared clock keeps the pips in step.
    const float a = 0.35f + 0.65f * std::fabs(std::cos(blink_t_ * blink_speed));
    for (auto& pip : blinking_)
        if (auto* img = pip ? pip->get_component<engine::Image>() : nullptr) img->set_alpha(a);
}

void LevelupSelectPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("levelup_select_item_trs", levelup_select_item_trs);
    m_visitor("reroll_price_text", reroll_price_text);
    m_visitor("fade", fade);
}

}  // namespace chipstorm
