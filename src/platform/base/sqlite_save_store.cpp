/*
 * Keeps save values in one SQLite table, reached through statements prepared once and reused.
 * Opening goes in a fixed order: connect, check the file for damage, create the table, prepare the
 * statements, then switch the journal settings. A failure up to the prepared statements closes the
 * connection and returns nullptr, so a caller may then rename the file. Reads run a single SELECT,
 * while save and remove pass their change to write, which wraps it in a transaction.
 */
#include <sqlite3.h>

#include "platform/base/log.hpp"
#include "platform/base/save_store.hpp"

namespace engine {
namespace {

struct CloseDatabase {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Database = std::unique_ptr<sqlite3, CloseDatabase>;
using Statement = std::unique_ptr<sqlite3_stmt, FinalizeStatement>;

constexpr std::chrono::milliseconds default_busy_timeout{2000};

// Resets a statement when the call that used it ends, whatever the outcome.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse() {
        // A SELECT that stopped on a row keeps its read transaction open until it is reset.
        sqlite3_reset(statement_);
        // A reset alone keeps the bound values; clearing them stops an old key or value from
        // reaching the next use.
        sqlite3_clear_bindings(statement_);
    }
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;

    void bind(int index, std::string_view text) {
        // SQLITE_TRANSIENT makes SQLite copy the text, so the view need only last through this
        // call. The explicit length means it needs no terminator.
        sqlite3_bind_text(statement_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    int step() { return sqlite3_step(statement_); }
    std::string column_text(int index) {
        // The text is fetched before its length, the order SQLite asks for, and copied because the
        // pointer dies with the reset. A NULL column gives an empty string.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement_, index));
        return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement_, index)))
                    : std::string();
    }

private:
    sqlite3_stmt* statement_;
};

class SqliteStore final : public SaveStore {
public:
    SqliteStore(Database db, std::filesystem::path file) : db_(std::move(db)), file_(std::move(file)) {}

    // Must run after the table exists, since preparing the SELECT, INSERT and DELETE looks it up.
    // BEGIN IMMEDIATE takes the write lock at the start, so a wait for another connection comes
    // before any change is made.
    bool prepare_all() {
        return prepare(begin_, "BEGIN IMMEDIATE") && prepare(commit_, "COMMIT") &&
               prepare(rollback_, "ROLLBACK") &&
               prepare(select_, "SELECT value FROM save_data WHERE key = ?1") &&
               prepare(upsert_,
                       "INSERT INTO save_data (key, value) VALUES (?1, ?2) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value") &&
               prepare(delete_, "DELETE FROM save_data WHERE key = ?1");
    }

    bool exists(std::string_view key) const override { return read(key).has_value(); }

    std::optional<std::string> load(std::string_view key) const override { return read(key); }

    bool save(std::string_view key, std::string_view value) override {
        return write("save", key, [&] {
            StatementUse use(upsert_.get());
            use.bind(1, key);
            use.bind(2, value);
            // The step runs before use is destroyed, so the statement is already reset when write
            // goes on to COMMIT.
            return use.step();
        });
    }

    bool remove(std::string_view key) override {
        return write("remove", key, [&] {
            StatementUse use(delete_.get());
            use.bind(1, key);
            // A DELETE that matches no row also ends in SQLITE_DONE, so removing a missing key
            // succeeds, as in the memory store.
            return use.step();
        });
    }

private:
    bool prepare(Statement& statement, const char* sql) {
        sqlite3_stmt* raw = nullptr;
        const int rc = sqlite3_prepare_v3(db_.get(), sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
        statement.reset(raw);
        if (rc != SQLITE_OK) fail("prepare", sql);
        return rc == SQLITE_OK;
    }

    std::optional<std::string> read(std::string_view key) const {
        StatementUse use(select_.get());
        use.bind(1, key);
        const int rc = use.step();
        // The key is the primary key, so one step finds the only possible row. A read error gives
        // nullopt like a missing key; only the log tells them apart.
        if (rc == SQLITE_ROW) return use.column_text(0);
        if (rc != SQLITE_DONE) fail("load", key);
        return std::nullopt;
    }

    // One transaction per write, so a failure leaves the stored value as it was.
    template <typename Change>
    bool write(const char* what, std::string_view key, Change change) {
        {
            StatementUse begin(begin_.get());
            if (begin.step() != SQLITE_DONE) {
                // No transaction was started, so there is nothing to roll back.
                fail(what, key);
                return false;
            }
        }
        if (change() != SQLITE_DONE) {
            // Logged before the rollback, which would replace the connection's error message.
            fail(what, key);
            StatementUse rollback(rollback_.get());
            rollback.step();
            return false;
        }
        StatementUse commit(commit_.get());
        if (commit.step() != SQLITE_DONE) {
            fail(what, key);
            // A COMMIT refused as busy leaves the transaction open, and the next BEGIN would then
            // fail. Some errors end the transaction by themselves; autocommit is back on in that
            // case, and a ROLLBACK would itself be an error.
            if (!sqlite3_get_autocommit(db_.get())) {
                StatementUse rollback(rollback_.get());
                rollback.step();
            }
            return false;
        }
        return true;
    }

    // Reads the connection's latest error, so call it before anything else uses the connection.
    void fail(const char* what, std::string_view subject) const {
        log_error("save store " + file_.string() + ": " + what + " " + std::string(subject) +
                  " failed: " + sqlite3_errmsg(db_.get()));
    }

    Database db_;
    std::filesystem::path file_;
    // Declared after db_ so that they are destroyed first: statements are finalized before the
    // connection closes.
    Statement begin_, commit_, rollback_, select_, upsert_, delete_;
};

}  // namespace

std::unique_ptr<SaveStore> open_sqlite_store(const std::filesystem::path& file) {
    return open_sqlite_store(file, default_busy_timeout);
}

std::unique_ptr<SaveStore> open_sqlite_store(const std::filesystem::path& file,
                                             std::chrono::milliseconds busy_timeout) {
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) {
        log_error("save store: cannot create folder " + file.parent_path().string() + ": " + ec.message());
        return nullptr;
    }
    sqlite3* raw = nullptr;
    const int rc =
        sqlite3_open_v2(file.string().c_str(), &raw, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // SQLite usually hands back a handle even when opening fails, and it must still be closed, so
    // it gets an owner before rc is checked. Without a handle the message comes from rc alone.
    Database db(raw);
    if (rc != SQLITE_OK) {
        log_error("save store: cannot open " + file.string() + ": " +
                  (db ? sqlite3_errmsg(db.get()) : sqlite3_errstr(rc)));
        return nullptr;
    }
    sqlite3_extended_result_codes(db.get(), 1);
    // Set before the first statement, so the check and the table setup wait for locks as well.
    sqlite3_busy_timeout(db.get(), static_cast<int>(busy_timeout.count()));
    // A damaged page reads as a missing record unless it is looked for now.
    std::string verdict;
    // Opening hardly looks at the content, so a file that is not a database shows up here. A sound
    // file gives the single row "ok"; the argument 1 stops at the first problem. If the check
    // cannot run, verdict stays empty and the connection's error is logged instead.
    sqlite3_exec(
        db.get(), "PRAGMA quick_check(1)",
        [](void* out, int, char** values, char**) {
            *static_cast<std::string*>(out) = values[0] ? values[0] : "";
            return 0;
        },
        &verdict, nullptr);
    if (verdict != "ok") {
        log_error("save store: " + file.string() +
                  " is damaged: " + (verdict.empty() ? std::string(sqlite3_errmsg(db.get())) : verdict));
        return nullptr;
    }
    char* message = nullptr;
    if (sqlite3_exec(db.get(),
                     "CREATE TABLE IF NOT EXISTS save_data (key TEXT PRIMARY KEY, value TEXT NOT NULL)",
                     nullptr, nullptr, &message) != SQLITE_OK) {
        log_error("save store: cannot set up " + file.string() + ": " +
                  (message ? message : "unknown error"));
        // SQLite allocated the message, so its own free must release it; null is accepted.
        sqlite3_free(message);
        return nullptr;
    }
    sqlite3* handle = db.get();
    auto store = std::make_unique<SqliteStore>(std::move(db), file);
    if (!store->prepare_all()) return nullptr;
    // Only now that the file is known to be ours: WAL keeps the last committed value readable
    // while another connection writes.
    sqlite3_exec(handle, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr);
    // A save is a few pages: checkpoint every 64 pages and cut the log back to 256 KiB after each
    // checkpoint, so the journal stays small however often the game saves.
    sqlite3_exec(handle, "PRAGMA wal_autocheckpoint=64", nullptr, nullptr, nullptr);
    sqlite3_exec(handle, "PRAGMA journal_size_limit=262144", nullptr, nullptr, nullptr);
    return store;
}

}  // namespace engine
