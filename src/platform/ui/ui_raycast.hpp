#pragma once
// Which widget is on top at a screen point. Canvases are tried from the highest
// sort order down (equal orders: the later one in the tree first); inside a
// canvas later siblings lie above earlier ones and children above their parent.
// A hit is an active object whose rect holds the point and that has an enabled
// raycast-target Graphic or an InputBlocker. Subtrees under a canvas group with
// blocks_raycasts off or alpha 0 are skipped, and a scroll view's rect clips
// what can be hit inside it. World canvases take part only when they receive
// the pointer.

#include <vector>

#include "platform/core/math.hpp"

namespace engine {

class Canvas;
class GameObject;
class Scene;

// Active root canvases (those with no canvas above them), topmost first.
std::vector<Canvas*> canvases_top_first(const Scene& scene);

// The topmost hit object, or nullptr when the point is over no UI.
GameObject* raycast_ui(const Scene& scene, Vec2 screen);

}  // namespace engine
