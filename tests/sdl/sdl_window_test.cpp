/*
 * Checks that a window size survives between runs and that opening a window without a display
 * gives an error result. The size file is tested first on its own, through loading with a fallback
 * and saving, and then through SdlWindow, which is opened twice on the same file. Every test works
 * in its own temporary folder. The window tests also steer SDL through environment variables,
 * which must be set before the window is opened.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base_temp_dir.hpp"
#include "platform/sdl/sdl_window.hpp"
#include "platform/sdl/window_size_store.hpp"

namespace engine {
namespace {

class TempDir : public testing::Test {
protected:
    base_test::TempDir temp_;
    // Built from temp_, so it must stay declared after it: members are initialised in order of
    // declaration.
    const std::filesystem::path dir = temp_.path() / "config";  // not there until a test makes it
};

struct SizeFileCase {
    const char* name;
    const char* content;  // null: no file
    PixelSize expected;
};

// GoogleTest finds this by argument lookup and prints the case's name instead of its raw bytes.
void PrintTo(const SizeFileCase& c, std::ostream* os) {
    *os << c.name;
}

class WindowSizeFile : public TempDir, public testing::WithParamInterface<SizeFileCase> {};

TEST_P(WindowSizeFile, LoadsOrFallsBack) {
    const PixelSize fallback{540, 960};
    const std::filesystem::path file = dir / "window.json";
    // With null content neither the file nor its folder is made, so the load meets a path whose
    // parent is missing too.
    if (GetParam().content) {
        std::filesystem::create_directories(dir);
        std::ofstream(file) << GetParam().content;
    }
    EXPECT_EQ(load_window_size(file, fallback), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WindowSizeFile,
    testing::Values(SizeFileCase{"missing", nullptr, {540, 960}},
                    SizeFileCase{"valid", R"({"width": 720, "height": 1280})", {720, 1280}},
                    SizeFileCase{"not_json", "width=720", {540, 960}},
                    SizeFileCase{"not_numbers", R"({"width": "720", "height": 1280})", {540, 960}},
                    SizeFileCase{"too_small", R"({"width": 0, "height": 1280})", {540, 960}},
                    SizeFileCase{"absurd", R"({"width": 720, "height": 99999999999})", {540, 960}}),
    [](const testing::TestParamInfo<SizeFileCase>& info) { return std::string(info.param.name); });

TEST_F(TempDir, SavedSizeReadsBackAndCreatesTheFolder) {
    const std::filesystem::path file = dir / "nested" / "window.json";
    ASSERT_TRUE(save_window_size(file, PixelSize{600, 900}));
    // The fallback of 1 by 1 differs from the saved size, so a load that failed could not pass for
    // a good one.
    EXPECT_EQ(load_window_size(file, PixelSize{1, 1}), (PixelSize{600, 900}));
}

class WindowOpening : public TempDir {
protected:
    void SetUp() override {
        // With a display or a driver named in the environment, SDL could open a real window and
        // the no-display case would not arise.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) unsetenv(name);
    }
    void TearDown() override { unsetenv("SDL_VIDEODRIVER"); }
};

TEST_F(WindowOpening, WithoutDisplayReportsInsteadOfCrashing) {
    const WindowResult result = SdlWindow::open(WindowOptions{});
    EXPECT_EQ(result.window, nullptr);
    EXPECT_EQ(result.error, WindowError::no_display);
    EXPECT_FALSE(result.message.empty());
    EXPECT_EQ(result.message.find('\n'), std::string::npos);
}

TEST_F(WindowOpening, RemembersItsSizeBetweenRuns) {
    // SDL's dummy driver opens windows with no display at all.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    WindowOptions options;
    options.size_file = dir / "window.json";
    {
        // This window is destroyed at the end of the block, before the second one opens, so the
        // size has to come across through the file.
        WindowResult first = SdlWindow::open(options);
        ASSERT_NE(first.window, nullptr) << first.message;
        // No size file exists yet, so this is the default size from WindowOptions.
        EXPECT_EQ(first.window->size(), (PixelSize{540, 960}));
        first.window->resize(PixelSize{600, 1000});
    }
    WindowResult second = SdlWindow::open(options);
    ASSERT_NE(second.window, nullptr) << second.message;
    EXPECT_EQ(second.window->size(), (PixelSize{600, 1000}));
}

}  // namespace
}  // namespace engine
