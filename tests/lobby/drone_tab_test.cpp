// The drone tab in the real lobby: reached from the bottom bar, locked until its
// chapter is open, placing a drone, upgrading and enforcing it, a save that fails,
// bad record entries, and a run from the home tab that flies the placed drone.

#include "battle/play_manager.hpp"
#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/chipset_tab_scene.hpp"
#include "platform/base/log.hpp"

namespace chipstorm::lobby_test {
namespace {

// Drives the drone tab through taps and compares what the screen shows with the record in memory
// and with what a reload gives back. A test seeds its record through start_with or start_open
// before open_tab, because the page is drawn from that record. In a loadout's slots -1 is empty,
// -2 is locked, and 0 or more is a drone id. The ready_N buttons are positions in the sorted ready
// list, not ids, so a new sort, grade or placement can put another drone behind the same button.
const std::string drone_page = "Canvas/mainPanel/pages/page_drones/";
const std::string drone_detail_root = "Canvas/canvasTr/drone_inform_panel";
const std::string drone_detail = drone_detail_root + "/frame/";
const std::string drone_picker_root = "Canvas/canvasTr/drone_place_panel";
const std::string drone_picker = drone_picker_root + "/page/";

class DroneTab : public ProgressionScene {
protected:
    // A returning player past chapter index 3, with m_edit applied.
    template <class Edit>
    void start_open(Edit m_edit) {
        // The chapters are opened before m_edit runs, so a test's own edit has the last word and
        // may close one again.
        start_with([&](PlayerData& r) {
            for (int c = 0; c < 4; ++c) r.chapter_opened[static_cast<std::size_t>(c)] = 9;
            m_edit(r);
        });
    }
    // Returns nothing because ASSERT_TRUE can only be used in a void function.
    void open_tab() { ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_drones")); }
    std::vector<int> ready_ids() {
        std::vector<int> ids;
        for (const auto& d : lobby->main_ready_drones) ids.push_back(d.drone_id);
        return ids;
    }
    // The reference points into m_record. With a temporary such as reloaded() it is good only
    // within the same expression, so keep the record in a variable when the slots are needed for
    // longer.
    const std::vector<int>& slots(const PlayerData& m_record, int m_loadout) {
        return m_record.placed_drones[static_cast<std::size_t>(m_loadout)].drones;
    }
};

TEST_F(DroneTab, TheTabIsLockedUntilItsChapterOpens) {
    // Grade 0 already counts as owning the drone, which is why it is listed at the end of this
    // test. The chapters are left as a new record has them.
    start_with([](PlayerData& r) { r.drone_grade[0] = 0; });
    open_tab();
    ASSERT_TRUE(shown("Canvas/mainPanel/pages/page_drones"));
    EXPECT_TRUE(shown(drone_page + "lock_overlay"));
    EXPECT_EQ(text(drone_page + "lock_overlay/text"), texts().ui2_script[101]);
    EXPECT_FALSE(tap(drone_page + "ready_scroll/content/ready_0")) << "the overlay takes the touch";
    EXPECT_FALSE(shown(drone_detail_root));

    // Written straight into the live record, so nothing redraws by itself; going to the home tab
    // and back makes the page look at the chapter again. Index 3 is the one that unlocks it.
    record().chapter_opened[3] = 9;
    ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_home"));
    open_tab();
    EXPECT_FALSE(shown(drone_page + "lock_overlay"));
    EXPECT_TRUE(shown(drone_page + "slot_frame/slot_0/empty_marker"));
    EXPECT_TRUE(shown(drone_page + "slot_frame/slot_2/face/lock_marker"));
    EXPECT_FALSE(shown(drone_page + "slot_frame/slot_0/face/body"));
    EXPECT_EQ(ready_ids(), std::vector<int>{0});
}

TEST_F(DroneTab, PlaceUpgradeAndEnforceThenTheRunFliesTheDrone) {
    // Reads the number of copies the first upgrade takes from the game's table, so the check
    // further down follows the table if it is rebalanced.
    const auto need = [&] { return lobby->dM->gameInform->drone_upgrade_cnt[0]; };
    start_open([](PlayerData& r) {
        r.drone_grade[0] = 0;
        r.drone_cnt[0] = 5;
        r.drone_grade[4] = 1;
        r.datachip = 1000;
    });
    open_tab();
    EXPECT_EQ(ready_ids(), (std::vector<int>{4, 0})) << "grade first";
    // The list is {4, 0}, so position 1 is drone 0.
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_1"));
    ASSERT_TRUE(shown(drone_detail_root));
    EXPECT_EQ(text(drone_detail + "name"), texts().drone_name[0]);
    EXPECT_EQ(text(drone_detail + "grade"), texts().ui_script[90]);
    EXPECT_EQ(text(drone_detail + "content"), texts().drone_content[0]);
    EXPECT_EQ(text(drone_detail + "type"), "Damage: 12\nAttack speed: Normal");
    EXPECT_EQ(text(drone_detail + "enforce_btn/price/price_text"), "450");
    EXPECT_TRUE(shown(drone_detail + "upgrade_btn"));

    ASSERT_TRUE(tap(drone_detail + "place_btn"));
    EXPECT_FALSE(shown(drone_detail_root));
    ASSERT_TRUE(shown(drone_picker_root));
    EXPECT_TRUE(shown(drone_picker + "slot_0/caption"));
    EXPECT_TRUE(shown(drone_picker + "slot_1/caption"));
    EXPECT_FALSE(shown(drone_picker + "slot_2")) << "the locked slot is not offered";
    ASSERT_TRUE(tap(drone_picker + "slot_1"));
    EXPECT_FALSE(shown(drone_picker_root));
    // Slot 1 was picked, so loadout 0 goes from {-1, -1, -2} to {-1, 0, -2}: the first slot stays
    // empty and the third stays locked.
    EXPECT_EQ(slots(record(), 0), (std::vector<int>{-1, 0, -2}));
    // A placed drone leaves the ready list, so from here it can only be reached through its slot.
    EXPECT_EQ(ready_ids(), std::vector<int>{4});
    EXPECT_EQ(record().change_drone_cnt, 1);
    // The placement is in the store already, without the test asking for a save.
    EXPECT_EQ(slots(reloaded(), 0), (std::vector<int>{-1, 0, -2}));

    // From its slot: no place button; upgrade with duplicates, enforce with datachips.
    ASSERT_TRUE(tap(drone_page + "slot_frame/slot_1"));
    EXPECT_FALSE(shown(drone_detail + "place_btn"));
    ASSERT_TRUE(tap(drone_detail + "upgrade_btn"));
    EXPECT_EQ(record().drone_grade[0], 1);
    EXPECT_EQ(record().drone_cnt[0], 5 - need());
    // Grade names follow one another in ui_script: entry 90 for grade 0, entry 91 for grade 1.
    EXPECT_EQ(text(drone_detail + "grade"), texts().ui_script[91]);
    EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::DRONE_UPGRADE_CNT], 1);
    ASSERT_TRUE(tap(drone_detail + "enforce_btn"));
    EXPECT_EQ(record().drone_plus[0], 1);
    // 1000 datachips less the price of 450 shown on the button.
    EXPECT_EQ(record().datachip, 550);
    EXPECT_EQ(text("Canvas/mainPanel/top_bar/datachip/amount"), "550");
    // The label counts from one while drone_plus counts from zero, so a drone_plus of 1 reads as
    // level 2.
    EXPECT_EQ(text(drone_page + "slot_frame/slot_1/face/body/level_text"), "LV.02");
    // 15 at grade 1, a tenth of grade 0's 12 for the level, then grade 1's +10%.
    EXPECT_EQ(text(drone_detail + "type"), "Damage: 17.82\nAttack speed: Normal");
    const PlayerData saved = reloaded();
    EXPECT_EQ(saved.drone_grade[0], 1);
    EXPECT_EQ(saved.drone_plus[0], 1);
    EXPECT_EQ(saved.datachip, 550);

    // Refused: not enough copies for the next grade.
    ASSERT_TRUE(tap(drone_detail + "upgrade_btn"));
    EXPECT_EQ(alert(), texts().ui_script[87]);
    EXPECT_EQ(record().drone_grade[0], 1);
    ASSERT_TRUE(tap("Canvas/popupTr/alert_panel/frame/ok_btn"));
    ASSERT_TRUE(tap(drone_detail + "close_btn"));

    // The run from the home tab flies the placed drone and no other.
    ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_home"));
    ASSERT_TRUE(tap("Canvas/mainPanel/pages/page_home/play_btn"));
    PlayManager& play = *lobby->pM;
    // The run needs some frames before the player exists. The loop stops as soon as it does, and
    // the limit of 240 turns a run that never starts into a failure instead of a hang.
    for (int f = 0; f < 240 && !play.player1_obj.get(); ++f) app.step_frames(1);
    ASSERT_NE(play.player1_obj.get(), nullptr);
    app.step_frames(30);
    // Children of drone_ptr are indexed by drone id, not by slot: drone 0 sits in slot 1 but is
    // child 0.
    EXPECT_TRUE(play.drone_ptr->child(0).active_self()) << "the gun drone flies";
    EXPECT_FALSE(play.drone_ptr->child(4).active_self()) << "a drone left in the ready list stays home";
}

TEST_F(DroneTab, ThePickersCancelButtonLeavesThePagesButtonsAndTitlesClear) {
    start_open([](PlayerData& r) {
        r.drone_grade[2] = 0;
        r.drone_cnt[2] = 1;
    });
    open_tab();
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(drone_detail + "place_btn"));
    ASSERT_TRUE(shown(drone_picker + "cancel_btn"));
    // covered_by returns the page's elements lying under the button, and one failure is added for
    // each, so a single run names them all.
    for (const auto& hit : covered_by(drone_picker + "cancel_btn", "Canvas/mainPanel/pages/page_drones"))
        ADD_FAILURE() << "Cancel lies on " << hit;
}

TEST_F(DroneTab, LoadoutAndSortAreKeptAndTheThirdSlotOpensWithVip) {
    start_open([](PlayerData& r) {
        r.drone_grade[2] = 0;
        r.drone_cnt[2] = 1;
        r.drone_grade[5] = 0;
        r.drone_cnt[5] = 4;
        r.vip_flag = true;
        // Makes the third slot empty instead of locked in all loadouts, so the check on loadout 0
        // below expects three times -1.
        for (auto& l : r.placed_drones) l.drones[2] = -1;
    });
    open_tab();
    ASSERT_TRUE(tap(drone_page + "tabs/tab_2"));
    // The third loadout is recorded as 12, while its slots are at index 2 of placed_drones.
    EXPECT_EQ(record().current_placed_drone, 12);
    ASSERT_TRUE(tap(drone_page + "sorts/sort_1"));
    // Both drones are at grade 0, so grade cannot decide the order. Drone 5 comes first and is
    // therefore ready_0 in the next tap.
    EXPECT_EQ(ready_ids(), (std::vector<int>{5, 2}));
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(drone_detail + "place_btn"));
    ASSERT_TRUE(tap(drone_picker + "slot_2"));
    EXPECT_EQ(slots(record(), 2), (std::vector<int>{-1, -1, 5}));
    // The placement went to the chosen loadout alone.
    EXPECT_EQ(slots(record(), 0), (std::vector<int>{-1, -1, -1}));
    const PlayerData saved = reloaded();
    EXPECT_EQ(saved.current_placed_drone, 12);
    EXPECT_EQ(saved.current_ready_drone_sort, 1);
    EXPECT_EQ(slots(saved, 2)[2], 5);
}

TEST_F(DroneTab, FailedSaveUndoesTheChangeAndSaysSo) {
    start_open([](PlayerData& r) {
        r.drone_grade[0] = 0;
        r.drone_cnt[0] = 3;
        r.datachip = 5000;
    });
    open_tab();
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_0"));
    // A copy, not a reference: the live record is changed and rolled back below, and a reference
    // would compare it with itself.
    const PlayerData before = record();
    const auto stored_before = stored();
    failing->fail_saves = true;
    // Each press changes the record, the save fails, the change is undone and told.
    const struct {
        std::string press;
        const char* what;
    } presses[] = {
        {drone_detail + "upgrade_btn", "an upgrade"},
        {drone_detail + "enforce_btn", "an enforcement"},
        {drone_detail + "place_btn", "the drone_picker's first opening"},
        {drone_picker + "slot_0", "a placement"},
    };
    for (const auto& p : presses) {
        SCOPED_TRACE(p.what);
        ASSERT_TRUE(tap(p.press));
        EXPECT_EQ(alert(), texts().ui2_obj[MurvaneManager::save_failed_entry]);
        const PlayerData& now = record();
        EXPECT_EQ(now.drone_grade, before.drone_grade);
        EXPECT_EQ(now.drone_cnt, before.drone_cnt);
        EXPECT_EQ(now.drone_plus, before.drone_plus);
        EXPECT_EQ(now.datachip, before.datachip);
        EXPECT_EQ(now.change_drone_cnt, 0);
        EXPECT_EQ(slots(now, 0), slots(before, 0));
        // The label must return to the old amount along with the record, or the player would see
        // datachips spent that are still there.
        EXPECT_EQ(text("Canvas/mainPanel/top_bar/datachip/amount"), "5,000");
        // Closes the alert so that the next round's alert can only come from its own press.
        ASSERT_TRUE(tap("Canvas/popupTr/alert_panel/frame/ok_btn"));
    }
    EXPECT_EQ(stored(), stored_before);
}

TEST_F(DroneTab, BadEntriesAreLeftOutOnScreenKeptInTheRecordAndLoggedOnce) {
    // Starts before the lobby does, so a line logged while the record loads is counted too.
    engine::LogCapture log;
    start_open([](PlayerData& r) {
        r.drone_grade[40] = 2;  // the table has 11 drones
        r.drone_grade[3] = 9;   // it has grades 0 to 4
        r.drone_grade[7] = 1;
        r.drone_cnt[7] = -4;
        r.placed_drones[0].drones = {40, 3, -2};
    });
    open_tab();
    lobby->refresh_drone_panel();  // a second redraw logs nothing new
    EXPECT_TRUE(shown(drone_page + "slot_frame/slot_0/empty_marker"));
    EXPECT_TRUE(shown(drone_page + "slot_frame/slot_1/empty_marker"));
    // The tap lands on the slot, but its bad id opens no detail panel.
    ASSERT_TRUE(tap(drone_page + "slot_frame/slot_0"));
    EXPECT_FALSE(shown(drone_detail_root));
    EXPECT_EQ(ready_ids(), std::vector<int>{7});
    // The count of -4 is drawn as 0, while the record keeps -4, as the end of the test checks.
    EXPECT_EQ(text(drone_page + "ready_scroll/content/ready_0/face/body/gauge/count"), "0/5");
    int logged = 0;
    for (const auto& line : log.lines())
        if (line.text.find("drone tab leaves out") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 5);  // ids 40 and 3, count 7, slots 0 and 1, once each

    // The bad slot takes a good drone; the rest of the record stays as it was.
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(drone_detail + "place_btn"));
    ASSERT_TRUE(tap(drone_picker + "slot_0"));
    const PlayerData saved = reloaded();
    // Only slot 0 changed. Drone 3 stays in slot 1 although its grade is out of range, because
    // saving a good change must not clean up entries the tab cannot read.
    EXPECT_EQ(saved.placed_drones[0].drones, (std::vector<int>{7, 3, -2}));
    EXPECT_EQ(saved.drone_grade[40], 2);
    EXPECT_EQ(saved.drone_grade[3], 9);
    EXPECT_EQ(saved.drone_cnt[7], -4);
}

TEST_F(DroneTab, BackClosesThePickerThenTheDetail) {
    start_open([](PlayerData& r) { r.drone_grade[1] = 0; });
    open_tab();
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(drone_detail + "place_btn"));
    EXPECT_FALSE(shown(drone_page + "title")) << "the picker's title takes its place";
    // The detail panel closed when the picker opened, so one press leads back to the page and the
    // drone has to be tapped again to see its details.
    app.press_back();
    EXPECT_FALSE(shown(drone_picker_root));
    EXPECT_TRUE(shown(drone_page + "title"));
    ASSERT_TRUE(tap(drone_page + "ready_scroll/content/ready_0"));
    EXPECT_EQ(text(drone_detail + "type"), "Drops: Medikit\nEvery 12s");
    app.press_back();
    EXPECT_FALSE(shown(drone_detail_root));
    // The detail panel used up the press, so it did not go on to open the quit question.
    EXPECT_FALSE(shown("Canvas/popupTr/quit_panel"));
}

}  // namespace
}  // namespace chipstorm::lobby_test
