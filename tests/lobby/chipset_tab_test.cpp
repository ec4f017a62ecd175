// The chipset tab in the real lobby: placing into each loadout, upgrading with
// duplicates, enforcing with datachips, a save that fails, and a record whose
// chipset entries the tables do not know.

#include <functional>

#include "data/identifiers.hpp"
#include "data/text_format.hpp"
#include "lobby/chipset_tab_scene.hpp"

namespace chipstorm::lobby_test {
namespace {

// These paths start below the scene's root, which tap() puts in front, and end in a slash so that
// a widget's name can be appended.
const std::string chipsets_page = "Canvas/mainPanel/pages/page_chipsets/";
const std::string detail = "Canvas/canvasTr/chipset_inform_panel/frame/";
const std::string picker = "Canvas/canvasTr/chipset_place_panel/page/";

class ChipsetTab : public ProgressionScene {
protected:
    void open_tab() { ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_chipsets")); }
    std::vector<int> ready_ids() {
        // Keeps the order of the lobby's list, so comparisons check the sorting as well as the
        // content.
        std::vector<int> ids;
        for (const auto& c : lobby->main_ready_chipsets) ids.push_back(c.chipset_id);
        return ids;
    }
    // Closes what the last case left open.
    void next_case() {
        // Hides the panels directly instead of tapping their buttons, so it works whether the last
        // case ended in a success or an alert.
        lobby->hide_chipset_detail();
        set_shown(lobby->alertPanel, false);
    }
    // Returns a reference into m_record. A temporary from reloaded() lives until the end of the
    // EXPECT_EQ comparison it is used in, but the result must not be kept longer than that.
    const std::vector<int>& slots(const PlayerData& m_record, int m_loadout) {
        return m_record.placed_chipsets[static_cast<std::size_t>(m_loadout)].chipsets;
    }
};

struct PlaceCase {
    int loadout;
    int ready_index;  // position in the new record's ready list 4, 5, 7, 8, 9
    int slot;
    int placed;
    // The chipset the new record holds in that slot, expected back in the ready list after the
    // swap.
    int replaced;
};

TEST_F(ChipsetTab, PlacingSwapsIntoTheChosenLoadoutOnly) {
    start_with([](PlayerData&) {});
    open_tab();
    EXPECT_EQ(ready_ids(), (std::vector<int>{4, 5, 7, 8, 9}));
    // The second row reads: in loadout 1, ready position 2 is chipset 7, and it goes into slot 4,
    // which held 6. The positions stay valid from case to case because each case uses a loadout
    // that no earlier swap has touched.
    const PlaceCase cases[] = {{0, 0, 0, 4, 0}, {1, 2, 4, 7, 6}, {2, 4, 2, 9, 2}};
    for (const auto& c : cases) {
        SCOPED_TRACE("loadout " + std::to_string(c.loadout));
        // A copy, not a reference, so the other loadouts can be compared with their state before
        // the swap.
        const PlayerData before = record();
        ASSERT_TRUE(tap(chipsets_page + "tabs/tab_" + std::to_string(c.loadout)));
        EXPECT_EQ(record().current_placed_chipset, c.loadout);
        // The tab must be chosen first, because the ready list belongs to the shown loadout.
        ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_" + std::to_string(c.ready_index)));
        ASSERT_TRUE(shown("Canvas/canvasTr/chipset_inform_panel"));
        EXPECT_EQ(text(detail + "name"), texts().chipset_name[static_cast<std::size_t>(c.placed)]);
        ASSERT_TRUE(tap(detail + "place_btn"));
        EXPECT_FALSE(shown("Canvas/canvasTr/chipset_inform_panel"));
        ASSERT_TRUE(shown("Canvas/canvasTr/chipset_place_panel"));
        EXPECT_TRUE(shown(picker + "slot_0/caption"));
        EXPECT_FALSE(shown(picker + "slot_5/caption"));
        EXPECT_FALSE(tap(picker + "slot_5"));  // a locked slot takes nothing
        ASSERT_TRUE(tap(picker + "slot_" + std::to_string(c.slot)));
        EXPECT_FALSE(shown("Canvas/canvasTr/chipset_place_panel"));

        EXPECT_EQ(slots(record(), c.loadout)[static_cast<std::size_t>(c.slot)], c.placed);
        for (int other = 0; other < 3; ++other)
            if (other != c.loadout) {
                EXPECT_EQ(slots(record(), other), slots(before, other));
            }
        const auto ready = ready_ids();
        EXPECT_NE(std::find(ready.begin(), ready.end(), c.replaced), ready.end())
            << "the replaced one is back";
        EXPECT_EQ(std::find(ready.begin(), ready.end(), c.placed), ready.end());
        // Reads the store again, which shows that the swap was saved and not just made in memory.
        EXPECT_EQ(slots(reloaded(), c.loadout), slots(record(), c.loadout));
    }
    // Three swaps in three loadouts leave this at 1, not 3.
    EXPECT_EQ(record().change_chipset_cnt, 1);
    // The last tab tapped was loadout 2, and the selection is saved too.
    EXPECT_EQ(reloaded().current_placed_chipset, 2);
}

TEST_F(ChipsetTab, LockedSlotOpensNothingAndPlacedOneHidesThePlaceButton) {
    start_with([](PlayerData&) {});
    open_tab();
    EXPECT_TRUE(shown(chipsets_page + "slot_frame/slot_7/face/lock_marker"));
    // The tap itself succeeds here, unlike on the picker's locked slot, where the click is
    // refused; what must not happen is the detail opening.
    ASSERT_TRUE(tap(chipsets_page + "slot_frame/slot_7"));
    EXPECT_FALSE(shown("Canvas/canvasTr/chipset_inform_panel"));
    ASSERT_TRUE(tap(chipsets_page + "slot_frame/slot_1"));
    EXPECT_TRUE(shown("Canvas/canvasTr/chipset_inform_panel"));
    // Chipset 1 already sits in this loadout, so there is nothing to place.
    EXPECT_FALSE(shown(detail + "place_btn"));
    EXPECT_EQ(text(detail + "name"), texts().chipset_name[1]);
    app.press_back();
    EXPECT_FALSE(shown("Canvas/canvasTr/chipset_inform_panel"));
}

// The state of chipset 4 before the tap, the state wanted after it, and the alert. A refused
// upgrade wants the same three numbers back.
struct UpgradeCase {
    const char* name;
    int grade, copies, germanium;
    int want_grade, want_copies, want_germanium;
    int alert;  // ui_script entry, -1 for none
};

TEST_F(ChipsetTab, UpgradeSpendsExactlyTheDuplicatesItNeeds) {
    // At grade 0 the step takes 3 copies, so 7 leave 4. Grade 1 with 4 copies is one short of 5.
    // At grade 3 the step takes 12 copies and 10 germanium, so both fall to 0; with 9 germanium
    // neither is touched.
    const UpgradeCase cases[] = {
        {"the surplus stays", 0, 7, 0, 1, 4, 0, -1},
        {"one copy short", 1, 4, 20, 1, 4, 20, 87},
        {"grade 3 with exactly ten germanium", 3, 12, 10, 4, 0, 0, -1},
        {"grade 3 one germanium short", 3, 12, 9, 3, 12, 9, 70},
    };
    start_with([](PlayerData&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next_case();
        record().chipset_grade[4] = c.grade;
        record().chipset_cnt[4] = c.copies;
        record().germanium = c.germanium;
        // Set back for each case, so that the count afterwards is exactly 1 for an upgrade and 0
        // for a refusal.
        record().achieve_current_cnt[ACHIEVE_ID::CHIPSET_UPGRADE_CNT] = 0;
        // Saves the case's starting values, so that the reload below finds them even when the
        // upgrade is refused and writes nothing new.
        lobby->dM->savePlayerData();
        open_tab();
        ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
        // The tap goes by list position but the case edits entry 4, so this guards against a
        // change in the list's order.
        ASSERT_EQ(lobby->current_detail_chipset, 4);
        ASSERT_TRUE(tap(detail + "upgrade_btn"));
        EXPECT_EQ(record().chipset_grade[4], c.want_grade);
        EXPECT_EQ(record().chipset_cnt[4], c.want_copies);
        EXPECT_EQ(record().germanium, c.want_germanium);
        const bool done = c.alert < 0;
        EXPECT_EQ(shown("Canvas/popupTr/alert_panel"), !done);
        if (!done) {
            EXPECT_EQ(alert(), texts().ui_script[static_cast<std::size_t>(c.alert)]);
        }
        EXPECT_EQ(record().achieve_current_cnt[ACHIEVE_ID::CHIPSET_UPGRADE_CNT], done ? 1 : 0);
        const PlayerData saved = reloaded();
        EXPECT_EQ(saved.chipset_grade[4], c.want_grade);
        EXPECT_EQ(saved.chipset_cnt[4], c.want_copies);
        if (done) {
            // The grade names start at entry 90, so a chipset raised to grade 4 shows entry 94.
            EXPECT_EQ(text(detail + "grade"), texts().ui_script[static_cast<std::size_t>(90 + c.want_grade)]);
        }
    }
}

TEST_F(ChipsetTab, HighestGradeHidesTheUpgradeAndShowsOnlyTheCount) {
    start_with([](PlayerData& r) {
        r.chipset_grade[4] = 4;
        r.chipset_cnt[4] = 6;
    });
    open_tab();
    // Below the highest grade the gauge reads like "0/3"; at grade 4 there is no next step to
    // count towards, so the owned copies stand alone.
    EXPECT_EQ(text(chipsets_page + "ready_scroll/content/ready_0/face/body/gauge/count"), "6");
    ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
    EXPECT_FALSE(shown(detail + "upgrade_btn"));
    // Called directly because the button is hidden: the method has to refuse the highest grade by
    // itself, without relying on the screen.
    lobby->upgrade_chipset();
    EXPECT_EQ(record().chipset_grade[4], 4);
    EXPECT_EQ(record().chipset_cnt[4], 6);
}

struct EnforceCase {
    const char* name;
    long datachips;
    int plus;
    long want_datachips;
    int want_plus;
    const char* alert;  // "" for none; else "ui_script 2" or "drone_name 51"
};

TEST_F(ChipsetTab, EnforceRefusesWithoutSpendingAndPaysThePriceOfItsLevel) {
    // The first step costs 300, so 299 is refused and nothing is spent. The step from 6 to 7 costs
    // 770, leaving 230 of 1000. At 7 the case brings 100000 datachips, so the refusal can come
    // from the limit alone.
    const EnforceCase cases[] = {
        {"exactly the price", 300, 0, 0, 1, ""},
        {"one datachip short", 299, 0, 299, 0, "ui_script 2"},
        {"the last step at the grade's limit", 1000, 6, 230, 7, ""},
        {"past the limit", 100000, 7, 100000, 7, "drone_name 51"},
    };
    start_with([](PlayerData&) {});
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        next_case();
        record().datachip = c.datachips;
        record().chipset_plus[4] = c.plus;
        lobby->dM->savePlayerData();
        lobby->refresh_datachip(false);
        open_tab();
        ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
        // The price is looked up by the current plus level, also at 7 where the step is refused,
        // so the table needs an entry for that level as well.
        EXPECT_EQ(text(detail + "enforce_btn/price/price_text"),
                  format_n0(lobby->dM->gameInform->chipset_plus_prices[static_cast<std::size_t>(c.plus)]));
        ASSERT_TRUE(tap(detail + "enforce_btn"));
        EXPECT_EQ(record().datachip, c.want_datachips);
        EXPECT_EQ(record().chipset_plus[4], c.want_plus);
        // Turns the case's key into the text on screen. An unknown key ends up as "" and would
        // mean that no alert is wanted, so a new alert needs its own branch here.
        const std::string want_alert = std::string(c.alert) == "ui_script 2"     ? texts().ui_script[2]
                                       : std::string(c.alert) == "drone_name 51" ? texts().drone_name[51]
                                                                                 : "";
        EXPECT_EQ(shown("Canvas/popupTr/alert_panel"), !want_alert.empty());
        if (!want_alert.empty()) {
            EXPECT_EQ(alert(), want_alert);
        }
        EXPECT_EQ(reloaded().chipset_plus[4], c.want_plus);
        EXPECT_EQ(reloaded().datachip, c.want_datachips);
        if (want_alert.empty()) {
            // The shown level is one more than the stored plus: plus 1 reads "LV.02" and plus 7
            // reads "LV.08".
            EXPECT_EQ(text(chipsets_page + "ready_scroll/content/ready_0/face/body/level_text"),
                      "LV." + two_digits(c.want_plus + 1));
        }
    }
}

TEST_F(ChipsetTab, FailedSaveUndoesTheChangeAndSaysSo) {
    // Three copies pay for the step from grade 0 and 5000 datachips cover the first enforcement,
    // so the failing save is the one thing that can stop either change.
    start_with([](PlayerData& r) {
        r.chipset_cnt[4] = 3;
        r.datachip = 5000;
    });
    open_tab();
    // Taken after the tab is open and before saves start to fail, so it is the exact content that
    // must still be there at the end.
    const auto stored_before = stored();
    failing->fail_saves = true;
    ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(detail + "upgrade_btn"));
    const std::string failed = texts().ui2_obj[MurvaneManager::save_failed_entry];
    EXPECT_EQ(alert(), failed);
    EXPECT_EQ(record().chipset_grade[4], 0);
    EXPECT_EQ(record().chipset_cnt[4], 3);
    ASSERT_TRUE(tap("Canvas/popupTr/alert_panel/frame/ok_btn"));
    ASSERT_TRUE(tap(detail + "enforce_btn"));
    EXPECT_EQ(alert(), failed);
    EXPECT_EQ(record().datachip, 5000);
    EXPECT_EQ(record().chipset_plus[4], 0);
    // The top bar has to go back as well, not just the record behind it.
    EXPECT_EQ(text("Canvas/mainPanel/top_bar/datachip/amount"), "5,000");
    EXPECT_EQ(stored(), stored_before);
}

TEST_F(ChipsetTab, BadEntriesAreLeftOutOnScreenKeptInTheRecordAndLoggedOnce) {
    // Created before the game starts, so messages written during loading are counted too.
    engine::LogCapture log;
    start_with([](PlayerData& r) {
        r.chipset_grade[40] = 2;  // the tables have 32 chipsets
        r.chipset_cnt[5] = -4;
        // Slot 2 repeats chipset 0 and slot 3 names an id the tables do not have; the other open
        // slots are good.
        r.placed_chipsets[0].chipsets = {0, 1, 0, 77, 6, -1, -1, -1, -1, -1};
    });
    open_tab();
    // Leaving the tab and opening it again makes the count below meaningful: a message written at
    // each opening would be counted twice.
    ASSERT_TRUE(tap("Canvas/mainPanel/bottom_bar/tab_home"));
    open_tab();
    EXPECT_TRUE(shown(chipsets_page + "slot_frame/slot_2/face/lock_marker"));
    EXPECT_TRUE(shown(chipsets_page + "slot_frame/slot_3/face/lock_marker"));
    ASSERT_TRUE(tap(chipsets_page + "slot_frame/slot_3"));
    EXPECT_FALSE(shown("Canvas/canvasTr/chipset_inform_panel"));
    // Chipsets 2 and 3 are free because this loadout no longer holds them. Entry 40 is missing,
    // while 5 stays in the list despite its bad count.
    EXPECT_EQ(ready_ids(), (std::vector<int>{2, 3, 4, 5, 7, 8, 9}));
    // Position 3 is chipset 5, whose stored count of -4 is shown as 0.
    EXPECT_EQ(text(chipsets_page + "ready_scroll/content/ready_3/face/body/gauge/count"), "0/3");
    int logged = 0;
    for (const auto& line : log.lines())
        if (line.text.find("chipset tab leaves out") != std::string::npos) ++logged;
    EXPECT_EQ(logged, 4);  // grade 40, count 5, slots 2 and 3, once each

    // A good change saves the record with the bad entries as they were.
    ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_2"));
    ASSERT_TRUE(tap(detail + "place_btn"));
    EXPECT_FALSE(tap(picker + "slot_2"));  // the second place of chipset 0 is not replaced either
    ASSERT_TRUE(tap(picker + "slot_4"));
    const PlayerData saved = reloaded();
    // Slot 4 changed from 6 to 4; the repeated 0 and the unknown 77 are written back untouched.
    EXPECT_EQ(saved.placed_chipsets[0].chipsets, (std::vector<int>{0, 1, 0, 77, 4, -1, -1, -1, -1, -1}));
    EXPECT_EQ(saved.chipset_cnt[5], -4);
    EXPECT_EQ(saved.chipset_grade[40], 2);
}

// The digits depend on what is open: on the page 3 picks loadout 2, while in the picker 2 picks
// slot 1, both counted from zero. Enter on the detail does the work of its place button.
TEST_F(ChipsetTab, KeysPickTheLoadoutPlaceAndClose) {
    start_with([](PlayerData&) {});
    open_tab();
    app.tap_key(engine::Key::digit3);
    EXPECT_EQ(record().current_placed_chipset, 2);
    ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_1"));  // chipset 5
    app.tap_key(engine::Key::enter);
    ASSERT_TRUE(shown("Canvas/canvasTr/chipset_place_panel"));
    app.tap_key(engine::Key::digit2);
    EXPECT_EQ(slots(record(), 2)[1], 5);
    EXPECT_FALSE(shown("Canvas/canvasTr/chipset_place_panel"));
    ASSERT_TRUE(tap(chipsets_page + "slot_frame/slot_1"));
    app.press_back();
    EXPECT_FALSE(shown("Canvas/canvasTr/chipset_inform_panel"));
}

TEST_F(ChipsetTab, ThePickersTitleStandsAloneAndThePageTitleComesBackHoweverItCloses) {
    start_with([](PlayerData&) {});
    open_tab();
    // Cancel, a placed chipset, the back key.
    const std::vector<std::function<void()>> closings = {[&] { ASSERT_TRUE(tap(picker + "cancel_btn")); },
                                                         [&] { ASSERT_TRUE(tap(picker + "slot_0")); },
                                                         [&] { app.press_back(); }};
    // The second way really places a chipset, so ready_0 is a different one in the third round.
    // That does no harm, as the test looks at titles and panels, not at ids.
    for (std::size_t k = 0; k < closings.size(); ++k) {
        SCOPED_TRACE("closing " + std::to_string(k));
        ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
        ASSERT_TRUE(tap(detail + "place_btn"));
        ASSERT_TRUE(shown(picker + "title"));
        EXPECT_FALSE(shown(chipsets_page + "title")) << "two titles in one place";
        closings[k]();
        EXPECT_FALSE(shown("Canvas/canvasTr/chipset_place_panel"));
        EXPECT_TRUE(shown(chipsets_page + "title"));
        next_case();
    }
}

TEST_F(ChipsetTab, ThePickersCancelButtonLeavesThePagesButtonsAndTitlesClear) {
    start_with([](PlayerData&) {});
    open_tab();
    ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(detail + "place_btn"));
    // An empty list passes. Each overlap is reported as its own failure, so one run names them
    // all.
    for (const auto& hit : covered_by(picker + "cancel_btn", "Canvas/mainPanel/pages/page_chipsets"))
        ADD_FAILURE() << "Cancel lies on " << hit;
}

TEST_F(ChipsetTab, ChangesSurviveARestart) {
    start_with([](PlayerData& r) {
        r.chipset_cnt[4] = 3;
        r.datachip = 1000;
    });
    open_tab();
    ASSERT_TRUE(tap(chipsets_page + "tabs/tab_1"));
    ASSERT_TRUE(tap(chipsets_page + "ready_scroll/content/ready_0"));
    ASSERT_TRUE(tap(detail + "upgrade_btn"));
    ASSERT_TRUE(tap(detail + "enforce_btn"));
    ASSERT_TRUE(tap(detail + "place_btn"));
    ASSERT_TRUE(tap(picker + "slot_3"));
    // Sorting comes last because the taps above pick ready_0 by position, and another order could
    // put a different chipset there.
    ASSERT_TRUE(tap(chipsets_page + "sorts/sort_1"));

    // A new session on the same save folder.
    engine::HeadlessApp again(options(dir));
    engine::install_headless_audio(again.scene());
    engine::ui_input_system(again.scene());
    again.input().set_screen_size({540.0f, 960.0f});
    auto made = build_game_scene(again.scene(), prefabs);
    ASSERT_TRUE(made) << made.error().text();
    again.step_seconds(1.0f);
    auto* lobby2 = made.object()->get_component<MurvaneManager>();
    const auto& r = lobby2->dM->myPlayerData;
    EXPECT_EQ(r.current_placed_chipset, 1);
    EXPECT_EQ(r.current_ready_chipset_sort, 1);
    EXPECT_EQ(r.placed_chipsets[1].chipsets[3], 4);
    EXPECT_EQ(r.chipset_grade[4], 1);
    EXPECT_EQ(r.chipset_plus[4], 1);
    // 1000 less the 300 of the first enforcement; the upgrade before it took copies and no
    // datachips.
    EXPECT_EQ(r.datachip, 700);
    ASSERT_TRUE(engine::click(again, std::string(root) + "/Canvas/mainPanel/bottom_bar/tab_chipsets"));
    // No loadout is tapped here. The chipset appears in slot 3 because loadout 1 was restored as
    // the selected one.
    const auto level = engine::text_of(
        again, std::string(root) + "/" + chipsets_page + "slot_frame/slot_3/face/body/level_text");
    ASSERT_TRUE(level);
    EXPECT_EQ(level->raw, "LV.02");
}

}  // namespace
}  // namespace chipstorm::lobby_test
