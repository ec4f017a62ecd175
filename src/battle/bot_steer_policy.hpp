#pragma once
// How the bot moves in a run: kite the close monsters, close in to gun range,
// and detour for what lies on the field when the way there looks safe enough.
// Read from the "steer" object of resources/sim/bot_policy.json.

#include <string>
#include <utility>
#include <vector>

namespace chipstorm {

struct BotSteerPolicy {
    float flee_radius = 4.5f;        // monsters closer than this push the robot away (by 1 / distance)
    float approach_distance = 6.0f;  // with none that close: towards the nearest until this far
    float edge_pull = 0.02f;         // per unit from the arena's centre, back towards it
    float look_radius = 9.0f;        // field objects and pick-ups farther than this are not seen
    // Worth of a field object by its tag; untagged or unlisted ones are left.
    std::vector<std::pair<std::string, float>> worth = {{"ruby", 1.0f},    {"ruby2", 4.0f},
                                                        {"medikit", 3.0f}, {"medikit2", 5.0f},
                                                        {"box", 6.0f},     {"event_obj", 5.0f}};
    std::vector<std::string> when_hurt = {"medikit", "medikit2"};  // worth nothing above hurt_below
    float hurt_below = 0.75f;                                      // hit-point fraction
    float distance_cost = 0.25f;                                   // worth / (1 + distance_cost * distance)
    float danger_radius = 2.5f;  // monsters this close to the way there or the object count as danger
    float danger_cost = 1.5f;    // subtracted per monster right on the way (less the farther it is)
    float min_score = 0.15f;     // a detour needs at least this much
    float seek_weight = 1.0f;    // pull towards the chosen object, against the kiting push
    int considered = 3;          // the best few by worth and distance get the danger check

    [[nodiscard]] float worth_of_tag(const std::string& m_tag) const {
        for (const auto& [tag, w] : worth)
            if (tag == m_tag) return w;
        return 0.0f;
    }
};

}  // namespace chipstorm
