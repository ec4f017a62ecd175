/*
 * Tests an on-screen stick from the finger's touch to the direction that movement code reads. Pad
 * builds a zone with a background and a knob and wires them to a Joystick; touches go in as canvas
 * points, one frame is stepped, and the direction, stick position and knob offset are read back.
 * Further tests check that letting go reaches a reading component within the same frame, and how
 * the stick ranks against keys and a gamepad.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/ui_harness.hpp"
#include "ui_test_util.hpp"

namespace {

using engine::Joystick;
using engine::RectTransform;
using engine::Vec2;

// Records what movement code would read in its update.
class Probe : public engine::ComponentOf<Probe> {
public:
    // Keeps a plain pointer, so the joystick must outlive the probe.
    explicit Probe(const Joystick& j) : joystick_(&j) {}
    void update() override { seen.push_back(joystick_->direction()); }
    std::vector<Vec2> seen;

private:
    const Joystick* joystick_;
};

// The zone is the lower half of the screen; the background (240 wide, range 120)
// rests at the zone's centre (540, 480).
struct Pad : ui_test::UiScene {
    engine::GameObject& zone = widget(root, "pad", {540, 480}, {1080, 960});
    engine::GameObject& bg = image(zone, "bg", {540, 480}, {240, 240});
    engine::GameObject& knob = image(bg, "knob", {120, 120}, {100, 100});
    // Members are initialised in declaration order, so this has to stay below zone, bg and knob,
    // which make_joystick() uses.
    Joystick& joystick = make_joystick();

    Joystick& make_joystick() {
        auto& j = zone.add_component<Joystick>();
        // Anchoring the knob at the background's centre makes its anchored position equal its
        // offset from that centre, which is what knob_offset() relies on.
        knob.get_component<RectTransform>()->place({0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100});
        j.set_background(bg.get_component<RectTransform>()->handle_as<RectTransform>());
        j.set_handle(knob.get_component<RectTransform>()->handle_as<RectTransform>());
        // Half the background's width of 240, so a full deflection puts the knob's centre on the
        // rim.
        j.set_handle_range(120);
        return j;
    }
    Vec2 bg_center() const { return bg.get_component<RectTransform>()->rect().center(); }
    Vec2 knob_offset() const { return knob.get_component<RectTransform>()->anchored_position(); }
    // Reads the group without a null check, so the background must have a CanvasGroup by the time
    // this is called.
    float drawn_alpha() const { return bg.get_component<engine::CanvasGroup>()->alpha(); }
    void touch(Vec2 at) {
        // touch() and move() share pointer id 3, so the move belongs to the finger that pressed.
        app.input().pointer_down(screen(at), 3);
        app.step_frames(1);
    }
    void move(Vec2 to) {
        app.input().pointer_move(screen(to), 3);
        app.step_frames(1);
    }
};

void expect_vec(Vec2 actual, Vec2 expected, const char* what, const char* label) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what << " / " << label;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what << " / " << label;
}

TEST(UiJoystick, ModesPlaceFollowAndClamp) {
    struct Case {
        const char* label;
        // 2 is a fixed stick, 1 a floating one that appears at the touch, and 0 a floating one
        // that stays undrawn.
        int pad_type;
        bool button_under_touch;
        Vec2 touch;
        bool taken;
        Vec2 center;  // where the stick is measured from (and drawn)
        Vec2 drag;    // finger offset from the touch point
        Vec2 output;
        float alpha;
    };
    // Output is the finger's offset from the centre divided by the range of 120, limited to length
    // 1. A drag of (60, 60) gives (0.5, 0.5), and one of 600 downwards is cut to (0, -1). A drag
    // of 3 would give 0.025, which falls in the dead zone and reads zero.
    const Case cases[] = {
        {"fixed, touch on the stick", 2, false, {570, 480}, true, {540, 480}, {300, 0}, {1, 0}, 0.77f},
        {"fixed, touch elsewhere in the zone", 2, false, {200, 200}, false, {540, 480}, {}, {}, 0.77f},
        {"floating appears under the finger",
         1,
         false,
         {200, 300},
         true,
         {200, 300},
         {60, 60},
         {0.5f, 0.5f},
         0.77f},
        {"floating stays put when dragged far",
         1,
         false,
         {200, 300},
         true,
         {200, 300},
         {0, -600},
         {0, -1},
         0.77f},
        {"invisible floating draws at opacity 0",
         0,
         false,
         {800, 700},
         true,
         {800, 700},
         {-60, 0},
         {-0.5f, 0},
         0.0f},
        {"floating, touch above the zone", 1, false, {540, 1500}, false, {540, 480}, {}, {}, 0.77f},
        {"floating, touch on a button in the zone", 1, true, {200, 300}, false, {540, 480}, {}, {}, 0.77f},
        {"dead zone reads zero", 1, false, {200, 300}, true, {200, 300}, {3, 0}, {0, 0}, 0.77f},
    };
    for (const Case& c : cases) {
        Pad s;
        s.joystick.set_pad_type(c.pad_type);
        s.joystick.set_opacity(0.77f);
        int clicks = 0;
        // Added to the root after the pad, so it lies above the zone and takes the touch first.
        if (c.button_under_touch) s.button(s.root, "skill", {200, 300}, {100, 100}, clicks);
        EXPECT_EQ(s.joystick.shown(), c.pad_type == 2) << c.label;

        s.touch(c.touch);
        EXPECT_EQ(s.joystick.touched(), c.taken) << c.label;
        // Rows whose touch is refused stop here; their centre, drag and output columns are not
        // checked.
        if (!c.taken) continue;
        EXPECT_TRUE(s.joystick.shown()) << c.label;
        EXPECT_FLOAT_EQ(s.drawn_alpha(), c.alpha) << c.label;
        s.move(c.touch + c.drag);
        expect_vec(s.joystick.direction(), c.output, "output", c.label);
        expect_vec(s.bg_center(), c.center, "stick centre", c.label);
        // Measured from the stick's centre, not from the touch. The first row touches 30 right of
        // the centre and drags 300 more, so 330 is cut to 120. The dead zone does not hold the
        // knob back: it still moves by 3.
        Vec2 rim = c.touch + c.drag - c.center;
        if (rim.length() > 120) rim = rim.normalized() * 120;
        expect_vec(s.knob_offset(), rim, "handle follows the finger to the rim", c.label);
    }
}

TEST(UiJoystick, ReleaseZeroesInTheSameFrame) {
    for (int pad_type : {0, 1, 2}) {
        Pad s;
        s.joystick.set_pad_type(pad_type);
        auto& probe = s.app.scene().create_object("probe").add_component<Probe>(s.joystick);
        // (0.6, -0.8) has length 1, so it comes through the limit unchanged.
        ASSERT_TRUE(engine::drag_joystick(s.app, {0.6f, -0.8f})) << pad_type;
        expect_vec(probe.seen.back(), {0.6f, -0.8f}, "dragged", "harness");

        engine::release_joystick(s.app);
        // Takes the newest sample, so this passes only if a frame runs during the release and the
        // stick is zeroed before the probe updates in it.
        expect_vec(probe.seen.back(), {0, 0}, "read in the release frame", "harness");
        EXPECT_FALSE(s.joystick.touched());
        expect_vec(s.knob_offset(), {0, 0}, "handle recentred", "harness");
        EXPECT_EQ(s.joystick.shown(), pad_type == 2) << "floating sticks hide again";
        expect_vec(s.bg_center(), {540, 480}, "back home", "harness");
    }
}

TEST(UiJoystick, MovementPrefersTheTouchedStickOverKeys) {
    Pad s;
    auto& in = s.app.input();
    EXPECT_EQ(engine::movement_input(&s.joystick, in), Vec2(0, 0));

    s.app.press_key(engine::Key::d);
    s.app.press_key(engine::Key::up);
    s.app.step_frames(1);
    Vec2 keys = engine::movement_input(&s.joystick, in);
    // Two keys at right angles would add up to a length of about 1.41 without normalising.
    EXPECT_NEAR(keys.length(), 1.0f, 1e-4f) << "diagonal keys stay on the unit circle";
    EXPECT_GT(keys.x, 0.0f);
    EXPECT_GT(keys.y, 0.0f);

    // Both keys are still held here, so an exact (-1, 0) shows that the stick replaces the keys
    // and is not added to them.
    ASSERT_TRUE(engine::drag_joystick(s.app, {-1, 0}));
    EXPECT_EQ(engine::movement_input(&s.joystick, in), Vec2(-1, 0));
    engine::release_joystick(s.app);
    // The keys are let go first so that they cannot hide the gamepad value set next.
    s.app.release_key(engine::Key::d);
    s.app.release_key(engine::Key::up);
    s.app.set_joystick({0, -0.5f});
    s.app.step_frames(1);
    EXPECT_EQ(engine::movement_input(&s.joystick, in), Vec2(0, -0.5f)) << "gamepad stick without keys";
}

}  // namespace
