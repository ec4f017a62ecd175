// The battery's arithmetic: credits for missed refills, the ruby price steps
// and the top-bar texts.

#include <gtest/gtest.h>

#include <chrono>

#include "lobby/murvane_battery_rules.hpp"

namespace chipstorm {
namespace {

using namespace std::chrono_literals;

const DateTime now = make_date_time(2026, 3, 14, 12, 0, 0);

TEST(BatteryRules, RefillCreditsOnePlusOnePerWholeSixMinutesUpToTheCap) {
    struct Case {
        int battery;
        std::chrono::seconds since_target;
        int expected;
    };
    const Case cases[] = {
        {48, 13min, 50},        // 3 due, capped
        {49, 30min, 50},        // 6 due, capped
        {40, 13min, 43},        // 13 / 6 -> 2, plus the due one
        {40, 0s, 41},           // due right now
        {40, 5min + 59s, 41},   // not a whole six minutes yet
        {40, 6min, 42},         //
        {40, 11min + 59s, 42},  // minutes are whole, rounded toward zero
        {10, 24h, 50},          // an empty target reads as a day ago
    };
    for (const Case& c : cases) {
        EXPECT_EQ(battery::refilled(c.battery, now - c.since_target, now), c.expected)
            << c.battery << " after " << c.since_target.count() << " s";
    }
    EXPECT_EQ(battery::next_target(now), now + 6min);
}

TEST(BatteryRules, RubyPriceRisesEveryThirdChargeOfTheDay) {
    struct Case {
        int charges_today;
        int price;
    };
    for (Case c :
         {Case{0, 20}, Case{2, 20}, Case{3, 40}, Case{5, 40}, Case{6, 60}, Case{9, 80}, Case{30, 220}})
        EXPECT_EQ(battery::ruby_price(20, c.charges_today), c.price) << c.charges_today;
}

TEST(BatteryRules, TopBarTexts) {
    struct Case {
        std::chrono::seconds until_target;
        const char* text;
    };
    for (Case c :
         {Case{5min + 7s, "05 : 07"}, Case{3s, "00 : 03"}, Case{6min, "06 : 00"}, Case{-2s, "00 : 02"}})
        EXPECT_EQ(battery::countdown_text(now + c.until_target, now), c.text);
    EXPECT_EQ(battery::amount_text(75), "75/50");
    EXPECT_EQ(battery::amount_text(0), "0/50");
}

}  // namespace
}  // namespace chipstorm
