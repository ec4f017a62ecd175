// A save file that cannot be opened or read is moved aside, never written over, and the game is
// told whether it plays on a new file or without saving.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "base_temp_dir.hpp"
#include "platform/base/log.hpp"
#include "platform/base/save_store_opening.hpp"

namespace {

using engine::StoreHealth;

// Reads the whole file in binary mode so that it can be compared byte for byte. A file that cannot
// be opened reads as an empty string.
std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write_bytes(const std::filesystem::path& file, const std::string& bytes) {
    // Opening replaces what the file held, and the temporary stream closes at the end of the
    // statement, so the bytes are written out before the function returns.
    std::ofstream(file, std::ios::binary) << bytes;
}

// Runs statements over a connection of its own, outside the store. A failed ASSERT leaves only
// this helper, not the test that called it.
void sql(const std::filesystem::path& file, const char* statements) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.string().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, statements, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// A good store holding a record large enough to span many pages, then one page overwritten.
void damaged_page(const std::filesystem::path& file) {
    {
        auto store = engine::open_sqlite_store(file);
        ASSERT_NE(store, nullptr);
        ASSERT_TRUE(store->save("KRVLive", std::string(40000, 'r')));
    }
    // Moves what the write-ahead log still holds into the main file and empties the log. Without
    // it the record might lie partly in the log, and the bytes changed below might not be the ones
    // a reader uses.
    sql(file, "PRAGMA wal_checkpoint(TRUNCATE)");
    std::string bytes = bytes_of(file);
    // Makes sure the bytes from 4096 to 4295 exist before they are overwritten.
    ASSERT_GT(bytes.size(), 3 * 4096u);
    // With pages of 4096 bytes this spoils the start of the second page. The first page, which
    // holds the file header, stays whole, so the file still looks like a database and the damage
    // shows only when more of it is read.
    for (std::size_t i = 4096; i < 4096 + 200; ++i) bytes[i] = '\x5a';
    write_bytes(file, bytes);
}

// One way to leave something unusable at the given path; make() runs before the store is opened.
struct BrokenCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

TEST(StoreOpening, UnreadableFilesAreKeptAsideAndANewStoreStarts) {
    const BrokenCase cases[] = {
        {"not a database", [](const auto& f) { write_bytes(f, std::string(5000, 'x')); }},
        {"a folder in its place", [](const auto& f) { std::filesystem::create_directories(f / "inner"); }},
        {"another schema", [](const auto& f) { sql(f, "CREATE TABLE save_data (k TEXT, v BLOB)"); }},
        {"a damaged page", damaged_page},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        base_test::TempDir dir;
        const auto file = dir.path() / "save.db";
        c.make(file);
        // One case puts a folder at the path, which has no bytes to compare, so the content check
        // is left out for it.
        const bool was_file = std::filesystem::is_regular_file(file);
        const std::string before = was_file ? bytes_of(file) : "";

        engine::LogCapture log;
        auto opened = engine::open_save_store(file);
        ASSERT_NE(opened.store, nullptr);
        EXPECT_EQ(opened.health, StoreHealth::kept_aside);
        // Only the start of the name is checked; what follows "save.db.unreadable." is left open
        // here.
        EXPECT_TRUE(opened.kept_as.filename().string().starts_with("save.db.unreadable."));
        if (was_file) {
            // Comparing inside EXPECT_TRUE prints the short message on a failure instead of
            // thousands of raw bytes.
            EXPECT_TRUE(bytes_of(opened.kept_as) == before) << "the kept file was changed";
        }
        // The log must name the kept file, so that a player can find the old save.
        EXPECT_TRUE(log.contains(opened.kept_as.string()));
        EXPECT_TRUE(opened.store->save("KRVLive", "{}"));
        EXPECT_EQ(opened.store->load("KRVLive"), std::optional<std::string>("{}"));

        // The next start finds the new file healthy and leaves the kept copy alone.
        opened.store.reset();
        // The first store was released just above, so this opens the file afresh and reads what
        // was really written to it.
        auto again = engine::open_save_store(file);
        EXPECT_EQ(again.health, StoreHealth::ok);
        EXPECT_EQ(again.store->load("KRVLive"), std::optional<std::string>("{}"));
        EXPECT_TRUE(std::filesystem::exists(opened.kept_as));
    }
}

TEST(StoreOpening, WithoutAnyPlaceToSaveTheGamePlaysInMemory) {
    base_test::TempDir dir;
    dir.write("blocker", "a file where the data folder should be");
    // "blocker" is a plain file, so no folder can be made under that name and no save.db below it.
    // A new file cannot be started there either, which leaves only the store in memory.
    auto opened = engine::open_save_store(dir.path() / "blocker" / "save.db");
    ASSERT_NE(opened.store, nullptr);
    EXPECT_EQ(opened.health, StoreHealth::not_saving);
    EXPECT_TRUE(opened.store->save("KRVLive", "{}"));  // in memory, for this session
    // The file standing in the way must be neither moved aside nor changed.
    EXPECT_TRUE(bytes_of(dir.path() / "blocker") == "a file where the data folder should be");
}

TEST(StoreOpening, AHealthyFileOpensAsItIs) {
    base_test::TempDir dir;
    const auto file = dir.path() / "save.db";
    // The temporary store is destroyed at the end of this statement, so the file is closed before
    // open_save_store looks at it.
    ASSERT_TRUE(engine::open_sqlite_store(file)->save("KRVLive", "kept"));
    auto opened = engine::open_save_store(file);
    EXPECT_EQ(opened.health, StoreHealth::ok);
    EXPECT_EQ(opened.store->load("KRVLive"), std::optional<std::string>("kept"));
}

}  // namespace
