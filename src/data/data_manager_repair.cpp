// Values of a loaded record that lie outside their domain, put back inside it. The stored text is
// kept aside first, so a later fix can still recover what was there.

#include "data/data_manager.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {
namespace {

template <class T>
void at_least(std::vector<std::string>& m_fixes, const char* m_name, T& m_value, T m_min) {
    if (m_value >= m_min) return;
    m_fixes.push_back(std::string(m_name) + " " + std::to_string(m_value) + " -> " + std::to_string(m_min));
    m_value = m_min;
}

void within(std::vector<std::string>& m_fixes, const char* m_name, int& m_value, int m_min, int m_max,
            int m_default) {
    if (m_value >= m_min && m_value <= m_max) return;
    m_fixes.push_back(std::string(m_name) + " " + std::to_string(m_value) + " -> " +
                      std::to_string(m_default));
    m_value = m_default;
}

}  // namespace

std::vector<std::string> DataManager::repair_record_domain(PlayerData& r) const {
    const PlayerData fresh;
    std::vector<std::string> fixes;
    at_least<std::int64_t>(fixes, "datachip", r.datachip, 0);
    at_least(fixes, "ruby", r.ruby, 0);
    at_least(fixes, "germanium", r.germanium, 0);
    at_least(fixes, "carbon", r.carbon, 0);
    at_least(fixes, "battery", r.battery, 0);

    const int loadouts = static_cast<int>(r.placed_chipsets.size());
    within(fixes, "current_placed_chipset", r.current_placed_chipset, 0, loadouts - 1, 0);
    // 0-2 is the old encoding of 10-12, put right by the start-up repairs.
    const int drone_loadouts = static_cast<int>(r.placed_drones.size());
    if (r.current_placed_drone < 0 || r.current_placed_drone > 2)
        within(fixes, "current_placed_drone", r.current_placed_drone, 10, 10 + drone_loadouts - 1, 10);
    within(fixes, "pad_type", r.pad_type, 0, 2, fresh.pad_type);
    if (chapterInformData && !chapterInformData->chapters.empty()) {
        const int last = static_cast<int>(chapterInformData->chapters.size()) - 1;
        within(fixes, "current_chapter", r.current_chapter, 0, last, 0);
    }
    if (epicInformData && !epicInformData->chapters.empty()) {
        const int last = static_cast<int>(epicInformData->chapters.size()) - 1;
        within(fixes, "current_epic", r.current_epic, 0, last, 0);
    }
    return fixes;
}

void DataManager::repair_loaded_record(const std::string& m_text) {
    PlayerData repaired = myPlayerData;
    const auto fixes = repair_record_domain(repaired);
    if (fixes.empty()) return;
    const std::string key = keep_text_aside(m_text, ".repaired.");
    if (key.empty()) {
        // Without a copy the original would be lost at the next save: leave it as it was read.
        engine::log_error("stored record has values out of range but could not be kept aside; left as read");
        return;
    }
    for (const auto& fix : fixes) engine::log_error("record repaired: " + fix);
    engine::log_error("record before the repair kept under " + key);
    repaired_record_key = key;
    myPlayerData = std::move(repaired);
}

}  // namespace chipstorm
