/*
 * Builds analytics events as a name with an ordered list of key and value strings, and writes an
 * event out as one log line. The builders read the player record or plain arguments and send
 * nothing themselves; the caller passes the result to send_event(), which formats it through
 * line().
 */
#include "battle/battle_analytics.hpp"

#include <cstdio>

#include "platform/base/log.hpp"

namespace chipstorm {

namespace {

// Pads with zeros but does not cut: 7 gives "007" and 1234 stays "1234".
std::string three_digits(int m_value) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%03d", m_value);
    return buf;
}

std::pair<std::string, std::string> chapter_param(bool m_epic, int m_chapter) {
    return {m_epic ? "epic_index" : "chapter_index",
            (m_epic ? "epic_" : "chapter_") + three_digits(m_chapter)};
}

const std::vector<int>& placed_chipsets(const PlayerData& m_record) {
    // Static because the function returns a reference, which must outlive the call. An index
    // outside the list reads as nothing placed.
    static const std::vector<int> none;
    const int i = m_record.current_placed_chipset;
    if (i < 0 || i >= static_cast<int>(m_record.placed_chipsets.size())) return none;
    return m_record.placed_chipsets[i].chipsets;
}

}  // namespace

std::string AnalyticsEvent::line() const {
    std::string out = "analytics " + name;
    for (const auto& [key, value] : params) out += " " + key + "=" + value;
    return out;
}

AnalyticsEvent chapter_start_event(const PlayerData& m_record, int m_chapter) {
    AnalyticsEvent e{m_record.epic_flag ? "epic_start" : "chapter_start",
                     {chapter_param(m_record.epic_flag, m_chapter)}};
    // Negative ids are skipped; id 12 adds chipset_012=1.
    for (int id : placed_chipsets(m_record))
        if (id >= 0) e.params.emplace_back("chipset_" + three_digits(id), "1");
    // current_placed_drone is 10 + the loadout number; below 10 reads as loadout 0.
    const int loadout = m_record.current_placed_drone < 10 ? 0 : m_record.current_placed_drone - 10;
    // A stored 12 means loadout 2; a loadout past the end of the list adds no drones.
    if (loadout < static_cast<int>(m_record.placed_drones.size()))
        for (int id : m_record.placed_drones[loadout].drones)
            if (id >= 0) e.params.emplace_back("drone_" + three_digits(id), "1");
    return e;
}

AnalyticsEvent tutend_start_event(const PlayerData& m_record, int m_chapter) {
    AnalyticsEvent e{m_record.epic_flag ? "epic_start" : "chapter_start",
                     {chapter_param(m_record.epic_flag, m_chapter)}};
    // The key repeats for each chipset, which works because params is a list and not a map.
    for (int id : placed_chipsets(m_record))
        if (id >= 0) e.params.emplace_back("used_chipset", "chipset_" + three_digits(id));
    return e;
}

AnalyticsEvent revive_event(bool m_epic, int m_chapter, int m_revive_type) {
    static const char* const kinds[] = {"jewel", "ad", "vip"};
    // A type outside 0 to 2 is reported as "jewel".
    const char* kind = m_revive_type >= 0 && m_revive_type < 3 ? kinds[m_revive_type] : kinds[0];
    return {m_epic ? "epic_revive" : "chapter_revive",
            {chapter_param(m_epic, m_chapter), {"revive_type", kind}}};
}

AnalyticsEvent chapter_end_event(bool m_epic, int m_chapter, bool m_clear) {
    std::string name = std::string(m_epic ? "epic_" : "chapter_") + (m_clear ? "clear" : "defeat");
    return {std::move(name), {chapter_param(m_epic, m_chapter)}};
}

AnalyticsEvent earn_currency_event(const std::string& m_currency, int m_amount) {
    return {"earn_virtual_currency",
            {{"virtual_currency_name", m_currency}, {"value", std::to_string(m_amount)}}};
}

void send_event(const AnalyticsEvent& m_event) {
    engine::log_message(m_event.line());
}

}  // namespace chipstorm
