/*
 * Holds the drone table as plain values: DroneInformData owns the drones, each drone owns its list
 * of grades, and numbers stay zero until something fills them.
 */
#pragma once
// Drones by grade (grade_data[g]).

#include <vector>

namespace chipstorm {

struct drone_grade_data {
    int grade = 0;
    int type = 0;  // CHIPSET_TYPE, 90 or 91
    int grade_option = 0;
    float option_amount = 0;
    float timer = 0;
    int value1 = 0;
    int value2 = 0;
    int value3 = 0;
    float fvalue1 = 0;
    float bspeed = 0;
    float range = 0;
};

struct DroneInform {
    int id = 0;
    std::vector<drone_grade_data> grade_data;
};

struct DroneInformData {
    int version = 0;
    std::vector<DroneInform> drones;
};

}  // namespace chipstorm
