/*
 * Converts the tables and the player record to and from JSON text. The to_json and from_json pairs
 * handle the single record types, and the two templates at the end build on them: read_json_text
 * parses a text into a record, write_json_text goes the other way. A text that does not parse or
 * fit is reported in the returned JsonRead, so callers test value before they use it.
 */
#pragma once
// JSON form of the tables and of the player record (engine::Json keeps field order).

#include <optional>
#include <string>
#include <string_view>

#include "data/chapter_inform.hpp"
#include "data/game_inform.hpp"
#include "data/player_data.hpp"
#include "data/ranking_data.hpp"
#include "data/score_class.hpp"
#include "data/season_data.hpp"
#include "platform/base/json.hpp"
#include "platform/base/json_text.hpp"

namespace chipstorm {

void to_json(engine::Json& j, const IdAmount& r);
void from_json(const engine::Json& j, IdAmount& r);

void to_json(engine::Json& j, const Player1Data& r);
void from_json(const engine::Json& j, Player1Data& r);
void to_json(engine::Json& j, const PlacedChipsets& r);
void from_json(const engine::Json& j, PlacedChipsets& r);
void to_json(engine::Json& j, const PlacedDrones& r);
void from_json(const engine::Json& j, PlacedDrones& r);
void to_json(engine::Json& j, const MySeason& r);
void from_json(const engine::Json& j, MySeason& r);
void to_json(engine::Json& j, const SeasonData& r);
void from_json(const engine::Json& j, SeasonData& r);
void to_json(engine::Json& j, const ScoreClass& r);
void from_json(const engine::Json& j, ScoreClass& r);
void to_json(engine::Json& j, const PlayerData& r);
void from_json(const engine::Json& j, PlayerData& r);

// The timetable nests four records, chapterInformData over chapterInform over chapterWave over
// MonsterPack. Each level has its own pair, so a new field goes into both functions of the level
// that holds it.
void to_json(engine::Json& j, const MonsterPack& r);
void from_json(const engine::Json& j, MonsterPack& r);
void to_json(engine::Json& j, const chapterWave& r);
void from_json(const engine::Json& j, chapterWave& r);
void to_json(engine::Json& j, const chapterInform& r);
void from_json(const engine::Json& j, chapterInform& r);
void to_json(engine::Json& j, const chapterInformData& r);
void from_json(const engine::Json& j, chapterInformData& r);
void to_json(engine::Json& j, const RewardData& r);
void from_json(const engine::Json& j, RewardData& r);
void to_json(engine::Json& j, const AchieveRewardData& r);
void from_json(const engine::Json& j, AchieveRewardData& r);
void to_json(engine::Json& j, const AchieveData& r);
void from_json(const engine::Json& j, AchieveData& r);
void to_json(engine::Json& j, const EventData& r);
void from_json(const engine::Json& j, EventData& r);
void to_json(engine::Json& j, const EventSelectData& r);
void from_json(const engine::Json& j, EventSelectData& r);
void to_json(engine::Json& j, const DailyShopItemData& r);
void from_json(const engine::Json& j, DailyShopItemData& r);
void to_json(engine::Json& j, const DialogTextInform& r);
void from_json(const engine::Json& j, DialogTextInform& r);
void to_json(engine::Json& j, const DialogData& r);
void from_json(const engine::Json& j, DialogData& r);
void to_json(engine::Json& j, const GameInform& r);
void from_json(const engine::Json& j, GameInform& r);

// A text read as one record, or why it is not one.
template <class T>
struct JsonRead {
    // Empty after a failure, with the reason in error; after a success error stays empty.
    std::optional<T> value;
    std::string error;
};

template <class T>
JsonRead<T> read_json_text(std::string_view m_text) {
    JsonRead<T> result;
    auto parsed = engine::parse_json_text(m_text);
    if (!parsed.value) {
        result.error = "parse error at " + parsed.error;
        return result;
    }
    // A text can be well-formed JSON and still not fit T, for instance a list where a record is
    // expected. That arrives here as an exception, and its message becomes the error.
    try {
        // Assigned only once get() has returned, so a conversion that throws partway leaves value
        // empty.
        result.value = parsed.value->get<T>();
    } catch (const std::exception& e) {
        result.error = e.what();
    }
    return result;
}

template <class T>
std::string write_json_text(const T& m_value) {
    return engine::Json(m_value).dump();
}

}  // namespace chipstorm
