#pragma once
// Opacity and input switch for a whole subtree: alpha multiplies down through
// nested groups, interactable and blocks_raycasts are and-ed. A subtree whose
// alpha comes to 0 counts as hidden: it neither draws nor takes the pointer, so
// a faded-out panel never eats clicks.

#include "platform/core/component_of.hpp"
#include "platform/core/math.hpp"

namespace engine {

class GameObject;

class CanvasGroup : public ComponentOf<CanvasGroup> {
public:
    [[nodiscard]] float alpha() const { return alpha_; }
    void set_alpha(float a) { alpha_ = clamp01(a); }
    [[nodiscard]] bool interactable() const { return interactable_; }
    void set_interactable(bool on) { interactable_ = on; }
    [[nodiscard]] bool blocks_raycasts() const { return blocks_raycasts_; }
    void set_blocks_raycasts(bool on) { blocks_raycasts_ = on; }

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocks_raycasts_ = true;
};

// What the groups on an object and its ancestors add up to. Disabled groups do not count.
struct GroupState {
    float alpha = 1.0f;
    bool interactable = true;
    bool blocks_raycasts = true;

    // This state followed by one more group further down.
    [[nodiscard]] GroupState then(const CanvasGroup* group) const;
};

GroupState group_state(const GameObject& object);

}  // namespace engine
