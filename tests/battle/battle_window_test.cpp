// The battle as the desktop window runs it (--play-chapter): the rendered
// game's templates with the sound manager, floating numbers, the on-screen
// stick in each mode and the pause on focus loss, through the harness's input.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "battle/battle_components.hpp"
#include "battle/battle_scenario.hpp"
#include "combat/enemy_monster_registry.hpp"
#include "combat/player1.hpp"
#include "combat/player1_registry.hpp"
#include "data/data_manager.hpp"
#include "platform/audio/audio_backend_headless.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/harness.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/prefab/prefab_library.hpp"
#include "platform/render/combat_text.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/ui_input_system.hpp"
#include "platform/ui/ui_raycast.hpp"
#include "presentation/presentation_components.hpp"

namespace chipstorm {
namespace {

// Runs a whole chapter without a window and checks what a player would hear, see and steer. The
// component registry is built once and shared, and it lets the prefab library make the battle's
// templates. The fixture then ties app, audio, prefabs and data together, and start() builds the
// battle on them. After that the tests feed keys or pointers to the app, step frames, and read
// results from the play manager, the stick, the recorded audio events or the floating texts. The
// battle pointer is null before start(), so the accessors that go through it need that call first.
const engine::ComponentRegistry& window_registry() {
    static const engine::ComponentRegistry registry = [] {
        engine::ComponentRegistry r;
        engine::register_engine_components(r);
        register_enemy_components(r);
        register_player1_components(r);
        register_battle_components(r);
        register_presentation_components(r);
        return r;
    }();
    return registry;
}

engine::HeadlessApp::Options seeded() {
    engine::HeadlessApp::Options o;
    o.seed = 3;
    return o;
}

// Each test gets its own app, data and battle, so a setting changed in one, such as statusOn, does
// not reach the next.
class BattleWindow : public ::testing::Test {
protected:
    engine::HeadlessApp app{seeded()};
    // Installed before start() builds the battle, so clips started while the chapter loads are
    // recorded too.
    engine::HeadlessAudioBackend& audio = engine::install_headless_audio(app.scene());
    engine::PrefabLibrary prefabs{window_registry(), engine::Resources(engine::Resources::default_root())};
    DataManager dm{engine::Resources(engine::Resources::default_root()), engine::make_memory_store()};
    // Declared last and so destroyed first: the battle is built on the app's scene, the data
    // manager and the prefab library, which have to outlive it.
    std::unique_ptr<BattleScenario> battle;

    void start(int m_pad_type = 1) {
        engine::ui_input_system(app.scene());
        app.input().set_screen_size({540, 960});
        dm.LoadStaticData();
        // Set after the static data is loaded and before the battle is built, so the battle's
        // stick comes up in the mode the test asks for.
        dm.myPlayerData.pad_type = m_pad_type;
        BattleScenarioOptions options;
        options.prefabs = &prefabs;
        battle = std::make_unique<BattleScenario>(app.scene(), dm, options);
        battle->start_chapter(0);
        ASSERT_TRUE(pm().variableJoystick) << "the battle brings its stick";
        app.step_frames(1);
    }

    PlayManager& pm() { return battle->play_manager(); }
    engine::Vec3 robot_pos() { return pm()._player1->transform().position(); }
    engine::Joystick& stick() { return *pm().variableJoystick; }

    // Every clip the battle started, on any source.
    [[nodiscard]] std::set<std::string> clips_played() const {
        // A set drops repeats: it tells whether a clip was started, not how often.
        std::set<std::string> clips;
        for (const auto& e : audio.events())
            if (e.kind == engine::AudioEvent::Kind::one_shot || e.kind == engine::AudioEvent::Kind::play)
                clips.insert(e.clip);
        return clips;
    }

    // Steps up to m_seconds; the styles of the floating texts seen on the way.
    std::set<std::string> watch_texts(float m_seconds) {
        std::set<std::string> styles;
        // The texts are looked at after every single frame, because one that appears and fades
        // between two looks would be missed.
        for (float t = 0; t < m_seconds; t += engine::HeadlessApp::default_frame) {
            app.step_frames(1);
            const auto* texts = app.scene().system<engine::CombatText>();
            // Without a text system there is nothing to collect yet, but the loop keeps stepping
            // since one may appear later.
            if (!texts) continue;
            for (const auto& text : texts->texts()) styles.insert(texts->style_of(text).name);
        }
        return styles;
    }

    // Screen pixels of a canvas point of the stick's canvas.
    engine::Vec2 on_screen(engine::Vec2 m_canvas_point) {
        // Pointer input is given in screen pixels while rects are in canvas units, so a point must
        // be converted before it is pressed.
        const auto* canvas = stick().game_object().get_component<engine::RectTransform>()->canvas();
        return canvas->canvas_to_screen(m_canvas_point);
    }

    [[nodiscard]] float stick_alpha() {
        const auto* bg = stick().background().get();
        const auto* group = bg ? bg->game_object().get_component<engine::CanvasGroup>() : nullptr;
        // With no background or no group on it, nothing dims the stick, which counts as fully
        // opaque.
        return group ? group->alpha() : 1.0f;
    }
};

TEST_F(BattleWindow, TheBattlePlaysItsSoundsAndMusic) {
    start();
    app.press_key(engine::Key::d);  // walking makes footsteps
    // Called only to run the battle for 20 seconds with the key held; the styles it returns are
    // not needed here.
    watch_texts(20.0f);
    app.release_key(engine::Key::d);
    const auto clips = clips_played();
    // The track name is the prefix plus the chapter's index from the data: an index of 2 would
    // give "field_2".
    const std::string track = "field_" + std::to_string(dm.gameInform->chapter_bgm_index[0]);
    // The gun on channel 1, the footsteps of the step effect, the chapter's track on the music source.
    for (const std::string& clip : {std::string("basic_gun"), std::string("bernard_footstep"), track})
        EXPECT_TRUE(clips.contains(clip)) << clip;
    // The steps go through the sound manager's channel, which the sound switch mutes.
    for (const auto& e : audio.events())
        if (e.clip == "bernard_footstep") EXPECT_TRUE(e.source.ends_with("SoundManager/au_fx2")) << e.source;
}

TEST_F(BattleWindow, HitsShowFloatingNumbersUnlessSwitchedOff) {
    start();
    const auto styles = watch_texts(20.0f);
    // Either style will do, since a hit may show as a plain or a critical one.
    EXPECT_TRUE(styles.contains("enemy-damage") || styles.contains("critical-enemy"));

    dm.myPlayerData.statusOn = false;
    // Texts still floating from the first watch would otherwise be counted in the second.
    app.scene().system<engine::CombatText>()->clear();
    EXPECT_TRUE(watch_texts(5.0f).empty());
}

struct PadCase {
    const char* name;
    int pad_type;
    int pointer;  // 0 is the mouse, others fingers
    // Expected both before the press and after the release; during the drag the stick counts as
    // shown in every mode.
    bool shown_untouched;
    // For pad type 0 this is 0: the stick reports itself shown while dragged, yet is drawn fully
    // transparent.
    float alpha;  // while shown
};

// GoogleTest finds this by its name and prints the case's name in messages instead of its raw
// bytes.
void PrintTo(const PadCase& m_case, std::ostream* m_os) {
    *m_os << m_case.name;
}

class PadModes : public BattleWindow, public testing::WithParamInterface<PadCase> {};

TEST_P(PadModes, ADragMovesTheRobot) {
    const PadCase& c = GetParam();
    start(c.pad_type);
    EXPECT_EQ(stick().pad_type(), c.pad_type);
    EXPECT_EQ(stick().shown(), c.shown_untouched);

    // A fixed stick is taken on its base; a floating one anywhere in the lower screen.
    const engine::Vec2 from =
        c.pad_type == 2 ? on_screen(stick().background()->rect().center()) : engine::Vec2{270, 760};
    const engine::Vec3 before = robot_pos();
    app.input().pointer_down(from, c.pointer);
    // The press gets a frame of its own, so the stick takes its start point before the pointer
    // moves 120 pixels to the right.
    app.step_frames(1);
    app.input().pointer_move(from + engine::Vec2{120, 0}, c.pointer);
    app.step_seconds(1.0f);
    EXPECT_TRUE(stick().shown());
    EXPECT_FLOAT_EQ(stick_alpha(), c.alpha);
    EXPECT_GT(robot_pos().x - before.x, 1.5f) << "moved right";
    EXPECT_NEAR(robot_pos().y, before.y, 0.3f);

    app.input().pointer_up(from + engine::Vec2{120, 0}, c.pointer);
    // Two frames let the release take effect before the resting position is read.
    app.step_frames(2);
    const engine::Vec3 released = robot_pos();
    app.step_seconds(0.5f);
    EXPECT_NEAR(robot_pos().x, released.x, 0.05f) << "stops on release";
    EXPECT_EQ(stick().shown(), c.shown_untouched);
}

// Three pad modes, each driven by the mouse (0) and by a finger (4); the lambda turns the case
// name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Modes, PadModes,
                         testing::Values(PadCase{"floating_invisible_mouse", 0, 0, false, 0.0f},
                                         PadCase{"floating_invisible_touch", 0, 4, false, 0.0f},
                                         PadCase{"floating_mouse", 1, 0, false, 0.77f},
                                         PadCase{"floating_touch", 1, 4, false, 0.77f},
                                         PadCase{"fixed_mouse", 2, 0, true, 0.77f},
                                         PadCase{"fixed_touch", 2, 4, true, 0.77f}),
                         [](const auto& m_info) { return std::string(m_info.param.name); });

TEST_F(BattleWindow, AFixedStickStaysUnderThePausePanel) {
    start(2);
    pm().showPausePanel();
    app.step_frames(2);
    // Canvases draw in this order too (bottom last): the panel's canvas above the stick's.
    const auto order = engine::canvases_top_first(app.scene());
    const auto canvas_of = [&](const engine::GameObject& m_obj) {
        return std::find(order.begin(), order.end(), m_obj.get_component<engine::RectTransform>()->canvas());
    };
    ASSERT_NE(canvas_of(*pm().pausePanel.get()), order.end());
    // A canvas that is not listed gives end(), which lies behind every entry, so the comparison
    // below would pass without proving anything.
    ASSERT_NE(canvas_of(stick().game_object()), order.end());
    EXPECT_LT(canvas_of(*pm().pausePanel.get()), canvas_of(stick().game_object()));
}

// The place of every object of the scene in the UI's drawing walk (depth first, later on top).
std::vector<const engine::GameObject*> drawing_walk(const engine::Scene& m_scene) {
    std::vector<const engine::GameObject*> out;
    // A lambda cannot name itself, so it is handed itself as an argument; the written return type
    // is needed because the recursive call comes before one could be deduced.
    const auto walk = [&](const auto& m_self, const engine::GameObject& m_obj) -> void {
        // A parent is added before its children: a root A with children B and D, where B holds C,
        // gives A, B, C, D.
        out.push_back(&m_obj);
        for (std::size_t i = 0; i < m_obj.child_count(); ++i) m_self(m_self, m_obj.child(i));
    };
    for (const engine::GameObject* root : m_scene.roots()) walk(walk, *root);
    return out;
}

TEST_F(BattleWindow, EdgeIndicatorsDrawUnderThePanelsThatShadeTheHud) {
    start();
    const auto order = engine::canvases_top_first(app.scene());
    const auto walk = drawing_walk(app.scene());
    const auto canvas_rank = [&](const engine::GameObject& m_obj) {
        return std::find(order.begin(), order.end(), m_obj.get_component<engine::RectTransform>()->canvas());
    };
    const auto walk_rank = [&](const engine::GameObject& m_obj) {
        return std::find(walk.begin(), walk.end(), &m_obj);
    };
    // Two panels against two indicators make four pairs, each checked on its own.
    for (ObjHandle panel : {pm().pausePanel, pm().levelupSelectPanel}) {
        for (ObjHandle indicator : {pm().indicator_obj, pm().indicator_box_obj}) {
            ASSERT_TRUE(panel && indicator);
            const auto panel_canvas = canvas_rank(*panel.get());
            const auto indicator_canvas = canvas_rank(*indicator.get());
            ASSERT_NE(panel_canvas, order.end()) << panel->name();
            ASSERT_NE(indicator_canvas, order.end()) << indicator->name();
            // A canvas drawn later (nearer the front of the list) is on top; inside one, the walk decides.
            EXPECT_LE(panel_canvas, indicator_canvas) << indicator->name() << " vs " << panel->name();
            // Places in the walk only decide between objects on the same canvas; across canvases
            // the order of the list has settled it already.
            if (panel_canvas == indicator_canvas)
                EXPECT_LT(walk_rank(*indicator.get()), walk_rank(*panel.get()))
                    << indicator->name() << " vs " << panel->name();
        }
    }
    // At the screen's edge a pointer meets the bars and the pause button: it passes under them.
    const engine::GameObject& hud = *pm().indicator_obj->parent();
    for (std::size_t i = 0; i < hud.child_count(); ++i) {
        const engine::GameObject& part = hud.child(i);
        // The indicators are children of the same parent, and neither can be expected to come
        // before itself.
        if (&part == pm().indicator_obj.get() || &part == pm().indicator_box_obj.get()) continue;
        for (ObjHandle indicator : {pm().indicator_obj, pm().indicator_box_obj})
            EXPECT_LT(walk_rank(*indicator.get()), walk_rank(part))
                << indicator->name() << " vs " << part.name();
    }
}

TEST_F(BattleWindow, ARubysPickUpRingGoesAgain) {
    start();
    const engine::Vec3 at = robot_pos();
    // Both rubies are dropped right on the robot, so they are picked up without any walking.
    pm().spawn_ruby_obj(at);
    pm().spawn_ruby2_obj(at);
    const auto rings_shown = [&] {
        int shown = 0;
        for (ObjHandle pool : {pm().ruby_up_ptr, pm().ruby2_up_ptr})
            for (std::size_t i = 0; i < pool->child_count(); ++i)
                shown += pool->child(i).active_self() ? 1 : 0;
        return shown;
    };
    app.step_seconds(0.2f);
    // One ring from each of the two pools.
    EXPECT_EQ(rings_shown(), 2) << "each pick-up shows its ring";
    app.step_seconds(2.0f);
    EXPECT_EQ(rings_shown(), 0) << "no ring stays on the field after its pick-up";
}

TEST_F(BattleWindow, FocusLossStopsTheBattleUntilTheBackKey) {
    start();
    app.step_seconds(2.0f);
    app.pause_app();
    app.step_frames(1);
    EXPECT_TRUE(pm().pause_flag);
    EXPECT_EQ(app.time().time_scale(), 0.0f);
    // Taken after the pause has set the time scale to 0, so any later growth would be battle time
    // leaking through.
    const double battle_time = app.time().time();
    app.resume_app();
    app.step_seconds(3.0f);
    // Exact equality is meant: at scale 0 each frame adds nothing, so there is no rounding to
    // allow for. Resuming the app alone must not restart the battle.
    EXPECT_EQ(app.time().time(), battle_time) << "no battle time passes while paused";

    app.press_back();
    // Checked without stepping a frame: the back key has to act within the call itself.
    EXPECT_FALSE(pm().pause_flag);
    EXPECT_EQ(app.time().time_scale(), 1.0f);
    app.press_back();
    EXPECT_TRUE(pm().pause_flag) << "the back key pauses too";
}

}  // namespace
}  // namespace chipstorm
