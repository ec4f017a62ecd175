#pragma once
// How one box result is drawn on the reveal panel and in the grid.

#include <string>
#include <vector>

#include "platform/render/color.hpp"

namespace chipstorm {

// Sprite names the scene gives: box and lid per kind, item frames, item icons by id.
struct GachaSprites {
    std::string chipset_box;
    std::string chipset_lid;
    std::string drone_box;
    std::string drone_lid;
    std::string chipset_frame;
    std::string drone_frame;
    std::vector<std::string> chipset_icons;
    std::vector<std::string> drone_icons;
};

struct GachaItemLook {
    bool drone = false;
    int size_class = 0;
    std::string copies;  // "X 3"
    std::string name;
    std::string description;
    std::string frame;
    std::string icon;
    float icon_size = 100.0f;
    std::string box;
    std::string lid;
    engine::Color color = engine::Color::white();
};

}  // namespace chipstorm
