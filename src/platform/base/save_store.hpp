#pragma once
// Key-value save store. Every save is one transaction: a failed or interrupted
// write leaves the previous value in place.

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class SaveStore {
public:
    virtual ~SaveStore() = default;
    [[nodiscard]] virtual bool exists(std::string_view key) const = 0;
    [[nodiscard]] virtual std::optional<std::string> load(std::string_view key) const = 0;
    // False when the write failed; the old value is then still there.
    virtual bool save(std::string_view key, std::string_view value) = 0;
    virtual bool remove(std::string_view key) = 0;
};

// In memory, for tests and tools.
std::unique_ptr<SaveStore> make_memory_store();

// One SQLite file. Opening creates the folder and the file when missing;
// returns nullptr (and logs why) when the file cannot be opened.
std::unique_ptr<SaveStore> open_sqlite_store(const std::filesystem::path& file);
// The same with how long a write waits for another connection's lock before it fails.
std::unique_ptr<SaveStore> open_sqlite_store(const std::filesystem::path& file,
                                             std::chrono::milliseconds busy_timeout);

// $CHIPSTORM_DATA_DIR, else $XDG_DATA_HOME/chipstorm, else ~/.local/share/chipstorm.
std::filesystem::path default_data_dir();

}  // namespace engine
