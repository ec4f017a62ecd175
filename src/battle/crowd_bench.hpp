#pragma once
// The crowd benchmark's scenario: n monsters chasing the robot and n/2 bullets
// in flight, stepped as the full battle frame, next to a bare Box2D world with
// the same bodies and settings. Shared by chipstorm-cli bench crowd and bench/.

#include <memory>
#include <string>

namespace chipstorm {

class CrowdBench {
public:
    explicit CrowdBench(int m_monsters);
    ~CrowdBench();
    CrowdBench(const CrowdBench&) = delete;
    CrowdBench& operator=(const CrowdBench&) = delete;

    // One 0.02 s battle frame (one physics step), without rendering.
    void step_frame();
    // One step of the bare world.
    void step_bare();
    [[nodiscard]] int live_monsters() const;

private:
    struct Battle;
    struct Bare;
    std::unique_ptr<Battle> battle_;
    std::unique_ptr<Bare> bare_;
};

struct CrowdFigures {
    int monsters = 0;
    double frame_us = 0;
    double bare_us = 0;
};

// Medians over m_frames frames after a short warm-up.
CrowdFigures measure_crowd(int m_monsters, int m_frames);
std::string crowd_line(const CrowdFigures& m_figures);

}  // namespace chipstorm
