// Input state as the frame loop sees it, fed through the headless harness.

#include <gtest/gtest.h>

#include "core_test_util.hpp"
#include "platform/base/random.hpp"
#include "platform/core/scene.hpp"

namespace {

using engine::Key;

TEST(InputAxes, KeysThenStick) {
    struct Case {
        std::vector<Key> held;
        engine::Vec2 stick;
        float horizontal, vertical;
    };
    const Case cases[] = {
        {{}, {}, 0, 0},
        {{Key::d}, {}, 1, 0},
        {{Key::left, Key::w}, {}, -1, 1},
        {{Key::a, Key::d}, {0.5f, 0}, 0.5f, 0},  // opposite keys cancel, the stick answers
        {{Key::down}, {0.3f, 0.9f}, 0.3f, -1},   // a held key wins on its own axis only
        {{}, {3, 4}, 0.6f, 0.8f},                // a long stick vector is cut to length 1
    };
    // A new Input per row keeps held keys from carrying over. In the last row the stick (3, 4) has
    // length 5, which gives 3/5 = 0.6 and 4/5 = 0.8.
    for (const Case& c : cases) {
        engine::Input in;
        for (Key k : c.held) in.press(k);
        in.set_stick(c.stick);
        EXPECT_FLOAT_EQ(in.axis("Horizontal"), c.horizontal);
        EXPECT_FLOAT_EQ(in.axis("Vertical"), c.vertical);
    }
    // A name other than the two axes reads 0 instead of failing.
    EXPECT_EQ(engine::Input().axis("Jump"), 0.0f);
}

// Records what input looked like during its update.
struct InputProbe : engine::Component {
    // One string per update, empty when nothing happened; the order of the checks below fixes the
    // order of the words.
    std::vector<std::string> seen;
    void update() override {
        auto& in = *scene().service<engine::Input>();
        std::string s;
        if (in.key_down(Key::space)) s += "down ";
        if (in.key(Key::space)) s += "held ";
        if (in.key_up(Key::space)) s += "up ";
        if (in.back_down()) s += "back ";
        if (in.pointer().down) s += "tap ";
        if (in.pointer().up) s += "release ";
        seen.push_back(s);
    }
};

// The steps written out here make four frames, yet six entries are expected: press_back() and
// click() run two more between them, so back, press and release each fall into a frame of their
// own.
TEST(Harness, EdgesLastOneFrame) {
    engine::HeadlessApp app(core_test::quiet_options());
    auto& probe = app.scene().create_object("probe").add_component<InputProbe>();
    app.press_key(Key::space);
    app.step_frames(2);
    app.release_key(Key::space);
    app.step_frames(1);
    app.press_back();
    app.click({10, 20});
    app.step_frames(1);
    EXPECT_EQ(probe.seen,
              (std::vector<std::string>{"down held ", "held ", "up ", "back ", "tap ", "release "}));
    // The pointer keeps its last position after the release.
    EXPECT_EQ(app.input().pointer().position, (engine::Vec2{10, 20}));
}

TEST(Harness, ServicesAndSeededRandom) {
    // Each call builds its own app, which seeds the shared generator afresh. Two draws within one
    // app would just be successive numbers of one sequence.
    auto draw = [] {
        engine::HeadlessApp::Options o = core_test::quiet_options();
        o.seed = 42;
        engine::HeadlessApp app(o);
        EXPECT_EQ(app.scene().service<engine::SaveStore>(), &app.save_store());
        EXPECT_EQ(app.scene().service<engine::Resources>(), &app.resources());
        EXPECT_TRUE(app.save_store().save("k", "v"));
        return engine::random().range(0, 1000000);
    };
    EXPECT_EQ(draw(), draw()) << "same seed, same draws";
}

TEST(Harness, StepSecondsCountsRealTime) {
    engine::HeadlessApp app(core_test::quiet_options());
    // With game time standing still, ten frames of 0.1 s must still make up the one second;
    // counting scaled time would never get there.
    app.time().set_time_scale(0.0f);
    app.step_seconds(1.0f, 0.1f);
    EXPECT_EQ(app.time().frame_count(), 10u);
    EXPECT_EQ(app.time().time(), 0.0);
}

}  // namespace
