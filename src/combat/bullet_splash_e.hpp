#pragma once
// A monster's damage area (explosion, shock wave, beam, impact): hurts the robot
// once per activation. Animations may open and close it with the events
// "splash_on" and "splash_off".

#include <string_view>

#include "combat/battle_context.hpp"
#include "platform/anim/animation_event.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class BulletSplash_e : public engine::ComponentOf<BulletSplash_e>, public engine::AnimationEventReceiver {
public:
    int atk_dmg = 0;
    int skill_type = -1;  // the monster skill that switched it on; below 0: none
    // Set by whoever switches the area on (its monster, or the bullet whose impact it is).
    BattleContext* _pM = nullptr;

    void on_enable() override;
    void on_trigger_enter(engine::GameObject& other) override;
    void on_animation_event(std::string_view m_name, const engine::AnimationEventArg& m_arg) override;

private:
    void set_collider(bool m_on);
};

}  // namespace chipstorm
