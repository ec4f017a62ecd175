// Loading, saving and replacing the player record.

#include <algorithm>
#include <chrono>
#include <utility>

#include "data/data_json.hpp"
#include "data/data_manager.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {
namespace {

// Device time (UTC) as yyyyMMddHHmmss: only names the kept-aside copy.
std::string key_time_suffix() {
    const auto now = date::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    std::string digits;
    // The UTC count is wrapped unchanged in a DateTime, so no zone shift happens; keeping only the
    // digits turns "2024/05/06 07:08:09" into 20240506070809.
    for (char c : format_date_time(DateTime{now.time_since_epoch()})) {
        if (c >= '0' && c <= '9') digits += c;
    }
    return digits;
}

}  // namespace

// Tries for the most that can be kept: the whole record, then the record without its run snapshot,
// then a new record. Nothing here writes to the save key itself, so the stored text stays there
// until the next save.
void DataManager::loadPlayerData() {
    const std::string key(save_key);
    const auto text = store_->exists(key) ? store_->load(key) : std::nullopt;
    if (!text) {
        myPlayerData = PlayerData{};
        return;
    }
    auto read = read_json_text<PlayerData>(*text);
    if (read.value) {
        myPlayerData = std::move(*read.value);
        // Works on myPlayerData, so the move above has to come first; the raw text is passed so
        // that a kept copy is exactly what was stored.
        repair_loaded_record(*text);
        return;
    }
    if (read_without_snapshot(*text, read.error)) return;
    keep_corrupt_text(*text, read.error);
    myPlayerData = PlayerData{};
}

// A run snapshot that does not read costs the run, not the whole record: the
// snapshot's text is kept aside and the rest loads with an empty snapshot.
bool DataManager::read_without_snapshot(const std::string& m_text, const std::string& m_error) {
    auto parsed = engine::parse_json_text(m_text);
    // Text that is not a JSON object, or has no snapshot to remove, cannot be helped here; the
    // caller goes on to keep_corrupt_text.
    if (!parsed.value || !parsed.value->is_object() || !parsed.value->contains("player1_data")) return false;
    const std::string snapshot = (*parsed.value)["player1_data"].dump();
    parsed.value->erase("player1_data");
    const std::string rest = parsed.value->dump();
    auto read = read_json_text<PlayerData>(rest);
    // The bad field is elsewhere in the record. Leaving before the copy below avoids a stray
    // .snapshot. key beside the .corrupt. one.
    if (!read.value) return false;
    const std::string key = keep_text_aside(snapshot, ".snapshot.");
    snapshot_aside_key = key;
    engine::log_error("stored run snapshot does not read (" + m_error + "); kept it under " +
                      (key.empty() ? std::string("nothing (copy failed)") : key) + ", no run to resume");
    myPlayerData = std::move(*read.value);
    repair_loaded_record(rest);
    return true;
}

// Drops a snapshot that did read but that the caller rejects for m_reason. The copy is written
// from the parsed value, so it must precede the reset; the save then takes the run out of the
// stored record.
void DataManager::set_snapshot_aside(const std::string& m_reason) {
    const std::string key = keep_text_aside(write_json_text(myPlayerData.player1_data), ".snapshot.");
    snapshot_aside_key = key;
    engine::log_error("stored run snapshot " + m_reason + "; kept it under " +
                      (key.empty() ? std::string("nothing (copy failed)") : key) + ", no run to resume");
    myPlayerData.player1_data = Player1Data{};
    savePlayerData();
}

// Returns the key used, or an empty string when the save fails, which callers test for. Copies
// made in the same second do not collide: the second gets the suffix -2, the third -3.
std::string DataManager::keep_text_aside(const std::string& m_text, const std::string& m_infix) {
    const std::string base = std::string(save_key) + m_infix + key_time_suffix();
    std::string key = base;
    for (int n = 2; store_->exists(key); ++n) key = base + "-" + std::to_string(n);
    return store_->save(key, m_text) ? key : std::string{};
}

// A stored text that does not parse is never written over: it is copied to a
// second key first, and if even that fails the save key is left alone.
void DataManager::keep_corrupt_text(const std::string& m_text, const std::string& m_error) {
    if (const std::string key = keep_text_aside(m_text, ".corrupt."); !key.empty()) {
        corrupt_record_key = key;
        engine::log_error("stored record does not parse (" + m_error + "); kept it under " + key +
                          " and started a new record");
    } else {
        // While this is set, playerDataWrite refuses to save, because the save key holds the only
        // copy of the text; resetData clears it.
        protect_stored_text_ = true;
        corrupt_record_key = std::string(save_key);
        engine::log_error("stored record does not parse (" + m_error +
                          ") and could not be copied aside; it will not be saved over");
    }
    if (hooks.corrupt_record_alert) hooks.corrupt_record_alert(corrupt_record_key);
}

bool DataManager::savePlayerData() {
    return playerDataWrite(myPlayerData);
}

bool DataManager::playerDataWrite(const PlayerData& writePlayerData) {
    bool held = false;
    if (protect_stored_text_) {
        engine::log_error("record not saved: the unreadable stored record is kept under " +
                          std::string(save_key));
    } else if (!store_->save(save_key, write_json_text(writePlayerData))) {
        engine::log_error("saving the record failed");
    } else {
        held = true;
    }
    // The alert fires only when unsaved_changes_ turns from false to true, so the old flag is read
    // before it is overwritten. Three failures in a row alert once; a success arms the alert
    // again.
    const bool first_failure = !held && !unsaved_changes_;
    unsaved_changes_ = !held;
    if (first_failure && hooks.save_failed) hooks.save_failed();
    return held;
}

// A failure here raises no save_failed alert and shows only in the return value. The old flag is
// put back on failure; otherwise the next ordinary failed save would not count as the first and
// would go unannounced.
bool DataManager::save_for_undo() {
    const bool was_unsaved = unsaved_changes_;
    auto told = std::exchange(hooks.save_failed, nullptr);
    const bool held = playerDataWrite(myPlayerData);
    hooks.save_failed = std::move(told);
    if (!held) unsaved_changes_ = was_unsaved;
    return held;
}

std::string DataManager::GetPlayerDataString() const {
    return write_json_text(myPlayerData);
}

std::string DataManager::GetScoreDataString() {
    if (!score_class) score_class.emplace();
    return write_json_text(*score_class);
}

void DataManager::SetServerData(const std::optional<std::string>& server_json_data) {
    engine::log_message("SetServerData");
    // Cleared first, so a missing or unreadable answer cannot leave an earlier server record for
    // ChangeLocalData to use.
    serverPlayerData.reset();
    if (server_json_data && *server_json_data != "null" && *server_json_data != "failed") {
        auto read = read_json_text<PlayerData>(*server_json_data);
        if (read.value) {
            serverPlayerData = std::move(read.value);
        } else {
            engine::log_error("server record does not parse: " + read.error);
        }
    }
    if (hooks.loaded_server_data) hooks.loaded_server_data(serverPlayerData.has_value());
}

void DataManager::ChangeLocalData() {
    if (!serverPlayerData) {
        engine::log_error("ChangeLocalData without a server record");
        return;
    }
    myPlayerData = *serverPlayerData;
    savePlayerData();
}

void DataManager::resetData() {
    if (hooks.sign_out) hooks.sign_out();
    store_->remove(save_key);
    // Left set, the flag would block saves of the new record that loadPlayerData makes once the
    // key is gone.
    protect_stored_text_ = false;
    loadPlayerData();
    if (hooks.quit) hooks.quit();
}

void DataManager::apply_startup_repairs() {
    auto& r = myPlayerData;
    // 0, 1 and 2 become 10, 11 and 12; values from 10 up do not match, so a second run changes
    // nothing.
    if (r.current_placed_drone >= 0 && r.current_placed_drone <= 2) r.current_placed_drone += 10;
    for (int& plus : r.drone_plus) plus = std::min(plus, 23);
    if (!r.chapter_opened.empty() && r.chapter_opened[0] >= 10) r.chapter_opened[0] = 9;
    if (!r.vip_flag) {
        for (auto& loadout : r.placed_drones) {
            if (loadout.drones.size() > 2) loadout.drones[2] = -2;
        }
    }
    if (r.current_skin == -1) r.current_skin = r.bernard_version;
}

}  // namespace chipstorm
