// The frame clock: fixed-step accumulation from scaled time, the per-frame cap,
// and what delta_time reads in each phase.

#include <gtest/gtest.h>

#include <vector>

#include "core_test_util.hpp"
#include "platform/core/scene.hpp"

namespace {

struct StepCase {
    const char* name;
    // Applied to every frame of the case before the fixed steps are counted.
    float time_scale;
    std::vector<float> frames;  // real seconds per frame
    std::vector<int> steps;     // fixed steps expected in each frame
};

// Makes GoogleTest print the case name in failure messages.
void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class FixedSteps : public ::testing::TestWithParam<StepCase> {};

TEST_P(FixedSteps, AccumulateScaledTimeWithACap) {
    const StepCase& c = GetParam();
    engine::Time t;
    t.set_time_scale(c.time_scale);
    std::vector<int> got;
    for (float f : c.frames) {
        // Each frame first adds its time and then takes the steps due. What is left over stays in
        // the clock for the next frame, so one clock must serve the whole case.
        t.begin_frame(f);
        got.push_back(t.take_fixed_steps());
    }
    EXPECT_EQ(got, c.steps);
}

// Steps are 0.02 s long. At sixty frames a second the first 0.0167 s are too short, the second
// frame reaches 0.0333 and yields one step, and 0.0133 carries over. The cap applies after
// scaling: 0.08 s at double speed is 0.16, cut to 0.1, hence five steps.
INSTANTIATE_TEST_SUITE_P(
    Cases, FixedSteps,
    ::testing::Values(StepCase{"sixty_fps",
                               1.0f,
                               {1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f, 1 / 60.f},
                               {0, 1, 1, 1, 1, 1}},
                      StepCase{"exact", 1.0f, {0.02f, 0.02f, 0.04f}, {1, 1, 2}},
                      StepCase{"hitch_capped", 1.0f, {1.0f, 0.02f}, {5, 1}},
                      StepCase{"frozen", 0.0f, {0.1f, 0.1f}, {0, 0}},
                      StepCase{"double_speed_capped", 2.0f, {0.04f, 0.08f}, {4, 5}},
                      StepCase{"half_speed", 0.5f, {0.02f, 0.02f, 0.02f, 0.02f}, {0, 1, 0, 1}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Clock, ScaledAndUnscaledTimeDiverge) {
    engine::Time t;
    t.set_time_scale(0.0f);
    t.begin_frame(0.5f);
    EXPECT_EQ(t.delta_time(), 0.0f);
    EXPECT_FLOAT_EQ(t.unscaled_delta_time(), 0.5f);
    t.set_time_scale(1.0f);
    t.begin_frame(0.5f);
    EXPECT_FLOAT_EQ(t.delta_time(), 0.1f) << "capped at maximum_delta_time";
    // The first frame was frozen and the second capped, so scaled time is 0.1, while unscaled time
    // has counted both halves in full.
    EXPECT_NEAR(t.time(), 0.1, 1e-6);
    EXPECT_NEAR(t.unscaled_time(), 1.0, 1e-6);
    EXPECT_EQ(t.frame_count(), 2u);
    // Negative scales are clamped to zero, so time cannot run backwards.
    t.set_time_scale(-3.0f);
    EXPECT_EQ(t.time_scale(), 0.0f);
}

// Notes the delta each hook sees.
struct DeltaProbe : engine::Component {
    std::vector<float> fixed, frame;
    // Starts as true so that the false expected at the end can only come from an update that
    // really ran.
    bool in_fixed_during_update = true;
    void fixed_update() override { fixed.push_back(time().delta_time()); }
    void update() override {
        frame.push_back(time().delta_time());
        in_fixed_during_update = time().in_fixed_step();
    }
};

TEST(Clock, FixedUpdateReadsTheFixedDelta) {
    engine::HeadlessApp app(core_test::quiet_options());
    auto& p = app.scene().create_object("p").add_component<DeltaProbe>();
    app.time().set_time_scale(0.5f);
    app.step_frames(1, 0.08f);  // 0.04 scaled: two fixed steps
    // The same call reads 0.02 in each fixed step but 0.04 in update, because delta_time depends
    // on the phase it is read in.
    EXPECT_EQ(p.fixed, (std::vector<float>{0.02f, 0.02f}));
    ASSERT_EQ(p.frame.size(), 1u);
    EXPECT_FLOAT_EQ(p.frame[0], 0.04f);
    EXPECT_FALSE(p.in_fixed_during_update);
}

}  // namespace
