// Sliced images: where the border comes from, the border table's file format,
// and the prefab fields.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/ui/image.hpp"
#include "platform/ui/sprite_border_table.hpp"
#include "prefab_test_util.hpp"
#include "ui_test_util.hpp"

namespace {

using engine::Image;
using engine::ImageType;
using engine::SpriteBorder;
using engine::SpriteBorderTable;

// border() falls back in three steps: the image's own border, then the scene's table entry for the
// current sprite, then all zeros. The steps below move one image through each source, so their
// order matters.
TEST(UiSlicedImage, OwnBorderWinsOverTheTableAndTheMultiplierScalesIt) {
    ui_test::UiScene ui;
    auto& img = *ui.image(ui.root, "frame", {200, 200}, {300, 100}).get_component<Image>();
    img.set_sprite("ui/btn_cyan");
    EXPECT_EQ(img.border(), SpriteBorder{}) << "no table, no own border";

    auto table = std::make_shared<SpriteBorderTable>();
    table->set("ui/btn_cyan", {36, 30, 20, 10});
    // The image and its sprite were set up before the table was registered, so border() has to
    // consult the service when it is called rather than when the sprite is set.
    ui.app.scene().set_service<engine::SpriteBorderProvider>(table);
    EXPECT_EQ(img.border(), (SpriteBorder{36, 30, 20, 10}));
    img.set_sprite("ui/other");
    EXPECT_EQ(img.border(), SpriteBorder{}) << "a sprite without an entry";

    img.set_border({8, 8, 8, 8});
    EXPECT_EQ(img.border(), (SpriteBorder{8, 8, 8, 8}));
    img.set_sprite("ui/btn_cyan");
    EXPECT_EQ(img.border(), (SpriteBorder{8, 8, 8, 8})) << "the image's own border wins";
    // Clearing falls through to the table entry again, because the sprite is back to ui/btn_cyan.
    img.clear_border();
    EXPECT_EQ(img.border(), (SpriteBorder{36, 30, 20, 10}));

    // Order counts here. The leading 2 differs from the plain default of 1, so the zero, negative,
    // NaN and infinite values prove that a refused value leaves the last good one in place. The
    // closing 0.5 sets up the check after the loop.
    const std::pair<float, float> multipliers[] = {{2.0f, 2.0f}, {0.0f, 2.0f},     {-1.0f, 2.0f},
                                                   {NAN, 2.0f},  {INFINITY, 2.0f}, {0.5f, 0.5f}};
    for (auto [given, kept] : multipliers) {
        img.set_pixels_per_unit_multiplier(given);
        EXPECT_FLOAT_EQ(img.pixels_per_unit_multiplier(), kept) << given;
    }
    // Each side is divided by the multiplier: 36 / 0.5 = 72, 30 / 0.5 = 60, 20 / 0.5 = 40 and 10 /
    // 0.5 = 20.
    EXPECT_EQ(img.canvas_border(), (SpriteBorder{72, 60, 40, 20})) << "half a pixel per unit doubles it";
}

struct TableCase {
    const char* name;
    const char* json;
    std::size_t entries;
    std::size_t errors;
};

// A bad entry costs one error and is dropped alone: in "three sides", ui/a is lost while ui/b
// still loads. Text that is not a JSON object at all yields no entries and a single error.
TEST(UiSpriteBorderTable, ReadsGoodEntriesAndNamesBadOnes) {
    const TableCase cases[] = {
        {"good", R"({"ui/a": [1, 2, 3, 4], "ui/b": [0, 0.5, 0, 0]})", 2, 0},
        {"three sides", R"({"ui/a": [1, 2, 3], "ui/b": [1, 1, 1, 1]})", 1, 1},
        {"negative side", R"({"ui/a": [1, -2, 3, 4]})", 0, 1},
        {"text side", R"({"ui/a": [1, "2", 3, 4]})", 0, 1},
        {"object entry", R"({"ui/a": {"left": 1}})", 0, 1},
        {"a list, not an object", R"([[1, 2, 3, 4]])", 0, 1},
        {"broken JSON", R"({"ui/a": [1, 2)", 0, 1},
    };
    for (const TableCase& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::SpriteBorderLoad load = SpriteBorderTable::parse(c.json);
        EXPECT_EQ(load.table.entries().size(), c.entries);
        EXPECT_EQ(load.errors.size(), c.errors);
    }
    const auto good = SpriteBorderTable::parse(R"({"ui/a": [1, 2, 3, 4]})");
    EXPECT_EQ(good.table.sprite_border("ui/a"), (SpriteBorder{1, 2, 3, 4})) << "left, top, right, bottom";
    // An unlisted sprite gives an empty result, which stays distinct from a listed border of four
    // zeros.
    EXPECT_FALSE(good.table.sprite_border("ui/b"));
    const auto bad = SpriteBorderTable::parse(R"({"ui/a": [1, 2, 3]})");
    ASSERT_EQ(bad.errors.size(), 1u);
    EXPECT_NE(bad.errors[0].find("ui/a"), std::string::npos) << bad.errors[0];
    // A file that cannot be read comes back as an error in the result, not as an exception.
    EXPECT_EQ(SpriteBorderTable::load("/nonexistent/slices.json").errors.size(), 1u);
}

class SlicedImagePrefab : public prefab_test::PrefabTest {};

TEST_F(SlicedImagePrefab, TypeBorderAndMultiplierAreRead) {
    engine::GameObject* frame = make("sliced_frame");
    ASSERT_NE(frame, nullptr);
    const Image& own = *frame->find("own")->get_component<Image>();
    EXPECT_EQ(own.image_type(), ImageType::sliced);
    // Four different values, one of them zero, would expose swapped sides and a zero side being
    // refused.
    EXPECT_EQ(own.border(), (SpriteBorder{12, 8, 4, 0}));
    EXPECT_FLOAT_EQ(own.pixels_per_unit_multiplier(), 2.0f);
    const Image& plain = *frame->find("plain")->get_component<Image>();
    EXPECT_EQ(plain.image_type(), ImageType::simple);
    EXPECT_FLOAT_EQ(plain.pixels_per_unit_multiplier(), 1.0f);

    // A bad border fails the whole instantiation, and the error's path points at the component
    // index and field.
    auto broken = library.instantiate(app.scene(), "bad/short_border");
    ASSERT_FALSE(broken);
    EXPECT_EQ(broken.error().path, "components[1].border");
    EXPECT_NE(broken.error().message.find("[left, top, right, bottom]"), std::string::npos)
        << broken.error().message;
}

}  // namespace
