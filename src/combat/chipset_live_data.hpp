#pragma once
// One chipset's live weapon values in a run, recomputed by every refresh of the
// robot's buffs. Delayed volleys and projectiles hold a pointer to the entry,
// so they see later refreshes.

#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"

namespace chipstorm {

struct ChipsetLiveData {
    int chipset_type = 0;  // CHIPSET_TYPE at the chipset's current grade
    float chipset_target_timer = 0;
    float atk_range = 0;
    int impact_type = 0;
    int atk_dmg = 0;
    int atk_dmg2 = 0;
    int splash_dmg = 0;
    float splash_range = 0;
    int healing_field_value = 0;
    int tesla_cnt = 0;
    int multishot_cnt = 0;
    float crt_rate = 0;
    float crt_atk = 0;
    float life_stolen = 0;
    float splash_range_buff = 0;
    float headshot_rate = 0;
    float turret_atk_timer = 0;
    float turret_life_time = 0;
    float ice_hole_life_time = 0;
    float invincible_time = 0;
    bool piercing_flag = false;
    bool doubleshot_flag = false;
    bool laser_one_man = false;
    int drone_id = -1;  // a drone's own entry: its hits count for that drone
    engine::Handle<engine::GameObject> laser_one_man_obj;
};

}  // namespace chipstorm
