#pragma once
// Chapter timetables: normal chapters, epic chapters and boss-challenge stages
// share one layout.

#include <vector>

namespace chipstorm {

struct MonsterPack {
    int monster_id = 0;  // position in the monster list, or the boss list for boss packs
    float spawn_delay = 0;
    int spawn_cnt = 0;
    float spawn_interval = 0;
};

struct chapterWave {
    int wave_index = 0;
    float wave_time = 0;
    std::vector<MonsterPack> monster_packs;
};

struct chapterInform {
    int chapter = 0;
    std::vector<chapterWave> waves;
    int start_dialog = 0;
    int end_dialog = 0;
};

struct chapterInformData {
    int version = 0;
    std::vector<chapterInform> chapters;
};

}  // namespace chipstorm
