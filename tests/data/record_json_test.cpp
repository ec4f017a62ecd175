// The stored JSON form of the player record.

#include <gtest/gtest.h>

#include "data/data_json.hpp"

namespace chipstorm {
namespace {

// Checks the JSON text of a player record in both directions. Records are written with
// write_json_text and read back with read_json_text, which yields either a value or an error text,
// so each test looks at value before using it. Whole records are compared for equality, and
// partial or broken texts show which defaults stay and what the error says. The last test stands
// apart and checks the generated ranking scores.
TEST(RecordJson, FreshRecordRoundTripsWithFieldsInOrder) {
    const PlayerData fresh;
    const std::string text = write_json_text(fresh);
    const auto j = engine::Json::parse(text);
    // The first key, the last key and the count of 65 pin the layout, so adding or moving a field
    // in the record can require a change here.
    EXPECT_EQ(j.begin().key(), "user_id");
    EXPECT_EQ((--j.end()).key(), "did_review");
    EXPECT_EQ(j.size(), 65u);
    EXPECT_TRUE(j["datachip"].is_number_integer());
    EXPECT_EQ(j["language_code"], "");
    EXPECT_EQ(j["player1_data"].begin().key(), "exp");
    EXPECT_EQ(j["placed_chipsets"][0]["chipsets"].size(), 10u);

    const auto back = read_json_text<PlayerData>(text);
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(*back.value, fresh);
    // Writing the record that was read must give the same text again, which also catches a changed
    // key order or number format that equality of records would miss.
    EXPECT_EQ(write_json_text(*back.value), text);
}

TEST(RecordJson, ChangedRecordKeepsFloatsArrayLengthsAndLargeNumbers) {
    PlayerData r;
    r.user_id = "uid-\"7\"";
    // Nine billion does not fit in 32 bits, so this field has to stay 64 bits wide on both paths.
    r.datachip = 9'000'000'000LL;
    r.player1_data.current_hp = 0.1f;
    r.player1_data.event_buff_list = {{21, 10}, {95, 3}};
    r.chipset_grade = {0, 3, -1};  // written by an older version with shorter arrays
    r.chapter_opened.resize(301, 2);
    // These floats need enough digits to come back exactly, and 3.4e38 lies close to the largest
    // float.
    r.seasonList.push_back({4, {2, 0, 1}, {true, false, true}, {12.345678f, 1e-7f, 3.4e38f}});
    r.gacha_numbers = {99, 0, 42};
    r.saved_date2 = "2024/03/01 10:00:00";
    r.musicOn = false;
    r.did_review = true;

    const auto back = read_json_text<PlayerData>(write_json_text(r));
    ASSERT_TRUE(back.value) << back.error;
    EXPECT_EQ(*back.value, r);
    EXPECT_EQ(back.value->chipset_grade.size(), 3u);
    EXPECT_EQ(back.value->chapter_opened.size(), 301u);
}

TEST(RecordJson, OlderTextKeepsDefaultsForMissingFields) {
    const auto back = read_json_text<PlayerData>(
        R"({"ruby": 5, "player1_data": {"exp": 9}, "placed_drones": [{}], "user_id": null})");
    ASSERT_TRUE(back.value) << back.error;
    const PlayerData& r = *back.value;
    EXPECT_EQ(r.ruby, 5);
    EXPECT_EQ(r.player1_data.exp, 9);
    // The nested object names only exp, so its other fields keep their defaults, here all 100
    // levels.
    EXPECT_EQ(r.player1_data.chipset_level.size(), 100u);
    EXPECT_EQ(r.player1_data.chipset_level[0], 1);
    ASSERT_EQ(r.placed_drones.size(), 1u);
    // The array length comes from the text, while the empty object in it becomes a default
    // loadout.
    EXPECT_EQ(r.placed_drones[0].drones, (std::vector<int>{-1, -1, -2}));
    EXPECT_EQ(r.datachip, 1000);
    EXPECT_EQ(r.battery, 30);
    EXPECT_EQ(r.chipset_grade[9], 0);
    EXPECT_EQ(r.chipset_grade[10], -1);
    EXPECT_EQ(r.current_placed_drone, 10);
    EXPECT_EQ(r.current_novice_quest, -1);
    EXPECT_TRUE(r.musicOn && r.pushOn);
}

TEST(RecordJson, TextsThatAreNoRecordSayWhy) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    // Each text must fail with an error containing the given words, including the path to a nested
    // field. The large whole numbers would wrap to plausible values in 32 bits: 1099511627781 is
    // 2^40 + 5 and would become 5, and 4294967296 would become 0. 1e999 already fails in the
    // parser, so its error gives a position instead of a field.
    const Case cases[] = {{"", "parse"},
                          {"{\"ruby\": 5", "parse"},
                          {"[1, 2]", "object"},
                          {R"({"ruby": "many"})", "ruby"},
                          {R"({"player1_data": {"chipset_level": [1, "x"]}})", "player1_data: chipset_level"},
                          {R"({"placed_chipsets": 3})", "placed_chipsets"},
                          // Numbers the fields cannot hold exactly.
                          {R"({"ruby": 1e308})", "ruby: expected a whole number in range"},
                          {R"({"ruby": 1099511627781})", "ruby: number out of range"},
                          {R"({"ruby": 2.9})", "ruby: expected a whole number"},
                          {R"({"ruby": 1e999})", "line 1, column 10"},
                          {R"({"player1_data": {"chipset_level": [1, 4294967296]}})", "chipset_level: [1]"},
                          {R"({"player1_data": {"current_hp": 1e39}})", "current_hp: number out of range"}};
    for (const auto& c : cases) {
        const auto back = read_json_text<PlayerData>(c.text);
        EXPECT_FALSE(back.value) << c.text;
        EXPECT_NE(back.error.find(c.mentions), std::string::npos) << c.text << " -> " << back.error;
    }
}

TEST(RankingPopulation, HoldsEachValueFewerTimesAsItRises) {
    const auto ranking = RankingData::build();
    ASSERT_EQ(ranking.scores.size(), 9331u);
    // Indexes 0 to 42 hold score 0 and index 43 the first 1, which is why a score of 1 ranks 42 in
    // the rank queries.
    EXPECT_EQ(ranking.scores[42], 0);
    EXPECT_EQ(ranking.scores[43], 1);
    EXPECT_EQ(ranking.scores.back(), 426);
    EXPECT_TRUE(std::is_sorted(ranking.scores.begin(), ranking.scores.end()));
}

}  // namespace
}  // namespace chipstorm
