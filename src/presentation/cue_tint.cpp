/*
 * Switches an object's renderer between its own colour and the safe palette's. awake records the
 * own colour once; apply, run on enable and on later request, chooses one of the two and hands it
 * to paint. apply depends on that record, so it does nothing until awake has run.
 */
#include "presentation/cue_tint.hpp"

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/graphic.hpp"
#include "presentation/accessibility_settings.hpp"

namespace chipstorm {

void register_cue_tint(engine::ComponentRegistry& m_registry) {
    m_registry.add<CueTint>("CueTint").field("cue", &CueTint::cue);
}

// A name outside these four yields white rather than an error, so a misspelt cue turns white in
// the safe palette.
engine::Color CueTint::safe_color(const std::string& m_cue) {
    if (m_cue == "hp_player") return engine::Color::from_rgba8(0x56, 0xb4, 0xe9);
    if (m_cue == "hp_enemy") return engine::Color::from_rgba8(0xe6, 0x9f, 0x00);
    if (m_cue == "danger") return engine::Color::from_rgba8(0xf0, 0xe4, 0x42);
    if (m_cue == "telegraph") return engine::Color::from_rgba8(0xcc, 0x79, 0xa7);
    return engine::Color::white();
}

void CueTint::awake() {
    // A copy brings its original's own colour along; its renderer may show the safe one.
    if (own_known_) return;
    auto& obj = game_object();
    // The first renderer found in this order supplies the colour; with none of them own_ stays
    // white.
    if (auto* sprite = obj.get_component<engine::SpriteRenderer>()) {
        own_ = sprite->color();
    } else if (auto* graphic = obj.get_component<engine::Graphic>()) {
        own_ = graphic->color();
    } else if (auto* line = obj.get_component<engine::LineRenderer>()) {
        own_ = line->start_color();
    }
    own_known_ = true;
}

void CueTint::apply() {
    if (!own_known_) return;
    const auto* settings = scene().service<AccessibilitySettings>();
    if (settings && settings->options().safe_palette) {
        engine::Color safe = safe_color(cue);
        // The own alpha carries over, so a danger area drawn at 0.3 stays just as see-through in
        // the safe palette.
        safe.a = own_.a;
        paint(safe);
    } else {
        paint(own_);
    }
}

void CueTint::paint(engine::Color m_color) {
    auto& obj = game_object();
    if (auto* sprite = obj.get_component<engine::SpriteRenderer>()) sprite->set_color(m_color);
    if (auto* graphic = obj.get_component<engine::Graphic>()) graphic->set_color(m_color);
    if (auto* line = obj.get_component<engine::LineRenderer>()) line->set_colors(m_color, m_color);
}

}  // namespace chipstorm
