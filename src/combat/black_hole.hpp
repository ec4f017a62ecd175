#pragma once
// A black-hole mine's pull and a poison mine's gas cloud: the monsters inside
// (never bosses) are drawn to the middle and, with sec_dmg, hurt once a second.

#include <vector>

#include "combat/battle_context.hpp"
#include "platform/core/component_of.hpp"

namespace chipstorm {

class Player1;

class BlackHole : public engine::ComponentOf<BlackHole> {
public:
    std::vector<ObjHandle> enemy_monster_list;
    bool hole_flag = false;  // template: pulls
    float hole_strong = 0;   // pull strength, grows to 0.1 while below
    int sec_dmg = 0;         // per second; 0: none
    float c_time = 0;

    // Whose tally the cloud's hits count in.
    void credit_to(Player1* m_player1, int m_chipset_type);

    void on_enable() override;
    void on_disable() override;
    void update() override;
    void on_trigger_enter(engine::GameObject& m_other) override;
    void on_trigger_exit(engine::GameObject& m_other) override;

private:
    float template_strong_ = 0;  // the pull a fresh activation starts from
    bool have_template_ = false;
    engine::Handle<Player1> credit_;
    int credit_type_ = 0;
};

}  // namespace chipstorm
