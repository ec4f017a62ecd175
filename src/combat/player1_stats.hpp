#pragma once
// The robot's derived stats. Kept apart from the component so the formulas can
// be computed (and checked) from a record and the tables alone.

namespace chipstorm {

struct Player1Stats {
    float max_hp = 0;
    float atk_buff = 0;
    float atk_speed_buff = 0;  // percent
    float atk_max_hp = 0;
    float heal_buff = 0;
    int def = 0;
    float crt_atk = 1.5f;
    float crt_rate = 0;  // percent
    float add_datachip_buff = 0;
    float add_ruby_buff = 0;
    float add_medikit_buff = 0;
    float dodge_rate = 0;           // percent
    float life_stolen_per_hit = 0;  // percent
    float d_def = 0;
    float ailment_resist = 0;
    float repair_per_sec = 0;
    float extra_select_chipset = 0;  // percent
    float turret_buff_value = 0;
    float turret_atk_speed_buff = 0;
    float turret_buff_cooltime = 0;
    float turret_buff_lifetime = 0;
    float turret_buff_range = 0;
    float splash_range_buff = 0;  // template value; nothing in the battle sets it
    float move_speed = 5;         // the movement driver's speed
};

}  // namespace chipstorm

namespace chipstorm {

// The orbiting disks as the disk chipset's live data sets them.
struct CircleBulletState {
    int circle_bullet_cnt = 0;
    int circle_bullet_index = 0;
    float circle_bullet_speed = 1.5f;
};

}  // namespace chipstorm
