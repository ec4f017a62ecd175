// Skill volleys and thrown bombs: bullets from the battle's pools (its throttle
// decides when none is left), fired from the muzzle or the throw point.

#include <algorithm>
#include <cmath>
#include <numbers>

#include "combat/bullet_e.hpp"
#include "combat/enemy_monster.hpp"
#include "combat/launch.hpp"
#include "data/monster_skill_rules.hpp"
#include "platform/base/random.hpp"
#include "platform/core/game_object.hpp"

namespace chipstorm {
namespace {

constexpr float sweep_angle = 77.7f;
constexpr float wild_spread = 20.0f;
constexpr float muzzle_side_shift = 0.7f;
constexpr float volley_anim_share = 0.7f;

// Angle in degrees from the first point to the second, with 0 to the right and 90 straight up.
// From (0, 0) to (1, 1) it is 45.
float degrees_to(engine::Vec3 m_from, engine::Vec3 m_to) {
    return std::atan2(m_to.y - m_from.y, m_to.x - m_from.x) * 180.0f / std::numbers::pi_v<float>;
}

}  // namespace

// Fires m_fire_cnt volleys in turn, each with its own animation, stun and pause. The volley number
// is handed on so that a sweep can change sides.
engine::Routine EnemyMonster::fire_multiShot(int m_type, int m_bullet_num, int m_bullet_cnt, int m_bullet_dmg,
                                             float m_bullet_speed, int m_fire_cnt, float m_fire_interval,
                                             float m_fire_angle) {
    // Splits the fan angle by the gaps between bullets: 60 degrees for 5 bullets gives 15. The
    // inner max keeps a single bullet from dividing by zero.
    const float spread =
        std::clamp(m_fire_angle / static_cast<float>(std::max(m_bullet_cnt - 1, 1)), 0.0f, 360.0f);
    for (int v = 0; v < m_fire_cnt; ++v) {
        set_anim_trigger("shot_skill");
        const float length = anim_length() * volley_anim_share;
        stun_timer += length;
        co_await engine::wait_seconds(length);
        if (die_flag) co_return;
        fire_volley(m_type, m_bullet_num, m_bullet_cnt, m_bullet_dmg, m_bullet_speed, v, spread);
        co_await engine::wait_real_seconds(m_fire_interval);
    }
}

// Aims one volley by its type and fires it. The check on _pM also protects fire_skill_bullet,
// which uses _pM without testing it. Without a robot the volley is dropped.
void EnemyMonster::fire_volley(int m_type, int m_kind, int m_count, int m_dmg, float m_impulse, int m_volley,
                               float m_spread) {
    auto* robot = player1_tr.get();
    if (!_pM || !robot) return;
    const engine::Vec3 target = robot->transform().position();
    const engine::Transform& muzzle = bullet_fire_tr ? bullet_fire_tr->transform() : transform();
    const auto fan = [&](const engine::Transform& m_from, float m_base) {
        for (int j = 0; j < m_count; ++j) {
            // Bullets alternate around the base angle, each half a spread further out: with a
            // spread of 15 the offsets are 0, -7.5, 15, -22.5 and 30.
            const float side = j % 2 == 0 ? 1.0f : -1.0f;
            fire_skill_bullet(m_from, m_base + static_cast<float>(j) * 0.5f * m_spread * side, m_kind, m_dmg,
                              m_impulse, m_type);
        }
    };
    switch (m_type) {
        case skill_type::RIGHT_VOLLEY:
            fan(muzzle, 0);
            break;
        case skill_type::SWEEP_VOLLEY:
            // Even volleys centre on the negative angle and odd ones on the positive, so
            // successive volleys switch sides. The robot's position plays no part.
            fan(muzzle, m_volley % 2 == 0 ? -sweep_angle : sweep_angle);
            break;
        case skill_type::WILD_VOLLEY:
            // The random shift is drawn once per volley, so the whole fan turns together by 0 to
            // 20 degrees and keeps its shape.
            fan(muzzle, degrees_to(muzzle.position(), target) + engine::random().range(0.0f, wild_spread));
            break;
        case skill_type::MUZZLE_VOLLEY: {
            engine::GameObject* muzzles = bullet_fire_tr.get();
            // Every child of the muzzle object fires a full fan, so 3 children with 2 bullets each
            // make 6. Without a muzzle object the count is 0 and nothing is fired.
            const std::size_t n = muzzles ? muzzles->child_count() : 0;
            for (std::size_t m = 0; m < n; ++m) {
                const engine::Transform& from = muzzles->child(m).transform();
                engine::Vec3 aim = target;
                // The first and third muzzles aim slightly to either side of the robot; the others
                // aim straight at it.
                if (m == 0) aim.x -= muzzle_side_shift;
                if (m == 2) aim.x += muzzle_side_shift;
                fan(from, degrees_to(from.position(), aim));
            }
            break;
        }
        default:
            fan(muzzle, degrees_to(muzzle.position(), target));
            break;
    }
}

void EnemyMonster::fire_skill_bullet(const engine::Transform& m_muzzle, float m_angle, int m_kind, int m_dmg,
                                     float m_impulse, int m_type) {
    engine::GameObject* bullet = _pM->get_ebullet(m_kind).get();
    if (!bullet) return;  // the pool refused: the volley goes on without it
    bullet->transform().set_position(m_muzzle.position());
    bullet->set_active(true);
    // The rotation must be set before the launch, which reads the flight direction from right():
    // at 90 degrees the bullet leaves straight up.
    bullet->transform().set_euler_angles({0, 0, m_angle});
    if (auto* body = bullet->get_component<engine::Rigidbody2D>())
        launch(*body, bullet->transform().right().xy() * m_impulse);
    if (auto* b = bullet->get_component<Bullet_e>()) {
        b->init_bullet(m_kind, m_dmg, _pM);
        b->skill_type = m_type;
    }
}

// Throws bombs one after another, each released when its animation length has passed. The stun
// covers only 70 percent of that length.
engine::Routine EnemyMonster::throw_bullet(int m_bullet_num, int m_splash_dmg, int m_bullet_dmg,
                                           float m_bullet_speed, int m_fire_cnt, float, float) {
    for (int t = 0; t < m_fire_cnt; ++t) {
        set_anim_trigger("throw");
        const float length = anim_length();
        stun_timer += length * volley_anim_share;
        co_await engine::wait_seconds(length);
        if (die_flag) co_return;
        auto* robot = player1_tr.get();
        // A missing robot or a refused bullet costs just this throw; the loop goes on to the next
        // one.
        if (!_pM || !robot) continue;
        engine::GameObject* bullet = _pM->get_ebullet(m_bullet_num).get();
        if (!bullet) continue;
        const engine::Transform& from = etc_tr ? etc_tr->transform() : transform();
        bullet->transform().set_position(from.position());
        bullet->set_active(true);
        if (auto* b = bullet->get_component<Bullet_e>()) {
            // A random whole number from the 0 to 5 range is added, so bombs of one skill differ
            // in speed. The robot's position is read at release, after the wait.
            const float speed = m_bullet_speed + static_cast<float>(engine::random().range(0, 5));
            b->init_bullet(m_bullet_num, m_bullet_dmg, speed, m_splash_dmg, robot->transform().position(),
                           _pM);
            b->skill_type = skill_type::THROW;
        }
    }
}

}  // namespace chipstorm
