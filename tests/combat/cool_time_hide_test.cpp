#include <gtest/gtest.h>

#include "combat/cool_time_hide.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/core/time.hpp"

namespace {

// A pooled impact shown again must play for its full time, and a paused battle keeps it.
TEST(CoolTimeHide, HidesAfterItsTimeFromEachShowingAndWaitsOutAPause) {
    engine::HeadlessApp app;
    auto& impact = app.scene().create_object("impact");
    impact.add_component<chipstorm::CoolTimeHide>().targetCooltime = 0.3f;
    app.step_seconds(0.2f);
    EXPECT_TRUE(impact.active_self());
    app.step_seconds(0.15f);
    EXPECT_FALSE(impact.active_self());

    impact.set_active(true);  // taken from its pool again
    app.step_seconds(0.2f);
    EXPECT_TRUE(impact.active_self()) << "the clock starts anew with each showing";
    app.time().set_time_scale(0.0f);
    app.step_seconds(1.0f);
    EXPECT_TRUE(impact.active_self());
    app.time().set_time_scale(1.0f);
    app.step_seconds(0.15f);
    EXPECT_FALSE(impact.active_self());
}

}  // namespace
