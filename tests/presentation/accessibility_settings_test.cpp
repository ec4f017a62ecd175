// The comfort options' file: what it keeps, and what it does with text it cannot use.

#include <gtest/gtest.h>

#include "presentation/accessibility_settings.hpp"

namespace chipstorm {
namespace {

TEST(AccessibilitySettings, ReadsBackWhatItWroteAndSnapsTextSizes) {
    AccessibilityOptions o;
    o.screen_shake = false;
    // The text size must be one of the allowed steps, or snapping on reading would break the
    // equality.
    o.safe_palette = true;
    o.text_size = 115;
    EXPECT_EQ(AccessibilitySettings::from_json(AccessibilitySettings::to_json(o)), o);
    // Sizes go to the nearest of the steps seen here, 100, 115 and 130: 120 is 5 from 115 and 10
    // from 130. Values beyond either end take the end step, an absent size gives 100, and unknown
    // keys are ignored.
    const struct {
        const char* json;
        int size;
    } cases[] = {{R"({"text_size": 120})", 115},
                 {R"({"text_size": 999})", 130},
                 {R"({"text_size": -4})", 100},
                 {R"({})", 100},
                 {R"({"unknown": 1, "text_size": 130})", 130}};
    for (const auto& c : cases)
        EXPECT_EQ(AccessibilitySettings::from_json(c.json).text_size, c.size) << c.json;
}

TEST(AccessibilitySettings, RefusesTextThatIsNotAnObject) {
    // The last text is a valid object, refused because a flag holds a string.
    for (const char* bad : {"[1, 2]", "{ nope", "", R"({"screen_shake": "yes"})"})
        EXPECT_ANY_THROW(AccessibilitySettings::from_json(bad)) << bad;
}

TEST(AccessibilitySettings, AReducedFlashKeepsAQuarterOfTheChange) {
    AccessibilitySettings settings;
    const engine::Color red{1, 0, 0, 1};
    const engine::Color white{1, 1, 1, 1};
    EXPECT_EQ(flash_color(&settings, red, white).g, 0.0f);
    EXPECT_EQ(flash_color(nullptr, red, white).g, 0.0f);
    AccessibilityOptions o;
    o.reduce_flash = true;
    settings.set(o);
    // Green goes from 1 towards 0, and a quarter of that change leaves 1 - 0.25 = 0.75. Null
    // settings mean the full flash.
    EXPECT_FLOAT_EQ(flash_color(&settings, red, white).g, 0.75f);
    EXPECT_FLOAT_EQ(flash_color(&settings, red, white).r, 1.0f);
}

}  // namespace
}  // namespace chipstorm
