#pragma once
// How a crowd looks in the physics world: how deep touching monsters sink into each other and
// into the robot, and how far the crowd spreads around it. Solver settings are judged by it (a
// cheaper solver must not pack the crowd visibly tighter).

class b2Fixture;
class b2World;

namespace chipstorm {

struct CrowdShape {
    int monsters = 0;
    int touching = 0;         // touching monster pairs
    double mean_depth = 0;    // mean overlap of touching monster pairs (world units)
    double max_depth = 0;     // deepest overlap of a monster pair
    double robot_depth = 0;   // deepest a monster sinks into the robot's solid circle
    double mean_radius = 0;   // mean distance of the monsters from the robot
    double outer_radius = 0;  // distance within which nine in ten monsters stand
    double proxy_moves = 0;   // monster proxies put back into the broad phase's tree per step
};

// A solid circle whose layer (the engine keeps it in the filter category) is m_layer.
bool solid_circle_on(const b2Fixture& m_fixture, int m_layer);

// Solid circles on the monster and player layers; the robot is the player layer's solid circle.
CrowdShape measure_crowd_shape(const b2World& m_world);

// Shapes over many frames: means of the means, the largest of the largest.
class CrowdShapeTally {
public:
    void add(const CrowdShape& m_shape);
    [[nodiscard]] CrowdShape summary() const;

private:
    CrowdShape sum_;
    int frames_ = 0;
};

}  // namespace chipstorm
