/*
 * Checks the save stores, which keep text records under string keys. One contract suite runs the
 * same steps on the memory store and the SQLite store, so both must behave alike. Further tests
 * cover what only the SQLite store has: a file that outlives it, locks held by another connection,
 * a write-ahead log that must stay small, and a path that cannot be opened. The last test checks
 * how the default data folder is chosen from the environment.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <functional>

#include "base_temp_dir.hpp"
#include "platform/base/log.hpp"
#include "platform/base/save_store.hpp"

namespace {

using engine::SaveStore;
using namespace std::chrono_literals;

// A way to open one kind of store. The folder is passed to each kind, though the memory store
// ignores it.
struct StoreKind {
    const char* name;
    std::function<std::unique_ptr<SaveStore>(const std::filesystem::path& dir)> open;
};

void PrintTo(const StoreKind& c, std::ostream* os) {
    *os << c.name;
}

class SaveStoreContract : public ::testing::TestWithParam<StoreKind> {
protected:
    void SetUp() override {
        // A fatal failure here in SetUp makes GoogleTest skip the test body, so the tests can use
        // store_ without checking it for null.
        store_ = GetParam().open(dir_.path());
        ASSERT_NE(store_, nullptr);
    }
    // Declared before store_ so that it is destroyed after it; the store is closed while the
    // folder object still exists.
    base_test::TempDir dir_;
    std::unique_ptr<SaveStore> store_;
};

TEST_P(SaveStoreContract, RoundTripOverwriteAndRemove) {
    EXPECT_FALSE(store_->exists("KRVLive"));
    EXPECT_EQ(store_->load("KRVLive"), std::nullopt);

    // Single quotes, double quotes, backslashes and Korean text must come back byte for byte,
    // which would fail if the value were pasted into an SQL statement without escaping.
    const std::string record = "{\"name\":\"로봇\",\"quote\":\"a 'b' \\\"c\\\"\"}";
    ASSERT_TRUE(store_->save("KRVLive", record));
    // An empty value is a real record: exists() is true and load() gives "", not nullopt.
    ASSERT_TRUE(store_->save("other", ""));
    EXPECT_TRUE(store_->exists("KRVLive"));
    EXPECT_EQ(store_->load("KRVLive"), record);
    EXPECT_TRUE(store_->exists("other"));
    EXPECT_EQ(store_->load("other"), std::optional<std::string>(""));

    ASSERT_TRUE(store_->save("KRVLive", "second"));
    EXPECT_EQ(store_->load("KRVLive"), std::optional<std::string>("second"));

    EXPECT_TRUE(store_->remove("KRVLive"));
    EXPECT_FALSE(store_->exists("KRVLive"));
    EXPECT_EQ(store_->load("KRVLive"), std::nullopt);
    // Removing a key that is already gone counts as success, and the other record stays untouched.
    EXPECT_TRUE(store_->remove("KRVLive"));
    EXPECT_EQ(store_->load("other"), std::optional<std::string>(""));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SaveStoreContract,
    ::testing::Values(StoreKind{"memory", [](const auto&) { return engine::make_memory_store(); }},
                      StoreKind{"sqlite",
                                [](const auto& dir) { return engine::open_sqlite_store(dir / "save.db"); }}),
    [](const auto& info) { return std::string(info.param.name); });

class SqliteStoreTest : public ::testing::Test {
protected:
    base_test::TempDir dir_;
    // Neither "nested" nor "folder" exists yet, so opening the store has to create both.
    std::filesystem::path file_ = dir_.path() / "nested" / "folder" / "save.db";
};

TEST_F(SqliteStoreTest, CreatesTheFolderAndKeepsValuesAcrossReopen) {
    {
        auto store = engine::open_sqlite_store(file_);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->save("KRVLive", "{\"level\":3}"));
    }
    // The first store went out of scope above, so this value can only come from the file.
    auto again = engine::open_sqlite_store(file_);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->load("KRVLive"), std::optional<std::string>("{\"level\":3}"));
}

TEST_F(SqliteStoreTest, FailedWriteLogsAndKeepsTheOldValue) {
    auto store = engine::open_sqlite_store(file_, 10ms);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->save("KRVLive", "old"));

    // A second connection holding the write lock makes every write fail, even as root.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
    // In write-ahead mode this blocks other writers but not readers, so the load below still works
    // while save and remove fail.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        engine::LogCapture log;
        EXPECT_FALSE(store->save("KRVLive", "new"));
        EXPECT_FALSE(store->remove("KRVLive"));
        ASSERT_FALSE(log.lines().empty());
        EXPECT_EQ(log.lines()[0].level, engine::LogLevel::error);
        EXPECT_TRUE(log.contains("KRVLive"));
    }
    EXPECT_EQ(store->load("KRVLive"), std::optional<std::string>("old"));
    // Ends the transaction and with it the lock, so the same store object can write again without
    // being reopened.
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_EQ(store->load("KRVLive"), std::optional<std::string>("old"));
    // The store is usable again once the lock is gone.
    EXPECT_TRUE(store->save("KRVLive", "new"));
    EXPECT_EQ(store->load("KRVLive"), std::optional<std::string>("new"));
}

TEST_F(SqliteStoreTest, TheJournalStaysBoundedOverManySaves) {
    auto store = engine::open_sqlite_store(file_);
    ASSERT_NE(store, nullptr);
    std::uintmax_t largest = 0;
    // The 600 records hold over 1.8 million bytes together, far above the limit of 548864 checked
    // below, so a log that only grew would fail the test.
    for (int i = 0; i < 600; ++i) {
        // A changing record, as the game saves it.
        ASSERT_TRUE(store->save("KRVLive", std::string(3000, 'a' + i % 26) + std::to_string(i)));
        std::error_code ec;
        auto wal = file_;
        wal += "-wal";
        // On an error file_size returns the largest uintmax_t, so a missing -wal file fails the
        // limit check instead of passing as size 0.
        largest = std::max(largest, std::filesystem::file_size(wal, ec));
    }
    EXPECT_LE(largest, 70u * 4096u + 262144u);
    // 599 % 26 is 1, so the last record is 3000 times 'b' followed by "599".
    EXPECT_EQ(store->load("KRVLive"), std::string(3000, 'a' + 599 % 26) + "599");
}

TEST_F(SqliteStoreTest, UnopenableFileGivesNullAndLogs) {
    std::filesystem::create_directories(file_);  // a folder where the file should be
    engine::LogCapture log;
    EXPECT_EQ(engine::open_sqlite_store(file_), nullptr);
    EXPECT_TRUE(log.contains(file_.string()));
}

TEST(SaveStoreDataDir, EnvironmentOrder) {
    struct Env {
        const char* name;
        std::optional<std::string> saved;
    };
    // The old values are copied into strings before any setenv call can change what getenv pointed
    // to.
    std::vector<Env> env{{"CHIPSTORM_DATA_DIR", {}}, {"XDG_DATA_HOME", {}}, {"HOME", {}}};
    for (auto& e : env) {
        if (const char* v = std::getenv(e.name)) e.saved = v;
    }
    // The variables are set from weakest to strongest, so each step shows the new one overriding
    // those before it. HOME gets "/.local/share/chipstorm" added and XDG_DATA_HOME gets
    // "/chipstorm", while CHIPSTORM_DATA_DIR is used as it stands.
    setenv("HOME", "/home/p", 1);
    unsetenv("XDG_DATA_HOME");
    unsetenv("CHIPSTORM_DATA_DIR");
    EXPECT_EQ(engine::default_data_dir(), std::filesystem::path("/home/p/.local/share/chipstorm"));
    setenv("XDG_DATA_HOME", "/xdg", 1);
    EXPECT_EQ(engine::default_data_dir(), std::filesystem::path("/xdg/chipstorm"));
    setenv("CHIPSTORM_DATA_DIR", "/data", 1);
    EXPECT_EQ(engine::default_data_dir(), std::filesystem::path("/data"));
    // The checks above use EXPECT, which does not leave the test, so the environment is restored
    // even after a failed one. A variable that was not set before is removed, not set to "".
    for (const auto& e : env) {
        if (e.saved) {
            setenv(e.name, e.saved->c_str(), 1);
        } else {
            unsetenv(e.name);
        }
    }
}

}  // namespace
