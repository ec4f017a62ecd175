/*
 * Checks that the list of outermost canvases kept for a scene stays equal to what a walk of the
 * tree would find. One scene is built and then put through a table of changes that switch, move,
 * remove, add and copy canvases; after each change the list is read and its object names are
 * compared with the expected ones. The steps share that scene and build on each other, so their
 * order matters. No app runs here and no frames are stepped, so the list has to be right as soon
 * as a change returns.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/core/scene.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_list.hpp"

namespace {

using engine::Canvas;
using engine::GameObject;

std::vector<std::string> top_level(const engine::Scene& scene) {
    std::vector<const Canvas*> found;
    // The search may give null, which then counts as no canvases and yields an empty result.
    if (const auto* list = engine::CanvasList::find(scene)) list->top_level(found);
    std::vector<std::string> names;
    for (const Canvas* c : found) names.push_back(c->game_object().name());
    return names;
}

// The list must read like a search of the tree: what is on, not inside another canvas, in
// tree order, through every kind of change to the tree.
TEST(CanvasList, FollowsTheTreeThroughEveryChange) {
    engine::Scene scene;
    GameObject& hud = scene.create_object("hud");
    Canvas& hud_canvas = hud.add_component<Canvas>();
    // A plain panel sits between this canvas and the hud, so being inside another canvas has to be
    // judged by all ancestors and not just the parent. It is never expected in the results, not
    // even while the hud's canvas is disabled.
    scene.create_object("inner", &scene.create_object("panel", &hud)).add_component<Canvas>();
    GameObject& world = scene.create_object("world");
    GameObject& bar_a = scene.create_object("bar_a", &world);
    bar_a.add_component<Canvas>();
    GameObject& bar_b = scene.create_object("bar_b", &world);
    bar_b.add_component<Canvas>();
    // Set by a step further down and used by a later one, so the lambdas capture the pointer
    // itself by reference.
    GameObject* late = nullptr;

    struct Step {
        const char* name;
        std::function<void()> change;
        std::vector<std::string> expected;
    };
    const std::vector<Step> steps = {
        {"as built", [] {}, {"hud", "bar_a", "bar_b"}},
        {"a canvas object switched off", [&] { bar_a.set_active(false); }, {"hud", "bar_b"}},
        {"its parent switched off", [&] { world.set_active(false); }, {"hud"}},
        {"both on again",
         [&] {
             // Both calls are needed: bar_a was switched off on its own before its parent was, so
             // turning on the parent alone would bring back only bar_b.
             world.set_active(true);
             bar_a.set_active(true);
         },
         {"hud", "bar_a", "bar_b"}},
        // A switched-off canvas still holds the ones inside it.
        {"a canvas disabled", [&] { hud_canvas.set_enabled(false); }, {"bar_a", "bar_b"}},
        {"enabled again", [&] { hud_canvas.set_enabled(true); }, {"hud", "bar_a", "bar_b"}},
        {"moved inside another canvas", [&] { bar_b.set_parent(&hud); }, {"hud", "bar_a"}},
        {"moved out to the last root", [&] { bar_b.set_parent(nullptr); }, {"hud", "bar_a", "bar_b"}},
        {"moved to the first root", [&] { bar_b.set_sibling_index(0); }, {"bar_b", "hud", "bar_a"}},
        {"one removed", [&] { scene.destroy_immediate(bar_a); }, {"bar_b", "hud"}},
        {"added on an inactive object",
         [&] {
             // The canvas is added when its object is already off, so it must be noted without
             // showing up and then appear once the object is switched on.
             late = &scene.create_object("late", &world);
             late->set_active(false);
             late->add_component<Canvas>();
         },
         {"bar_b", "hud"}},
        {"that object switched on", [&] { late->set_active(true); }, {"bar_b", "hud", "late"}},
        {"a copy of a canvas tree", [&] { scene.instantiate(hud); }, {"bar_b", "hud", "late", "hud"}},
        {"a canvas component removed",
         [&] { scene.destroy_immediate(*bar_b.get_component<Canvas>()); },
         {"hud", "late", "hud"}},
    };
    for (const auto& step : steps) {
        // Adds the step's name to a failure message, as the loop would otherwise report the same
        // line for each step.
        SCOPED_TRACE(step.name);
        step.change();
        EXPECT_EQ(top_level(scene), step.expected);
    }
}

}  // namespace
