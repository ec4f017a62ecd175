#pragma once
// Owner of every static table and of the one live player record. Other
// managers reach both through here and never keep a reference to the record
// across a load, a switch to the server's copy or a reset.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "data/artifact_inform.hpp"
#include "data/chapter_inform.hpp"
#include "data/chipset_inform.hpp"
#include "data/data_hooks.hpp"
#include "data/date_time.hpp"
#include "data/drone_inform.hpp"
#include "data/game_inform.hpp"
#include "data/monster_inform.hpp"
#include "data/player_data.hpp"
#include "data/ranking_data.hpp"
#include "data/score_class.hpp"
#include "data/stat_data.hpp"
#include "data/ui_language_data.hpp"
#include "platform/base/resources.hpp"
#include "platform/base/save_store_opening.hpp"

namespace chipstorm {

class DataManager {
public:
    using TextSetter = std::function<void(const std::string&)>;
    static constexpr std::string_view save_key = "KRVLive";

    // A null store is replaced by one in memory.
    DataManager(engine::Resources m_resources, std::unique_ptr<engine::SaveStore> m_store);

    // Static tables; the JSON ones stay unset when their resource is missing.
    std::optional<GameInform> gameInform;
    std::optional<chipstorm::chapterInformData> chapterInformData;
    std::optional<chipstorm::chapterInformData> epicInformData;
    std::optional<chipstorm::chapterInformData> bcInformData;
    MonsterInformData monsterInformData;
    MonsterInformData bossInformData;
    MonsterSkillInformData monsterSkillInformData;
    ChipsetInformData chipsetInformData;
    DroneInformData droneInformData;
    StatInformData statInformData;
    chipstorm::artifactInformData artifactInformData;
    UILanguageData uILanguageData;
    // Text widgets of the lobby's screens, filled from ui_obj, ui2_obj, ui3_obj.
    std::vector<TextSetter> ui_texts;
    std::vector<TextSetter> ui2_texts;
    std::vector<TextSetter> ui3_texts;

    PlayerData myPlayerData;
    std::optional<PlayerData> serverPlayerData;
    std::optional<ScoreClass> score_class;
    std::optional<RankingData> rankingData;  // built on first use
    DataHooks hooks;
    // Set when the stored text did not parse: the key it was kept under.
    std::string corrupt_record_key;
    // How the save store opened; the lobby tells the player once when it is not ok.
    engine::StoreHealth store_health = engine::StoreHealth::ok;
    // Set when values of the stored record had to be put back in range: where the original went.
    std::string repaired_record_key;

    void LoadStaticData();
    [[nodiscard]] std::optional<std::string> getJsonData(std::string_view resources_path) const;
    [[nodiscard]] std::string m_atk_speed_str(float m_atk_speed) const;

    void loadPlayerData();
    // Whether the write held. A failed one leaves the record in memory as it is and
    // unsaved_changes() set; any later save writes it whole, so retrying is saving again.
    bool savePlayerData();
    bool playerDataWrite(const PlayerData& writePlayerData);
    [[nodiscard]] bool unsaved_changes() const { return unsaved_changes_; }
    // For a caller that undoes its change when the write does not hold: a failure
    // neither tells the player (the caller does) nor leaves the record marked unsaved.
    bool save_for_undo();
    [[nodiscard]] std::string GetPlayerDataString() const;
    std::string GetScoreDataString();
    void SetServerData(const std::optional<std::string>& server_json_data);
    void ChangeLocalData();
    void resetData();
    // Old encodings and out-of-range values of a loaded record, put right at start-up.
    void apply_startup_repairs();
    // Puts values outside their domain (negative currencies, indices past their range) back
    // inside it; returns one line per change.
    std::vector<std::string> repair_record_domain(PlayerData& m_record) const;

    int get_gacha_num();
    int get_gacha_num2();
    void create_gacha_num();
    void create_gacha_num2();
    [[nodiscard]] int get_my_score() const;
    int get_my_rank();
    float win_others_per();
    bool add_fail_cnt();
    [[nodiscard]] int get_latest_opened_chapter() const;
    [[nodiscard]] int get_latest_opened_epic() const;
    [[nodiscard]] bool is_chipset_placed(int m_placed_group_index, int m_target) const;
    [[nodiscard]] bool is_chipset_placed(int m_target) const;
    [[nodiscard]] bool is_drone_placed(int m_target) const;
    [[nodiscard]] int get_ready_chipset(int m_placed_chipset_index) const;
    [[nodiscard]] int get_stat_up_cnt() const;
    void init_daily_shop();

    // Empty text: rtnDate minus one day. Then exactly "yyyy/MM/dd HH:mm:ss",
    // then any common date-time text, else the earliest time.
    static DateTime ConvertStrToDateTime(std::string_view target_date_str, DateTime rtnDate);

    [[nodiscard]] engine::SaveStore& save_store() { return *store_; }
    [[nodiscard]] const engine::Resources& resources() const { return resources_; }

    // Keeps the record's run snapshot under its own key (one log line with m_reason),
    // empties it and saves: a run that cannot be resumed is not offered.
    void set_snapshot_aside(const std::string& m_reason);
    // Where the last unusable snapshot went (empty: none, or the copy failed).
    std::string snapshot_aside_key;

private:
    bool read_without_snapshot(const std::string& m_text, const std::string& m_error);
    void keep_corrupt_text(const std::string& m_text, const std::string& m_error);
    void repair_loaded_record(const std::string& m_text);
    // Copies a stored text to a new key (save key + infix + time); the key, or empty on failure.
    std::string keep_text_aside(const std::string& m_text, const std::string& m_infix);

    engine::Resources resources_;
    std::unique_ptr<engine::SaveStore> store_;
    // The corrupt text could not be kept aside, so it must not be written over.
    bool protect_stored_text_ = false;
    bool unsaved_changes_ = false;  // the last write of the record failed
};

}  // namespace chipstorm
