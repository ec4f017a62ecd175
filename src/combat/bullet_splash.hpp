#pragma once
// The explosion of a rocket, an ice punch or a mine: an impact object whose
// circle hurts one monster per activation (its collider switches itself off).

#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"

namespace chipstorm {

class Player1;
struct ChipsetLiveData;

class BulletSplash : public engine::ComponentOf<BulletSplash> {
public:
    int atk_dmg = 0;
    float crt_rate = 0;
    float crt_atk = 0;
    float ice_time = 0;
    float stun_time = 0;

    void init_bullet_splash(int m_atk, float m_crt_rate, float m_crt_atk, float m_ice, float m_stun);
    // Whose tally the hits count in (no life steal comes of them).
    void credit_to(Player1* m_player1, int m_chipset_type, const ChipsetLiveData* m_entry = nullptr);

    void on_trigger_enter(engine::GameObject& m_other) override;

private:
    engine::Handle<Player1> credit_;
    int credit_type_ = 0;
    const ChipsetLiveData* credit_entry_ = nullptr;
};

}  // namespace chipstorm
