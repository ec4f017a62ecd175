/*
 * Folds the canvas groups on an object and its ancestors into one state.
 */
#include "platform/ui/canvas_group.hpp"

#include "platform/core/game_object.hpp"

namespace engine {

GroupState GroupState::then(const CanvasGroup* group) const {
    if (!group || !group->enabled()) return *this;
    return {alpha * group->alpha(), interactable && group->interactable(),
            blocks_raycasts && group->blocks_raycasts()};
}

GroupState group_state(const GameObject& object) {
    // Starts fully open and walks upwards; two nested groups of alpha 0.5 give 0.25, whatever the
    // order.
    GroupState s;
    for (const GameObject* o = &object; o; o = o->parent())
        for (const CanvasGroup* g : o->get_components<CanvasGroup>()) s = s.then(g);
    return s;
}

}  // namespace engine
