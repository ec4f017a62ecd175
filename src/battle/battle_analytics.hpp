#pragma once
// The battle's analytics events: run start, start after the tutorial and revival.
// The analytics service comes with the online work; until then an event is one log line.

#include <string>
#include <utility>
#include <vector>

#include "data/player_data.hpp"

namespace chipstorm {

struct AnalyticsEvent {
    std::string name;
    std::vector<std::pair<std::string, std::string>> params;

    // "analytics <name> <param>=<value> ..."
    [[nodiscard]] std::string line() const;
};

// "chapter_start" / "epic_start" with the chapter and one entry per placed chipset and drone.
AnalyticsEvent chapter_start_event(const PlayerData& m_record, int m_chapter);
// The same name and chapter with "used_chipset" once per placed chipset (end of the tutorial).
AnalyticsEvent tutend_start_event(const PlayerData& m_record, int m_chapter);
// "chapter_revive" / "epic_revive" with how the revival was paid (0 rubies, 1 ad, 2 VIP).
AnalyticsEvent revive_event(bool m_epic, int m_chapter, int m_revive_type);

// "chapter_defeat" / "chapter_clear" (epic: "epic_defeat" / "epic_clear") with the chapter.
AnalyticsEvent chapter_end_event(bool m_epic, int m_chapter, bool m_clear);
// "earn_virtual_currency" with the currency's name and the amount paid.
AnalyticsEvent earn_currency_event(const std::string& m_currency, int m_amount);

void send_event(const AnalyticsEvent& m_event);

}  // namespace chipstorm
