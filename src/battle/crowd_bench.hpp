#pragma once
// The crowd benchmark's scenario: n monsters chasing the robot and n/2 bullets
// in flight, stepped as the full battle frame, next to a bare Box2D world with
// the same bodies and settings. Shared by chipstorm-cli bench crowd and bench/.

#include <memory>
#include <string>

namespace chipstorm {

class CrowdBench {
public:
    // With m_skills the monsters come from the game's templates, cycling through the table's
    // monster rows that have skills (the dormant flowers aside), and use them. With m_weapons the
    // robot carries every weapon chipset at its top level and grade, and the monsters cannot die,
    // so the crowd stays whole under fire.
    explicit CrowdBench(int m_monsters, bool m_skills = false, bool m_weapons = false);
    ~CrowdBench();
    CrowdBench(const CrowdBench&) = delete;
    CrowdBench& operator=(const CrowdBench&) = delete;

    // One 0.02 s battle frame (one physics step), without rendering.
    void step_frame();
    // One step of the bare world.
    void step_bare();
    [[nodiscard]] int live_monsters() const;
    [[nodiscard]] int turret_count() const;
    [[nodiscard]] int bare_monsters() const;
    // Box2D contacts in the battle's world and in the bare copy (they step alike).
    [[nodiscard]] int battle_contacts() const;
    [[nodiscard]] int bare_contacts() const;
    // Time the last battle frame spent inside Box2D's step.
    [[nodiscard]] double battle_box2d_seconds() const;

    // Copies the bodies the battle has made since (pooled shots, areas) into the bare world.
    void clone_new_bodies();

private:
    struct Battle;
    struct Bare;
    std::unique_ptr<Battle> battle_;
    std::unique_ptr<Bare> bare_;
};

struct CrowdFigures {
    int monsters = 0;
    bool skills = false;
    double frame_us = 0;
    double bare_us = 0;
    double box2d_us = 0;  // the battle frame's own Box2D step
    int turrets = 0;      // placed turrets while measured (with weapons)
};

// Medians over m_frames frames after a short warm-up (longer with weapons: they start on their timers).
CrowdFigures measure_crowd(int m_monsters, int m_frames, bool m_skills = false, bool m_weapons = false);
// The benchmark's line; with m_detail also the battle frame's Box2D share and the rest.
std::string crowd_line(const CrowdFigures& m_figures, bool m_detail = false);

}  // namespace chipstorm
