/*
 * Builds the showcase prefab in a headless app and checks that its button can be clicked and that
 * its texts fit. Set-up registers the components, gives the scene its screen size, text measurer
 * and UI input, then instantiates the prefab and steps one frame before a test looks at it.
 */
#include <gtest/gtest.h>

#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/sdl/font_measurer.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/text.hpp"
#include "platform/ui/ui_harness.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace engine {
namespace {

// The start-up screen as the game builds it, on the real fonts, in the default window.
class ShowcasePrefab : public testing::Test {
protected:
    void SetUp() override {
        register_engine_components(registry);
        app.input().set_screen_size({540.0f, 960.0f});
        app.scene().set_service<TextMeasurer>(std::make_shared<FontMeasurer>(fonts));
        ui_input_system(app.scene());
        PrefabLibrary prefabs(registry, Resources(Resources::default_root()));
        PrefabResult made = prefabs.instantiate(app.scene(), "showcase");
        ASSERT_TRUE(made) << made.error().text();
        root = made.object();
        app.step_frames(1);
    }

    // The registry and fonts are declared before the app, so they are destroyed after it.
    ComponentRegistry registry;
    FontLibrary fonts;
    HeadlessApp app;
    GameObject* root = nullptr;
};

TEST_F(ShowcasePrefab, ButtonTakesTheClick) {
    int clicks = 0;
    // This path starts below the root, while the one given to click starts with the root's own
    // name.
    root->find("canvas/button")->get_component<Button>()->on_click().add_listener([&] { ++clicks; });
    const UiResult result = click(app, "showcase/canvas/button");
    EXPECT_TRUE(result) << result.reason;
    EXPECT_EQ(clicks, 1);
}

TEST_F(ShowcasePrefab, EveryTextFitsItsRect) {
    // Without the fonts the measured sizes would say nothing about the real screen.
    if (!fonts.ok()) GTEST_SKIP() << fonts.error();
    for (const Text* text : root->get_components_in_children<Text>()) {
        const GameObject& object = text->game_object();
        SCOPED_TRACE(object.name());
        const Rect box = object.get_component<RectTransform>()->layout_rect();
        const TextLayout& layout = text->layout();
        // Half a unit is allowed for rounding. The scale below must be exactly 1, so text that
        // fits only by being scaled fails as well.
        EXPECT_LE(layout.width, box.size().x + 0.5f);
        EXPECT_LE(layout.height, box.size().y + 0.5f);
        EXPECT_EQ(layout.scale, 1.0f);
    }
}

}  // namespace
}  // namespace engine
