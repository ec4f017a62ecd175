#pragma once
// A headless app with a 540x960 screen (half the 1080x1920 reference, so one
// canvas unit is half a pixel) and builders for widgets placed by their centre.

#include <gtest/gtest.h>

#include <string>

#include "core_test_util.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input_system.hpp"

namespace ui_test {

inline void expect_rect(const engine::Rect& actual, const engine::Rect& expected, const std::string& label) {
    EXPECT_NEAR(actual.min.x, expected.min.x, 1e-3f) << label;
    EXPECT_NEAR(actual.min.y, expected.min.y, 1e-3f) << label;
    EXPECT_NEAR(actual.max.x, expected.max.x, 1e-3f) << label;
    EXPECT_NEAR(actual.max.y, expected.max.y, 1e-3f) << label;
}

struct UiScene {
    engine::HeadlessApp app{core_test::quiet_options()};
    engine::UiInputSystem& ui;
    engine::GameObject& root;

    UiScene() : ui(engine::ui_input_system(app.scene())), root(canvas("ui")) {
        app.input().set_screen_size({540.0f, 960.0f});
    }

    engine::GameObject& canvas(const std::string& name, int sort_order = 0) {
        auto& o = app.scene().create_object(name);
        o.add_component<engine::Canvas>().set_sort_order(sort_order);
        o.add_component<engine::RectTransform>();
        return o;
    }
    // A fixed-size rect centred on a point of its parent (measured from the parent's bottom-left).
    engine::GameObject& widget(engine::GameObject& parent, const std::string& name, engine::Vec2 center,
                               engine::Vec2 size) {
        auto& o = app.scene().create_object(name, &parent);
        o.add_component<engine::RectTransform>().place({0, 0}, {0.5f, 0.5f}, center, size);
        return o;
    }
    engine::GameObject& image(engine::GameObject& parent, const std::string& name, engine::Vec2 center,
                              engine::Vec2 size) {
        auto& o = widget(parent, name, center, size);
        o.add_component<engine::Image>();
        return o;
    }
    // An image button that counts its clicks.
    engine::Button& button(engine::GameObject& parent, const std::string& name, engine::Vec2 center,
                           engine::Vec2 size, int& clicks) {
        auto& o = image(parent, name, center, size);
        auto& b = o.add_component<engine::Button>();
        b.on_click().add_listener([&clicks] { ++clicks; });
        return b;
    }
    // Canvas units of the main canvas to screen pixels.
    engine::Vec2 screen(engine::Vec2 canvas_point) const {
        return root.get_component<engine::Canvas>()->canvas_to_screen(canvas_point);
    }
    void tap(engine::Vec2 canvas_point) {
        app.pointer_down(screen(canvas_point));
        app.step_frames(1);
        app.pointer_up(screen(canvas_point));
        app.step_frames(1);
    }
};

}  // namespace ui_test
