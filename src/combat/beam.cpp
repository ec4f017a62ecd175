/*
 * Draws a laser line and turns it into timed damage. With an eye point set, update() only keeps
 * the beam object on the eye; the line, its end pieces and the damage then come from
 * ShootBeamInDir(), which has to be called once a frame because each call adds one frame's time to
 * the tick clock. Without an eye point, update() redraws the line between the two end objects and
 * deals no damage.
 */
#include "combat/beam.hpp"

#include <algorithm>

#include "combat/player1.hpp"
#include "combat/player_hit.hpp"
#include "platform/core/ref_visitor.hpp"
#include "platform/core/time.hpp"

namespace chipstorm {

void Beam::update() {
    if (auto* eye = eye_pos_tr.get()) {
        if (auto* b = beam.get()) b->transform().set_position(eye->transform().position());
    } else {
        ShootBeamTurret();
    }
}

void Beam::scroll_texture(float m_length) {
    auto* l = line.get();
    if (!l) return;
    // The scale follows the length so that the pattern is not stretched: 7 units at a
    // textureLengthScale of 0.35 give 20, 14 units give 40.
    l->set_texture_scale_x(m_length / textureLengthScale);
    l->set_texture_offset_x(l->texture_offset_x() - time().delta_time() * textureScrollSpeed);
}

void Beam::ShootBeamTurret() {
    auto* start = beamStart.get();
    auto* end = beamEnd.get();
    auto* l = line.get();
    if (!start || !end || !l) return;
    const engine::Vec3 a = start->transform().position();
    const engine::Vec3 b = end->transform().position();
    l->set_positions({a, b});
    scroll_texture(engine::distance(a.xy(), b.xy()));
}

void Beam::ShootBeamInDir(engine::Vec2 m_dir, engine::GameObject& m_target_enemy_tr,
                          const ChipsetLiveData& m_chipset_live_data) {
    (void)m_dir;  // the line runs to the target itself
    engine::GameObject* from = beam.get() ? beam.get() : &game_object();
    const engine::Vec3 a = from->transform().position();
    const engine::Vec3 b = m_target_enemy_tr.transform().position();
    if (auto* l = line.get()) l->set_positions({a, b});
    if (auto* s = beamStart.get()) {
        s->transform().set_position(a);
        s->transform().look_at_2d(b);
    }
    if (auto* e = beamEnd.get()) {
        e->transform().set_position(b);
        e->transform().look_at_2d(a);
    }
    scroll_texture(engine::distance(a.xy(), b.xy()));

    c_time += time().delta_time();
    if (c_time <= m_chipset_live_data.chipset_target_timer) return;
    c_time = 0;
    float w = base_width;
    // The first tick on another monster resets the count, so it deals plain atk_dmg at the base
    // width.
    if (before_monster_tr.get() != &m_target_enemy_tr) {
        before_monster_tr = m_target_enemy_tr.handle();
        atk_focus_cnt = 0;
    } else {
        atk_focus_cnt += 1;
        // The width stops at 0.35 + 0.65 = 1.0 after 26 repeat ticks, but the count runs on and
        // keeps raising the damage.
        w = base_width + std::clamp(static_cast<float>(atk_focus_cnt) * 0.025f, 0.0f, 0.65f);
    }
    if (auto* l = line.get()) l->set_width(w);
    textureLengthScale = w;
    // With atk_dmg 10, atk_dmg2 4 and 7 repeats, 7 / 5 * 4 = 5.6 is cut to 5, so 15 goes into the
    // roll.
    const int damage =
        m_chipset_live_data.atk_dmg + static_cast<int>(static_cast<float>(atk_focus_cnt) / 5.0f *
                                                       static_cast<float>(m_chipset_live_data.atk_dmg2));
    const int landed =
        deal_hit(m_target_enemy_tr,
                 roll_hit(damage, m_chipset_live_data.crt_rate, m_chipset_live_data.crt_atk), false, 0, 0);
    if (auto* robot = credit.get())
        robot->credit_hit(m_chipset_live_data.chipset_type, landed, &m_chipset_live_data);
}

void Beam::visit_refs(engine::RefVisitor& m_visitor) {
    m_visitor("eye_pos_tr", eye_pos_tr);
    m_visitor("beamStart", beamStart);
    m_visitor("beamEnd", beamEnd);
    m_visitor("beam", beam);
    m_visitor("line", line);
    m_visitor("before_monster_tr", before_monster_tr);
}

}  // namespace chipstorm
