// The robot's damage intake, healing, life steal and HP bar.

#include <algorithm>
#include <string>

#include "combat/colliders.hpp"
#include "combat/player1.hpp"
#include "combat/player1_buff_calc.hpp"
#include "combat/player1_movement.hpp"
#include "combat/player1_rules.hpp"
#include "data/data_manager.hpp"
#include "data/identifiers.hpp"
#include "platform/base/random.hpp"
#include "platform/core/scene.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/combat_text.hpp"
#include "presentation/accessibility_settings.hpp"
#include "presentation/sound_manager.hpp"

namespace chipstorm {
namespace {

constexpr int stun_bullet = 2;
constexpr int blind_bullet = 3;
constexpr float stun_hit = 0.153f;
constexpr float plain_hit_stun = 0.077f;
constexpr float blind_time = 3.0f;

}  // namespace

// Goes through the scene's CombatText system; in a scene that has none, the call does nothing.
void Player1::show_text(const std::string& m_text, std::string_view m_style) const {
    if (auto* texts = scene().system<engine::CombatText>())
        texts->spawn(m_text, transform().position(), m_style);
}

// Only a settings service that has screen shake switched off stops the shake. Without that service
// the camera still shakes.
void Player1::shake(float m_intensity, float m_duration) const {
    if (const auto* settings = scene().service<AccessibilitySettings>();
        settings && !settings->options().screen_shake)
        return;
    if (auto* camera = engine::Camera2D::find_main(scene())) camera->shake(m_intensity, m_duration);
}

// Takes one hit and returns 1 if it landed, 0 if it was dodged, absorbed or arrived when the robot
// cannot be hit. The checks run from cheapest escape to full effect: dodge, charged shield,
// ailments, flash, then the HP loss with a possible revival before death.
int Player1::dmg_event(int m_damage, float m_slow_amount, bool m_distance_flag, int m_bullet_type) {
    // A dead robot (die disables it) stays in the field 1.5 s; touching monsters
    // must not kill it again and start a second game over.
    if (!running() || !p1_data || !enabled()) return 0;
    // dodge_rate is a percentage: at 25, rolls below 25 out of 100 avoid the hit. Time left in
    // invincible_time avoids it whatever the roll.
    if (engine::random().range(0.0f, 100.0f) < dodge_rate || invincible_time > 0) {
        if (status_on()) show_text("MISS", "dodge");
        return 0;
    }
    auto* move = _pMove.get();
    // The recharging shield is tried only for hits that carry a slow. Once shield_ar_timer has
    // reached armour_recharge, it swallows the whole hit, damage included, starts charging from 0
    // again and adds 1 to invincible_time.
    if (m_slow_amount > 0) {
        if (shield_ar_flag && shield_ar_timer >= armour_recharge) {
            shield_ar_timer = 0;
            show_text("MISS", "dodge");
            invincible_time += 1;
            return 0;
        }
        // ailment_resist is a fraction: a slow of 2 against a resistance of 0.25 becomes 2 - 0.5 =
        // 1.5.
        const float slow =
            ailment_resist > 0 ? m_slow_amount - ailment_resist * m_slow_amount : m_slow_amount;
        if (move) move->set_slow(slow);
    }
    // Blindness that is still running is not extended. A resistance of 0.2 cuts the 3.0 to 2.4.
    if (m_bullet_type == blind_bullet && blind_timer <= 0)
        blind_timer = ailment_resist > 0 ? blind_time - blind_time * ailment_resist : blind_time;
    // A stun in progress is neither restarted nor lengthened, so even a stun bullet adds nothing
    // until the timer has run out.
    if (move && move->stun_timer <= 0)
        move->stun_timer = m_bullet_type == stun_bullet ? stun_hit : plain_hit_stun;

    // The flash is judged on the hit as it came in; 30 % as 3 / 10 so that a hit of
    // exactly 30 % counts as strong (0.3 has no exact binary form).
    if (max_hp * 3.0f > static_cast<float>(m_damage) * 10.0f) {
        start_routine(SwitchColor());
        shake(5, 0.2f);
    } else {
        start_routine(SwitchColorCrt());
        shake(7, 0.5f);
    }
    // Distance defence comes first and general defence works on what it leaves. Both results are
    // stored as whole numbers, so swapping the steps could change the outcome.
    int damage = m_damage;
    if (m_distance_flag) damage = player1_rules::distance_reduced(damage, d_def);
    damage = player1_rules::defended(damage, def);
    p1_data->current_hp -= static_cast<float>(damage);

    auto& artifacts = p1_data->artifact_list;
    if (p1_data->current_hp <= 0) {
        // Each terrarium in the list buys one revival: one entry is erased per lethal hit, so a
        // second copy still works later. HP goes to half of max_hp, for example 60 of 120, which
        // keeps the death check at the end from firing.
        if (auto it = std::find(artifacts.begin(), artifacts.end(), terrarium_artifact);
            it != artifacts.end()) {
            artifacts.erase(it);
            p1_data->current_hp = max_hp * 0.5f;
            invincible_time = 3;
            if (status_on()) show_text(std::to_string(static_cast<int>(max_hp * 0.5f)), "heal");
            if (auto* sound = SoundManager::Instance()) sound->PlayFx3(sound->fx_clips.start_game);
            if (auto* fx = terrarium_effect_obj.get()) {
                fx->transform().set_position(transform().position());
                // Switching off before on restarts an effect that is still active from an earlier
                // revival.
                fx->set_active(false);
                fx->set_active(true);
            }
        }
    }
    // The bar is drawn after the revival, so it shows the restored HP and not the value at or
    // below zero.
    refreshHP();
    if (status_on()) show_text(std::to_string(damage), "player-damage");
    if (auto* anim = _pAnim.get()) anim->set_trigger("dmg");
    if (p1_data->current_hp <= 0) die();
    return 1;
}

void Player1::die() {
    // Hands the run's data back to the stored player data. When p1_data already points there, no
    // copy is needed.
    if (_dM && &_dM->myPlayerData.player1_data != p1_data) _dM->myPlayerData.player1_data = *p1_data;
    if (auto* move = _pMove.get()) move->alive = false;
    if (auto* anim = _pAnim.get()) anim->set_bool("alive", false);
    set_colliders_enabled(game_object(), false);
    // dmg_event refuses hits on a disabled component, so this is what keeps die from running
    // twice.
    set_enabled(false);
    _pM->set_got_rd(p1_data->exp, p1_data->got_ruby);
    // One delayed call for both, so the game-over never misses a robot already gone.
    invoke(
        [this] {
            game_over_event();
            scene().destroy(game_object());
        },
        1.5f);
    _pM->drone_hide();
    if (auto* sound = SoundManager::Instance()) {
        if (auto* laser = sound->au_laser.get()) laser->stop();
        sound->PlayFx3(sound->fx_clips.bernard_die);
    }
}

// Adds HP by the rules' heal, which also gets max_hp and heal_buff, and shows the amount that call
// reports as healed. The bar is not redrawn here, so medikit_event calls refreshHP afterwards.
void Player1::healing_event(float m_amount) {
    if (!p1_data) return;
    const auto result = player1_rules::heal(p1_data->current_hp, max_hp, m_amount, heal_buff);
    p1_data->current_hp = result.new_hp;
    if (status_on()) show_text(std::to_string(static_cast<int>(result.healed)), "heal");
    if (!_pM) return;
    if (auto* group = _pM->healing_effect_group_tr.get()) {
        for (std::size_t i = 0; i < group->child_count(); ++i) {
            engine::GameObject& fx = group->child(i);
            // The group is a pool: the first inactive child is moved to the robot and switched on.
            // If all are busy the heal still counts, just without an effect.
            if (fx.active_self()) continue;
            fx.transform().set_position(transform().position());
            fx.set_active(true);
            break;
        }
    }
}

void Player1::medikit_event(bool m_medikit_type) {
    if (auto* sound = SoundManager::Instance()) sound->PlayFx3(sound->fx_clips.medikit_heal);
    const float base =
        _dM && p1_data ? Player1BuffCalc(*_dM, _dM->myPlayerData, *p1_data).stat_value(STAT_ID::HEAL_MEDIKIT)
                       : 0.0f;
    // The flag doubles the medikit: a stat of 20 heals from 20 or from 40, before healing_event
    // applies heal_buff.
    healing_event(base * (m_medikit_type ? 2.0f : 1.0f));
    refreshHP();
}

void Player1::life_stolen_event(int m_dmg, float m_stolen_per) {
    if (!p1_data) return;
    const float rate = player1_rules::life_steal_rate(m_stolen_per);
    if (rate <= 0) return;
    // A tenth of the rate is applied to the damage dealt: a rate of 0.5 on 100 damage returns 5
    // HP, capped at max_hp.
    p1_data->current_hp =
        std::clamp(p1_data->current_hp + rate * static_cast<float>(m_dmg) * 0.1f, 0.0f, max_hp);
    refreshHP();
    if (auto* particle = life_stolen_particle.get()) particle->emit(8);
}

void Player1::refreshHP() {
    auto* fill = hp_fill.get();
    if (!fill || !p1_data) return;
    if (auto* text = hp_text.get()) text->set_text(std::to_string(static_cast<int>(p1_data->current_hp)));
    // The number above drops its fraction, so 0.6 HP reads 0 while the robot lives. The guard here
    // avoids dividing by a max_hp of zero.
    fill->set_fill_amount(max_hp > 0 ? p1_data->current_hp / max_hp : 0.0f);
    hp_change_flag = true;
    dmg_delay = 0.02f;
}

void Player1::insert_healing_field_data(ObjHandle m_field, float m_healing_value) {
    if (auto* fx = in_healing_field_effect_obj.get(); fx && !fx->active_self()) fx->set_active(true);
    // Entries are not checked for duplicates and removal erases one match, so each insert needs
    // its own remove.
    belong_healing_fields.push_back({std::move(m_field), m_healing_value});
}

void Player1::remove_healing_field_data(const ObjHandle& m_field) {
    auto& fields = belong_healing_fields;
    if (auto it = std::find_if(fields.begin(), fields.end(),
                               [&](const HealingFieldEntry& e) { return e.field.get() == m_field.get(); });
        it != fields.end())
        fields.erase(it);
    // Fields can overlap, so the effect goes off only when the last one has been left.
    if (fields.empty())
        if (auto* fx = in_healing_field_effect_obj.get()) fx->set_active(false);
}

}  // namespace chipstorm
