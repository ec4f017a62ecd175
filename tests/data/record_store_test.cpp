// Loading, saving and replacing the record through the save store.

#include <gtest/gtest.h>

#include "data/data_json.hpp"
#include "data_test_util.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {
namespace {

using test::FlakyStore;

// Drives the player record through its save store and checks both the stored text and the record
// in memory. Texts are placed under the key KRVLive, then loaded, saved, replaced by server data
// or deleted, while hooks and a log capture note what the manager reports. Unreadable or repaired
// texts must survive under a second key that the manager names. Some tests swap in a store whose
// writes can fail, and the last one applies the startup repairs to records in memory only.
class RecordStoreTest : public ::testing::Test {
protected:
    void store_text(const std::string& m_text) { ASSERT_TRUE(dm.save_store().save("KRVLive", m_text)); }
    std::optional<std::string> stored(const std::string& m_key = "KRVLive") {
        return dm.save_store().load(m_key);
    }

    DataManager dm = test::make_manager();
    std::vector<std::string> alerts;
};

TEST_F(RecordStoreTest, LoadTakesStoredRecordOrStartsFresh) {
    // The store is still empty, so loading has to drop this leftover value and not just keep the
    // current record.
    dm.myPlayerData.ruby = 77;
    dm.loadPlayerData();
    EXPECT_EQ(dm.myPlayerData, PlayerData{});

    PlayerData saved;
    saved.ruby = 123;
    saved.chapter_opened = {4, 2};
    store_text(write_json_text(saved));
    dm.loadPlayerData();
    EXPECT_EQ(dm.myPlayerData, saved);

    dm.myPlayerData.battery = 49;
    dm.savePlayerData();
    EXPECT_EQ(stored(), dm.GetPlayerDataString());
}

TEST_F(RecordStoreTest, CorruptRecordIsKeptAsideAndNeverOverwritten) {
    // The text breaks off before a value, so it fails as a whole and the readable ruby must not be
    // taken over.
    const std::string corrupt = R"({"ruby": 5, "datachip": )";
    store_text(corrupt);
    // The hook and the log capture have to be in place before loading, because the alert is raised
    // during the load.
    dm.hooks.corrupt_record_alert = [&](const std::string& key) { alerts.push_back(key); };
    engine::LogCapture log;
    dm.myPlayerData.ruby = 77;
    dm.loadPlayerData();

    EXPECT_EQ(dm.myPlayerData, PlayerData{});
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(alerts[0], dm.corrupt_record_key);
    EXPECT_TRUE(dm.corrupt_record_key.starts_with("KRVLive.corrupt."));
    EXPECT_EQ(stored(dm.corrupt_record_key), corrupt);
    EXPECT_TRUE(log.contains(dm.corrupt_record_key));
    EXPECT_EQ(stored(), corrupt);  // loading alone writes nothing

    // This save may replace the main entry only because the broken text already has its own copy,
    // which must stay unchanged.
    dm.savePlayerData();
    EXPECT_EQ(stored(dm.corrupt_record_key), corrupt);
    EXPECT_EQ(stored(), dm.GetPlayerDataString());
}

TEST_F(RecordStoreTest, ValuesOutOfTheirDomainAreRepairedAfterTheTextIsKeptAside) {
    // The text parses, but every value except germanium lies outside its domain. Negative amounts
    // become 0 and bad selections fall back to a default, while the valid 3 shows that repair
    // leaves other fields alone.
    const std::string text =
        R"({"datachip": -1, "ruby": -5, "battery": -100, "current_placed_chipset": 7, "pad_type": 9,)"
        R"( "current_placed_drone": 7, "germanium": 3})";
    store_text(text);
    engine::LogCapture log;
    dm.loadPlayerData();

    const PlayerData& r = dm.myPlayerData;
    EXPECT_EQ(r.datachip, 0);
    EXPECT_EQ(r.ruby, 0);
    EXPECT_EQ(r.battery, 0);
    EXPECT_EQ(r.germanium, 3);
    EXPECT_EQ(r.current_placed_chipset, 0);
    EXPECT_EQ(r.pad_type, PlayerData{}.pad_type);
    EXPECT_EQ(r.current_placed_drone, 10);
    EXPECT_TRUE(log.contains("record repaired: battery -100 -> 0"));
    EXPECT_TRUE(log.contains("record repaired: current_placed_drone 7 -> 10"));
    ASSERT_TRUE(dm.repaired_record_key.starts_with("KRVLive.repaired."));
    // The copy holds the original text and not the repaired record, so the old values can still be
    // recovered.
    EXPECT_EQ(stored(dm.repaired_record_key), text);

    // A record inside every domain is taken as it is, with nothing kept aside.
    DataManager clean = test::make_manager();
    ASSERT_TRUE(clean.save_store().save("KRVLive", write_json_text(PlayerData{})));
    clean.loadPlayerData();
    EXPECT_TRUE(clean.repaired_record_key.empty());
}

TEST(RecordStoreFlaky, FailedSaveSaysSoKeepsTheRecordAndTellsOncePerStreak) {
    auto store = std::make_unique<FlakyStore>();
    // The reference is taken before the store moves into the manager. It stays valid because the
    // manager then owns the same object, and through it the test can switch failures on and off.
    FlakyStore& flaky = *store;
    auto dm = test::make_manager("tables", std::move(store));
    int told = 0;
    dm.hooks.save_failed = [&] { ++told; };
    dm.loadPlayerData();
    ASSERT_TRUE(dm.savePlayerData());
    const auto before = flaky.load("KRVLive");

    flaky.fail_saves = true;
    dm.myPlayerData.ruby = 500;
    EXPECT_FALSE(dm.savePlayerData());
    EXPECT_FALSE(dm.savePlayerData());
    EXPECT_TRUE(dm.unsaved_changes());
    // Two failed saves in a row are one streak, so the hook is called once. The successful save
    // further down ends the streak, which is why the next failure tells again and the count
    // becomes 2.
    EXPECT_EQ(told, 1);
    EXPECT_EQ(flaky.load("KRVLive"), before);
    EXPECT_EQ(dm.myPlayerData.ruby, 500);  // kept in memory for the next save

    flaky.fail_saves = false;
    EXPECT_TRUE(dm.savePlayerData());
    EXPECT_FALSE(dm.unsaved_changes());
    EXPECT_EQ(read_json_text<PlayerData>(*flaky.load("KRVLive")).value->ruby, 500);
    flaky.fail_saves = true;
    EXPECT_FALSE(dm.savePlayerData());
    EXPECT_EQ(told, 2);
}

TEST(RecordStoreFlaky, CorruptRecordThatCannotBeCopiedIsNotSavedOver) {
    auto store = std::make_unique<FlakyStore>();
    FlakyStore& flaky = *store;
    auto dm = test::make_manager("tables", std::move(store));
    ASSERT_TRUE(flaky.save("KRVLive", "not json"));
    // Writes fail only while loading, so the copy of the broken text cannot be made. They work
    // again before the save below, so only the manager's own refusal keeps the text from being
    // overwritten.
    flaky.fail_saves = true;
    dm.loadPlayerData();
    flaky.fail_saves = false;

    dm.myPlayerData.ruby = 500;
    dm.savePlayerData();
    EXPECT_EQ(flaky.load("KRVLive"), "not json");
}

// One answer from the server, where nullopt stands for no text at all, and whether it should be
// accepted as a record.
struct ServerCase {
    std::optional<std::string> text;
    bool found;
};

TEST_F(RecordStoreTest, ServerTextCountsOnlyWhenItIsARecord) {
    PlayerData server;
    server.ruby = 999;
    // The valid record comes last on purpose: serverPlayerData then still holds it when
    // ChangeLocalData runs after the loop.
    const ServerCase cases[] = {{std::nullopt, false},
                                {"null", false},
                                {"failed", false},
                                {"{oops", false},
                                {write_json_text(server), true}};
    std::vector<bool> reported;
    dm.hooks.loaded_server_data = [&](bool found) { reported.push_back(found); };
    for (const auto& c : cases) {
        // A new capture for each case makes sure the message comes from this call and not from an
        // earlier one.
        engine::LogCapture log;
        dm.SetServerData(c.text);
        EXPECT_TRUE(log.contains("SetServerData"));
        EXPECT_EQ(dm.serverPlayerData.has_value(), c.found) << c.text.value_or("<none>");
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), c.found);
    }
    EXPECT_EQ(reported.size(), std::size(cases));

    // Taking over the server record changes the record in memory and also stores it at once,
    // without a separate save.
    dm.ChangeLocalData();
    EXPECT_EQ(dm.myPlayerData, server);
    EXPECT_EQ(stored(), write_json_text(server));
}

TEST_F(RecordStoreTest, ResetSignsOutDeletesReloadsAndQuits) {
    std::vector<std::string> calls;
    dm.hooks.sign_out = [&] { calls.push_back("sign_out"); };
    dm.hooks.quit = [&] {
        // By the time quit runs, the stored record must be gone and the one in memory fresh. A
        // wrong order would show up as the other text in calls.
        calls.push_back(dm.save_store().exists("KRVLive") ? "quit with record" : "quit");
        EXPECT_EQ(dm.myPlayerData, PlayerData{});
    };
    dm.myPlayerData.ruby = 3;
    dm.savePlayerData();
    dm.resetData();
    EXPECT_EQ(calls, (std::vector<std::string>{"sign_out", "quit"}));
}

// No hook is set here, so every path that would report something must cope with an empty one.
// ChangeLocalData also runs without any server record to take over.
TEST_F(RecordStoreTest, UnwiredHooksAreSafe) {
    dm.SetServerData("null");
    dm.ChangeLocalData();
    dm.resetData();
    store_text("broken");
    dm.loadPlayerData();
    EXPECT_FALSE(dm.add_fail_cnt());
    EXPECT_EQ(dm.GetScoreDataString(), R"({"score":0})");
}

TEST(StartupRepairs, FixOldEncodingsAndOutOfRangeValues) {
    struct Case {
        int placed_drone, drone_plus, first_chapter, skin, bernard;
        bool vip;
        int want_placed_drone, want_drone_plus, want_first_chapter, want_skin, want_slot2;
    };
    // A selection below 10 gains 10, so 2 becomes 12, while 11 stays. drone_plus is capped at 23
    // and the first chapter at 9. Skin -1 takes the value of bernard_version, 2 in the first row.
    // Without the vip flag the third drone slot is set to -2; with it the 7 stays.
    const Case cases[] = {
        {0, 24, 10, -1, 2, false, 10, 23, 9, 2, -2},
        {2, 23, 9, -1, 0, false, 12, 23, 9, 0, -2},
        {11, 5, 12, 1, 3, true, 11, 5, 9, 1, 7},
        {12, 99, 1, 0, 2, true, 12, 23, 1, 0, 7},
    };
    for (const auto& c : cases) {
        DataManager dm = test::make_manager();
        auto& r = dm.myPlayerData;
        r.current_placed_drone = c.placed_drone;
        r.drone_plus[49] = c.drone_plus;
        r.chapter_opened[0] = c.first_chapter;
        r.current_skin = c.skin;
        r.bernard_version = c.bernard;
        r.vip_flag = c.vip;
        for (auto& loadout : r.placed_drones) loadout.drones[2] = 7;
        dm.apply_startup_repairs();
        EXPECT_EQ(r.current_placed_drone, c.want_placed_drone);
        EXPECT_EQ(r.drone_plus[49], c.want_drone_plus);
        EXPECT_EQ(r.chapter_opened[0], c.want_first_chapter);
        EXPECT_EQ(r.current_skin, c.want_skin);
        for (const auto& loadout : r.placed_drones) EXPECT_EQ(loadout.drones[2], c.want_slot2);
    }
}

}  // namespace
}  // namespace chipstorm
