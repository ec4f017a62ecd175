/*
 * Keeps the live texts packed at the front of a fixed array of slots, oldest first, with live_
 * marking where they end. Spawning fills the slot at that mark; the end of each frame ages, lifts
 * and fades the texts and closes the gaps left by expired ones. Texts hold their style as an
 * index, so styles are replaced in place or appended, never removed.
 */
#include "platform/render/combat_text.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/scene.hpp"

namespace engine {

namespace {

constexpr std::string_view k_default_style = "default";

}  // namespace

CombatText& CombatText::of(Scene& scene) {
    if (auto* texts = scene.system<CombatText>()) return *texts;
    return scene.add_system<CombatText>();
}

// At least one slot is made, because spawn needs one to write to even after evicting the oldest.
CombatText::CombatText(std::size_t capacity)
    : styles_(default_combat_text_styles()), slots_(std::max<std::size_t>(capacity, 1)) {
    default_style_ = style_index(k_default_style);
}

std::size_t CombatText::style_index(std::string_view name) const {
    for (std::size_t i = 0; i < styles_.size(); ++i)
        if (styles_[i].name == name) return i;
    return default_style_;
}

const CombatTextStyle& CombatText::style(std::string_view name) const {
    return styles_[style_index(name)];
}

void CombatText::set_style(CombatTextStyle style) {
    for (CombatTextStyle& s : styles_) {
        if (s.name == style.name) {
            s = std::move(style);
            return;
        }
    }
    styles_.push_back(std::move(style));
    default_style_ = style_index(k_default_style);
}

void CombatText::spawn(std::string_view text, Vec2 world, std::string_view style) {
    if (live_ == slots_.size()) {
        // The oldest gives way; rotating keeps the rest in spawn order.
        std::rotate(slots_.begin(), slots_.begin() + 1, slots_.end());
        // The evicted text now sits in the last slot, which the lines below overwrite.
        --live_;
    }
    FloatingText& t = slots_[live_++];
    t.text.assign(text);
    t.position = world;
    t.age = 0.0f;
    t.style = style_index(style);
    refresh_color(t);
}

void CombatText::refresh_color(FloatingText& t) const {
    const CombatTextStyle& s = styles_[t.style];
    float left = s.lifetime - t.age;
    // With lifetime 0.8 and fade_time 0.3, a text aged 0.65 has 0.15 left and shows at half its
    // style's alpha.
    float alpha = s.fade_time > 0.0f ? clamp01(left / s.fade_time) : 1.0f;
    t.color = s.color.with_alpha(s.color.a * alpha);
}

void CombatText::advance(float dt) {
    std::size_t kept = 0;
    for (std::size_t i = 0; i < live_; ++i) {
        FloatingText& t = slots_[i];
        const CombatTextStyle& s = styles_[t.style];
        t.age += dt;
        // Skipping without raising kept leaves this slot for the next survivor to swap into.
        if (t.age >= s.lifetime) continue;
        t.position.y += s.rise_speed * dt;
        refresh_color(t);
        // Swapping strings moves their buffers, so compaction allocates nothing.
        if (kept != i) std::swap(slots_[kept], t);
        ++kept;
    }
    live_ = kept;
}

void CombatText::end_frame() {
    advance(scene().time().delta_time());
}

}  // namespace engine
