/*
 * Presents one drawn item as a timed sequence of elements switched on one by one. show() writes
 * all texts, sprites and the class effect first and puts the lid back in place, then replaces any
 * running routine with a new reveal(), which handles only visibility, lid movement and sounds. The
 * two share the lid's home position, which show() must have stored before reveal() offsets from
 * it.
 */
#include "shop/gacha_reveal_panel.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Takes a pointer to member, so the clip is read only after the sound manager is known to exist.
void play(const engine::AudioClip AudioClips::*m_clip) {
    if (auto* sound = SoundManager::Instance()) sound->PlayFx(sound->fx_clips.*m_clip);
}

void set_label(const engine::Handle<engine::Text>& m_text, const std::string& m_value,
               engine::Color m_color) {
    if (auto* text = m_text.get()) {
        text->set_text(m_value);
        text->set_color(m_color);
    }
}

engine::RectTransform* rect_of(const engine::Handle<engine::Image>& m_image) {
    auto* image = m_image.get();
    return image ? image->game_object().get_component<engine::RectTransform>() : nullptr;
}

}  // namespace

void GachaRevealPanel::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("elements", elements);
    m_visitor("class_effects", class_effects);
    m_visitor("box_image", box_image);
    m_visitor("lid_image", lid_image);
    m_visitor("frame_image", frame_image);
    m_visitor("icon_image", icon_image);
    m_visitor("copies_text", copies_text);
    m_visitor("name_text", name_text);
    m_visitor("desc_text", desc_text);
}

// The element number is used directly as the list index, so entry 0 is left alone by the reveal,
// which starts at 1. A number past the end is ignored.
void GachaRevealPanel::show_element(std::size_t m_index, bool m_on) {
    if (m_index >= elements.size()) return;
    if (auto* obj = elements[m_index].get()) obj->set_active(m_on);
}

void GachaRevealPanel::show(const GachaItemLook& m_look, bool m_more_waiting) {
    game_object().set_active(true);
    set_label(copies_text, m_look.copies, m_look.color);
    set_label(name_text, m_look.name, m_look.color);
    set_label(desc_text, m_look.description, m_look.color);
    // The list position is the size class: class 2 turns on entry 2 and turns the others off.
    for (std::size_t i = 0; i < class_effects.size(); ++i) {
        if (auto* effect = class_effects[i].get())
            effect->set_active(static_cast<int>(i) == m_look.size_class);
    }
    if (auto* image = box_image.get()) image->set_sprite(m_look.box);
    if (auto* image = lid_image.get()) image->set_sprite(m_look.lid);
    if (auto* image = frame_image.get()) image->set_sprite(m_look.frame);
    if (auto* image = icon_image.get()) image->set_sprite(m_look.icon);
    if (auto* rect = rect_of(icon_image)) rect->set_size_delta({m_look.icon_size, m_look.icon_size});
    // The home position is read once, on the first show, because reveal() leaves the lid
    // displaced. Reading it again later would make the displaced spot the new home, and the lid
    // would drift further with each box.
    if (auto* lid = rect_of(lid_image)) {
        if (!lid_home_known_) lid_home_ = lid->anchored_position();
        lid_home_known_ = true;
        lid->set_anchored_position(lid_home_);
    }
    // An earlier sequence must end here, or it would go on switching the same elements during the
    // new one.
    stop_all_routines();
    start_routine(reveal(m_more_waiting));
}

void GachaRevealPanel::hide() {
    game_object().set_active(false);
}

engine::Routine GachaRevealPanel::reveal(bool m_more_waiting) {
    // Everything is hidden for one frame first, so elements left on by the previous box do not
    // carry over.
    for (std::size_t i = 1; i <= 7; ++i) show_element(i, false);
    co_await engine::next_frame();
    show_element(1, true);
    play(&AudioClips::box_open);
    co_await engine::wait_seconds(box_wait);
    // The lid flies off as the item comes out.
    if (auto* lid = rect_of(lid_image)) lid->set_anchored_position(lid_home_ + engine::Vec2{230.0f, 90.0f});
    show_element(3, true);
    co_await engine::wait_seconds(item_wait);
    play(&AudioClips::box_chipset_out);
    co_await engine::wait_seconds(out_wait);
    show_element(2, true);
    co_await engine::wait_seconds(text_wait);
    show_element(5, true);
    show_element(6, true);
    co_await engine::wait_seconds(text_wait);
    // Continue comes about 1.45 seconds after the box appears: 0.35 + 0.15 + 0.35 + 0.3 + 0.3.
    show_element(4, true);
    if (m_more_waiting) show_element(7, true);
}

}  // namespace chipstorm
