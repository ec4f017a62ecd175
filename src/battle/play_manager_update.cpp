// The battle manager's frame: bars, boss clock, indicators, ruby pull and footsteps.

#include <cmath>

#include "battle/battle_pools.hpp"
#include "battle/play_manager.hpp"
#include "battle/run_rules.hpp"
#include "platform/core/time.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/render/sprite_renderer.hpp"
#include "platform/ui/rect_transform.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {

namespace {

// Seconds between footstep checks, about five a second.
constexpr float kStepPeriod = 0.197f;

// Leaves out z, and stays squared so a range test needs no root.
float plane_distance_sq(engine::Vec3 a, engine::Vec3 b) {
    const float dx = a.x - b.x;
    const float dy = a.y - b.y;
    return dx * dx + dy * dy;
}

// Moves in the plane and keeps z. From (0, 0) towards (3, 4) the distance is 5, so a step of 1
// ends at (0.6, 0.8).
void move_towards(engine::GameObject& m_obj, engine::Vec3 m_to, float m_step) {
    engine::Vec3 p = m_obj.transform().position();
    const float d = std::sqrt(plane_distance_sq(p, m_to));
    // Within one step it lands on the goal instead of overshooting and swinging around it. The
    // test for 0 also keeps the division below from dividing by zero.
    if (d <= m_step || d <= 0) {
        p.x = m_to.x;
        p.y = m_to.y;
    } else {
        p.x += (m_to.x - p.x) / d * m_step;
        p.y += (m_to.y - p.y) / d * m_step;
    }
    m_obj.transform().set_position(p);
}

}  // namespace

void PlayManager::start() {
    // Hits, heals and misses float above the combatants (when the record's statusOn allows).
    engine::CombatText::of(scene());
    bind_end_panels();
    bind_panel_buttons();
    invoke_repeating([this] { step_effect_once(); }, kStepPeriod, kStepPeriod);
}

// Takes an idle effect from the pool, so when all are in use this beat has neither puff nor sound.
void PlayManager::step_effect_once() {
    if (!player1_obj || !robot_moving()) return;
    auto* steps = step_effect_ptr.get();
    if (!steps) return;
    engine::GameObject* free = pool_first_free(*steps);
    if (!free) return;
    const ObjHandle at = robot_step_point();
    free->transform().set_position((at ? *at : *player1_obj).transform().position());
    free->set_active(true);
    // Through the sound manager, so the sound switch mutes the steps with every other effect.
    if (auto* sm = SoundManager::Instance()) sm->PlayFx2(sm->fx_clips.bernard_footstep);
}

void PlayManager::update() {
    panel_keys();
    const float dt = time().delta_time();
    // Counts frames, not seconds, so how long it lasts depends on the frame rate.
    if (spawn_e_bullet_cnt > 0) spawn_e_bullet_cnt -= 1;
    update_bars(dt);
    // Runs only while a boss challenge is being played; the clear screen shows this total.
    if (play_flag && boss_chalenge_flag) bc_elapsed_time += dt;
    update_field(dt);
}

// Both bars work alike: a change flag starts them, a delay runs out first, then the trailing fill
// closes in on its target at shrink_speed a second and the flag goes off.
void PlayManager::update_bars(float dt) {
    if (exp_change_flag) {
        if (exp_bar_delay > 0) {
            exp_bar_delay -= dt;
        } else if (auto* front = exp_fill.get()) {
            const float target = exp_fill_back ? exp_fill_back->fill_amount() : 1.0f;
            const float grown = front->fill_amount() + shrink_speed * dt;
            // Also true when the back fill has dropped below the front one, as it can when the bar
            // starts over; the front then jumps down at once. Otherwise it climbs: at speed 0.5
            // and a 0.02 s frame, 0.50 becomes 0.51.
            if (grown >= target) {
                front->set_fill_amount(target);
                exp_change_flag = false;
            } else {
                front->set_fill_amount(grown);
            }
        } else {
            // With no bar to move, the flag is dropped so the work isn't tried again every frame.
            exp_change_flag = false;
        }
    }
    if (boss_hp_change_flag) {
        if (dmg_delay > 0) {
            dmg_delay -= dt;
        } else if (auto* delayed = boss_hp_fill_delay.get()) {
            const float target = boss_hp_fill ? boss_hp_fill->fill_amount() : 0.0f;
            const float shrunk = delayed->fill_amount() - shrink_speed * dt;
            // Stops the trailing fill from passing the real one. If the boss gained health and the
            // real fill is already higher, the trailing one jumps up to it.
            if (shrunk < target) {
                delayed->set_fill_amount(target);
                boss_hp_change_flag = false;
            } else {
                delayed->set_fill_amount(shrunk);
            }
        } else {
            boss_hp_change_flag = false;
        }
    }
}

void PlayManager::update_field(float dt) {
    engine::GameObject* robot = player1_obj.get();
    // Everything below is measured from the robot, and update_indicator uses player1_obj without a
    // check, so nothing may go on without one.
    if (!robot) {
        if (auto* ind = indicator_box_obj.get()) ind->set_active(false);
        return;
    }
    const ObjHandle boss = boss_target_obj();
    if (auto* ind = indicator_obj.get()) {
        if (!boss_obj.empty() && boss) {
            // Visibility is judged on the first child if there is one, while the direction is
            // still taken from the boss object itself.
            engine::GameObject* body = boss->child_count() > 0 ? &boss->child(0) : boss.get();
            update_indicator(*boss, *ind, body);
        } else {
            ind->set_active(false);
        }
    }
    if (auto* ind = indicator_box_obj.get()) {
        auto* boxes = box_ptr.get();
        // Only the first box is pointed at; the next one takes over when it becomes the first
        // child.
        if (boxes && boxes->child_count() > 0) {
            update_indicator(boxes->child(0), *ind, &boxes->child(0));
        } else {
            ind->set_active(false);
        }
    }

    const engine::Vec3 at = robot->transform().position();
    // After a win active rubies of both pools fly in from any distance at 35 units a second.
    // Before that only ruby_ptr is pulled, and only with bernard_version above 1.
    if (clear_flag) {
        for (auto* pool : {ruby_ptr.get(), ruby2_ptr.get()}) {
            if (!pool) continue;
            for (std::size_t i = 0; i < pool->child_count(); ++i)
                if (pool->child(i).active_self()) move_towards(pool->child(i), at, 35.0f * dt);
        }
    } else if (_dM && _dM->myPlayerData.bernard_version > 1) {
        if (auto* pool = ruby_ptr.get()) {
            for (std::size_t i = 0; i < pool->child_count(); ++i) {
                engine::GameObject& r = pool->child(i);
                // Compares squares: a ruby within 3.6 units (12.96 squared) is drawn in, about
                // 0.19 units in a 0.02 s frame.
                if (r.active_self() && plane_distance_sq(r.transform().position(), at) <= 3.6f * 3.6f)
                    move_towards(r, at, 9.7f * dt);
            }
        }
    }
    // Active healing effects are set on the robot anew each frame, so they follow it as it walks.
    if (auto* heals = healing_effect_group_tr.get()) {
        for (std::size_t i = 0; i < heals->child_count(); ++i)
            if (heals->child(i).active_self()) heals->child(i).transform().set_position(at);
    }
}

// Hides the pointer while the target's sprite is in view and otherwise puts it where
// indicator_anchor says. A body with no drawn sprite counts as out of view, so its pointer stays
// on.
void PlayManager::update_indicator(engine::GameObject& m_target, engine::GameObject& m_indicator,
                                   engine::GameObject* m_body) {
    auto* cam = cvCam.get();
    auto* spr = m_body ? m_body->get_component<engine::SpriteRenderer>() : nullptr;
    if (!cam || (spr && spr->draws() && spr->is_visible_in(*cam))) {
        m_indicator.set_active(false);
        return;
    }
    m_indicator.set_active(true);
    const engine::Vec3 robot = player1_obj->transform().position();
    const engine::Vec3 target = m_target.transform().position();
    const float b = indicator_angle({robot.x, robot.y}, {target.x, target.y});
    const engine::Vec2 vp = cam->world_to_viewport({target.x, target.y});
    // The viewport runs from 0 to 1, so taking off 0.5 gives the offset from the screen's centre:
    // a target at x = 1.2 lies 0.7 to the right.
    const engine::Vec2 anchor = indicator_anchor(b, {vp.x - 0.5f, vp.y - 0.5f}, defaultAngle);
    if (auto* rt = m_indicator.get_component<engine::RectTransform>()) {
        // Both anchors on one point with no offset put the indicator exactly there, whatever the
        // canvas size.
        rt->set_anchors(anchor, anchor);
        rt->set_anchored_position({0, 0});
    }
    if (m_indicator.child_count() > 0) {
        // The arrow sits on the indicator's anchor; its UI position is in canvas units, so it
        // is taken back into the world through the camera before the angle to the target.
        engine::GameObject& arrow = m_indicator.child(0);
        const engine::Vec2 a = cam->viewport_to_world(anchor);
        // Measured from target to arrow, in degrees. An arrow at (0, 0) with its target at (5, 0)
        // gives 180 - 90 = 90.
        const float deg = std::atan2(a.y - target.y, a.x - target.x) * 57.29578f - 90.0f;
        arrow.transform().set_euler_angles({0, 0, deg});
    }
}

}  // namespace chipstorm
