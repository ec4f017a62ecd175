#pragma once
// Physics layers of the battle world, shared by the templates and the queries.

namespace chipstorm {

inline constexpr int layer_player = 8;
inline constexpr int layer_monster = 9;
inline constexpr int layer_pbullet = 10;
inline constexpr int layer_ebullet = 11;
inline constexpr int layer_pickup = 12;
inline constexpr int layer_wall = 13;
inline constexpr int layer_field = 14;        // boxes, event objects, the rocket
inline constexpr int layer_player_area = 15;  // areas only the robot meets (healing fields)

}  // namespace chipstorm
