#pragma once
// Chipsets by grade (grade_data[g]) and by in-battle level (level_data[l]).

#include <vector>

namespace chipstorm {

struct chipset_grade_data {
    int grade = 0;
    int type = 0;          // CHIPSET_TYPE
    int grade_option = 0;  // ITEM_OPTION_ID
    int option_amount = 0;
};

struct level_data {
    int level = 0;
    float timer = 0;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    float fvalue1 = 0;
    float fvalue2 = 0;
    float bspeed = 0;
    float range = 0;
};

struct ChipsetInform {
    int id = 0;
    int weapon = 0;  // weapon mount on the robot; negative: no visible weapon
    std::vector<chipset_grade_data> grade_data;
    std::vector<chipstorm::level_data> level_data;
};

struct ChipsetInformData {
    int version = 0;
    std::vector<ChipsetInform> chipsets;
};

}  // namespace chipstorm
