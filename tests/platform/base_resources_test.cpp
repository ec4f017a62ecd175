/*
 * Checks how Resources turns a relative name into a file below its root. The fixture builds a root
 * folder "res" inside a temporary folder, so tests can place files both inside and outside it.
 * Names are tried as given and then with extensions, while paths or links that lead out of the
 * root give nothing and log an error.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "base_temp_dir.hpp"
#include "platform/base/log.hpp"
#include "platform/base/resources.hpp"

namespace {

using engine::Resources;

class ResourcesTest : public ::testing::Test {
protected:
    // Must stay declared before res_, whose initialiser calls dir_.path(); members are built in
    // this order.
    base_test::TempDir dir_;
    Resources res_{dir_.path() / "res"};
};

TEST_F(ResourcesTest, ExactNameThenExtensionsInOrder) {
    dir_.write("res/both", "bare");
    dir_.write("res/both.json", "json");
    dir_.write("res/table.json", "{}");
    dir_.write("res/table.txt", "text");
    dir_.write("res/table.csv", "a,b");
    dir_.write("res/notes.txt", "text");
    dir_.write("res/notes.csv", "a,b");
    dir_.write("res/csv/monster.csv", "id\n0\n");
    dir_.write("res/csv/boss.csv", "id\n1\n");

    struct Case {
        const char* path;
        std::optional<std::string> text;
    };
    // "both" finds the bare file before both.json, "table" prefers .json to .txt and .csv, and
    // "notes" prefers .txt to .csv. "csv" names a folder, which does not count as a file to load.
    const Case cases[] = {
        {"both", "bare"},        {"table", "{}"},
        {"notes", "text"},       {"csv/monster.csv", "id\n0\n"},
        {"csv/boss", "id\n1\n"}, {"missing", std::nullopt},
        {"csv", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(res_.load_text(c.path), c.text) << c.path;
    EXPECT_EQ(res_.find("table"), dir_.path() / "res" / "table.json");
}

// An empty file gives an empty string, not nullopt, so callers can tell it from a missing one.
TEST_F(ResourcesTest, EmptyFileLoadsAsEmptyText) {
    dir_.write("res/empty.txt", "");
    EXPECT_EQ(res_.load_text("empty"), std::optional<std::string>(""));
}

TEST_F(ResourcesTest, PathsLeavingTheRootAreRefusedAndLogged) {
    dir_.write("secret.txt", "outside");
    dir_.write("res/sub/inner.txt", "inside");
    const std::string absolute = (dir_.path() / "secret.txt").string();
    // "sub/../../secret.txt" goes down one folder and up two, so it ends outside the root although
    // it starts inside. The absolute path names an existing file and is refused all the same, as
    // is the empty path.
    for (const std::string& path : {std::string("../secret.txt"), std::string("../secret"),
                                    std::string("sub/../../secret.txt"), absolute, std::string("")}) {
        // A new capture for each path makes the count of one line apply to that path alone.
        engine::LogCapture log;
        EXPECT_EQ(res_.load_text(path), std::nullopt) << path;
        ASSERT_EQ(log.lines().size(), 1u) << path;
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::error);
    }
    EXPECT_EQ(res_.load_text("sub/inner"), std::optional<std::string>("inside"));
}

TEST_F(ResourcesTest, LinksLeadingOutOfTheRootAreRefused) {
    dir_.write("secret.txt", "outside");
    dir_.write("res/inner.txt", "inside");
    // "up" points at the parent of the root, so "up/secret.txt" leaves the root without any ".."
    // in its name. Checking the text of the path alone would miss it.
    std::filesystem::create_directory_symlink(dir_.path(), dir_.path() / "res" / "up");
    std::filesystem::create_symlink(dir_.path() / "secret.txt", dir_.path() / "res" / "leak.txt");
    std::filesystem::create_symlink(dir_.path() / "res" / "inner.txt", dir_.path() / "res" / "alias.txt");
    engine::LogCapture log;
    EXPECT_EQ(res_.load_text("leak"), std::nullopt);
    EXPECT_EQ(res_.load_text("up/secret.txt"), std::nullopt);
    EXPECT_EQ(log.lines().size(), 2u);
    EXPECT_EQ(res_.load_text("alias"), std::optional<std::string>("inside"));  // links within are fine
}

TEST(ResourcesRoot, EnvironmentOverridesTheBuiltInFolder) {
    const char* saved = std::getenv("CHIPSTORM_RESOURCES");
    // The value is copied before setenv, because the pointer from getenv may no longer hold it
    // afterwards.
    const std::string restore = saved ? saved : "";
    setenv("CHIPSTORM_RESOURCES", "/tmp/some_resources", 1);
    EXPECT_EQ(Resources::default_root(), std::filesystem::path("/tmp/some_resources"));
    unsetenv("CHIPSTORM_RESOURCES");
    // The variable is read on each call, so removing it brings the built-in folder back within the
    // same process.
    EXPECT_FALSE(Resources::default_root().empty());
    EXPECT_NE(Resources::default_root(), std::filesystem::path("/tmp/some_resources"));
    if (saved) setenv("CHIPSTORM_RESOURCES", restore.c_str(), 1);
}

}  // namespace
