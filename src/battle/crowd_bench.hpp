#pragma once
// The crowd benchmark's scenario: n monsters chasing the robot and n/2 bullets
// in flight, stepped as the full battle frame, next to a bare Box2D twin of the
// battle's world that follows every body it makes or removes. Shared by
// chipstorm-cli bench crowd, bench/ and the tests.

#include <memory>
#include <string>

#include "battle/crowd_bench_shape.hpp"

struct b2Profile;

namespace chipstorm {

class BareTwin;
class ProxyMoves;

struct CrowdOptions {
    // The code-built battle (one plain circle per monster) instead of the game's templates.
    bool shapes = false;
    // Monsters cycling through the table's rows that have skills (the dormant flowers aside),
    // using them; templates only.
    bool skills = false;
    // The robot carries every weapon chipset at its top level and grade and three drones; the
    // monsters cannot die, so the crowd stays whole under fire.
    bool weapons = false;
    // The twin flies the shots that run by query in the battle as plain sensor bodies (the
    // benchmark's yardstick: Box2D doing all of it). Off, it mirrors the battle's Box2D exactly.
    bool plain_shots = false;
    // Also measures the crowd's shape after every measured frame (outside the timed part).
    bool shape = false;
};

class CrowdBench {
public:
    explicit CrowdBench(int m_monsters, CrowdOptions m_options = {});
    ~CrowdBench();
    CrowdBench(const CrowdBench&) = delete;
    CrowdBench& operator=(const CrowdBench&) = delete;

    // One 0.02 s battle frame (one physics step), without rendering: prepare_frame, then run_frame.
    void step_frame();
    // The bench's own upkeep before a frame: the robot kept alive and from levelling up, bullets
    // that left the arena put back, the monsters to spawn again counted.
    void prepare_frame();
    // The battle's frame itself: the monsters spawned again at the rim, then one engine frame.
    void run_frame();
    // The same step on the bare twin.
    void step_bare();
    // One of the spawner's two crowd walks once more, outside a frame (for their own benchmark).
    void walk_crowd_late();
    void walk_crowd_physics();
    [[nodiscard]] int live_monsters() const;
    // Monsters the battle has lost (shot by the robot's gun) and spawned again since it began.
    [[nodiscard]] int kills() const { return kills_; }
    [[nodiscard]] int turret_count() const;
    [[nodiscard]] int battle_bodies() const;
    [[nodiscard]] int battle_fixtures() const;
    [[nodiscard]] int battle_contacts() const;
    [[nodiscard]] const BareTwin& bare() const { return *bare_; }
    // Checks each twin step against the battle's (for the tests; it costs the frame a copy of poses).
    void watch_drift();
    // Time the last battle frame spent inside Box2D's step.
    [[nodiscard]] double battle_box2d_seconds() const;
    // Box2D's own profile of the battle's last step.
    [[nodiscard]] const b2Profile& battle_profile() const;
    [[nodiscard]] CrowdShape shape() const;
    // Before a frame: remembers the monsters' broad-phase boxes, for shape() to count the moves.
    void watch_proxies();

private:
    void top_up();

    struct Battle;
    std::unique_ptr<Battle> battle_;
    std::shared_ptr<BareTwin> bare_;  // after the battle: it goes first
    int monsters_ = 0;
    int kills_ = 0;
    int spawned_ = 0;
    int missing_ = 0;  // counted by prepare_frame, spawned by run_frame
    std::unique_ptr<ProxyMoves> proxies_;
};

// One b2World::Step by phase, from Box2D's own profile (microseconds): the narrow phase, the
// contact solver's set-up, velocity and position iterations, the rest of the solve (building the
// islands, integrating) and the broad phase after it.
struct StepPhases {
    double step = 0;
    double collide = 0;
    double solve_init = 0;
    double solve_velocity = 0;
    double solve_position = 0;
    double islands = 0;
    double broadphase = 0;
};

struct CrowdFigures {
    int monsters = 0;
    CrowdOptions options;
    double frame_us = 0;
    double bare_us = 0;
    double box2d_us = 0;  // the battle frame's own Box2D step
    int turrets = 0;      // placed turrets while measured (with weapons)
    int kills = 0;        // monsters shot and spawned again while measured
    int bodies = 0;       // Box2D bodies at the end
    int contacts = 0;     // Box2D contacts at the end (touching or not)
    StepPhases phases;    // the battle's b2World::Step by phase, medians
    CrowdShape shape;     // with CrowdOptions::shape
};

// Medians over m_frames frames after a short warm-up (longer with weapons: they start on their timers).
CrowdFigures measure_crowd(int m_monsters, int m_frames, CrowdOptions m_options = {});
// The benchmark's line: the frame against its own Box2D step and against the bare twin; with
// m_detail also bodies, kills and turrets.
std::string crowd_line(const CrowdFigures& m_figures, bool m_detail = false);

}  // namespace chipstorm
