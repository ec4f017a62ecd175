// The battle's analytics events: names, the chapter parameter and the loadout entries.

#include "battle/battle_analytics.hpp"

#include <gtest/gtest.h>

namespace chipstorm {
namespace {

// One battle start: the mode, the selected loadout and the exact line the event must print.
struct StartCase {
    const char* name;
    bool epic;
    int current_placed_drone;
    std::string expected;
};

class StartEvent : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartEvent, ChapterChipsetsAndTheDroneLoadout) {
    const StartCase c = GetParam();
    PlayerData rec;
    rec.epic_flag = c.epic;
    // Slots holding -1 are empty, so only chipsets 0 and 12 appear in the expected lines.
    rec.placed_chipsets[0].chipsets = {0, 12, -1, -1, -1, -1, -1, -1, -1, -1};
    // Three loadouts of three slots. Negative entries, both -1 and -2, must leave no trace in the
    // event, which makes the third loadout empty.
    rec.placed_drones = {{{3, -1, -2}}, {{104, 5, -1}}, {{-1, -1, -2}}};
    // The values 10, 11 and 12 select loadouts 0, 1 and 2; a value below ten, such as 1, must fall
    // back to loadout 0.
    rec.current_placed_drone = c.current_placed_drone;
    EXPECT_EQ(chapter_start_event(rec, 7).line(), c.expected);
}

// Ids are padded to three digits, so drone 5 prints as drone_005 while 104 stays as it is. The
// epic row also changes the event name and the name of its chapter parameter.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, StartEvent,
    ::testing::Values(
        StartCase{
            "loadout_0", false, 10,
            "analytics chapter_start chapter_index=chapter_007 chipset_000=1 chipset_012=1 drone_003=1"},
        StartCase{"loadout_1", false, 11,
                  "analytics chapter_start chapter_index=chapter_007 chipset_000=1 chipset_012=1 drone_104=1 "
                  "drone_005=1"},
        StartCase{
            "below_ten_reads_as_0", false, 1,
            "analytics chapter_start chapter_index=chapter_007 chipset_000=1 chipset_012=1 drone_003=1"},
        StartCase{"epic_empty_loadout", true, 12,
                  "analytics epic_start epic_index=epic_007 chipset_000=1 chipset_012=1"}),
    [](const auto& m_info) { return std::string(m_info.param.name); });

// Here the chipsets repeat one parameter name, so their order and the duplicates must survive.
TEST(BattleEvents, TutorialEndAndRevival) {
    PlayerData rec;
    rec.placed_chipsets[0].chipsets = {0, 12, -1, -1, -1, -1, -1, -1, -1, -1};
    EXPECT_EQ(tutend_start_event(rec, 0).line(),
              "analytics chapter_start chapter_index=chapter_000 used_chipset=chipset_000 "
              "used_chipset=chipset_012");
    // The last argument picks the revive type: 0 is jewel, 1 is ad and 2 is vip.
    EXPECT_EQ(revive_event(false, 3, 0).line(),
              "analytics chapter_revive chapter_index=chapter_003 revive_type=jewel");
    EXPECT_EQ(revive_event(true, 3, 1).line(), "analytics epic_revive epic_index=epic_003 revive_type=ad");
    EXPECT_EQ(revive_event(false, 3, 2).params.back().second, "vip");
}

}  // namespace
}  // namespace chipstorm
