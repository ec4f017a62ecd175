#pragma once
// Floating combat text: a scene system that keeps the live texts for the
// renderer to draw. Texts rise, fade and expire in scaled time, so they hold
// still while the battle is paused. Slots are made once: a text reuses a dead
// slot's string, and when every slot is busy the oldest text gives way, so a
// storm of hits never allocates.
//
//   scene.add_system<engine::CombatText>();
//   scene.system<engine::CombatText>()->spawn("MISS", robot_pos, "dodge");

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/core/scene_system.hpp"
#include "platform/render/combat_text_style.hpp"

namespace engine {

struct FloatingText {
    std::string text;
    Vec2 position;  // world, updated as it rises
    float age = 0.0f;
    std::size_t style = 0;  // index into CombatText::styles()
    Color color;            // the style's colour with the current fade applied
};

class Scene;

class CombatText : public SceneSystem {
public:
    explicit CombatText(std::size_t capacity = 256);

    // The scene's texts, added on first use.
    static CombatText& of(Scene& scene);

    // An unknown style name uses "default".
    void spawn(std::string_view text, Vec2 world, std::string_view style);
    void spawn(std::string_view text, Vec3 world, std::string_view style) { spawn(text, world.xy(), style); }

    // Oldest first.
    [[nodiscard]] std::span<const FloatingText> texts() const { return {slots_.data(), live_}; }
    [[nodiscard]] std::size_t capacity() const { return slots_.size(); }

    [[nodiscard]] const std::vector<CombatTextStyle>& styles() const { return styles_; }
    [[nodiscard]] const CombatTextStyle& style(std::string_view name) const;
    [[nodiscard]] const CombatTextStyle& style_of(const FloatingText& t) const { return styles_[t.style]; }
    // Replaces the style of that name, or adds it.
    void set_style(CombatTextStyle style);

    void advance(float dt);
    void clear() { live_ = 0; }

    void end_frame() override;

private:
    [[nodiscard]] std::size_t style_index(std::string_view name) const;
    void refresh_color(FloatingText& t) const;

    std::vector<CombatTextStyle> styles_;
    std::size_t default_style_ = 0;
    std::vector<FloatingText> slots_;
    std::size_t live_ = 0;
};

}  // namespace engine
