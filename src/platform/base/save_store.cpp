/*
 * Provides a save store kept in a map and picks the folder for save data. The memory store follows
 * the same interface as the one on disk, but its values go when the object does. The folder comes
 * from the first environment variable that is set and not empty.
 */
#include "platform/base/save_store.hpp"

#include <cstdlib>
#include <map>

namespace engine {
namespace {

class MemoryStore final : public SaveStore {
public:
    bool exists(std::string_view key) const override { return values_.find(key) != values_.end(); }

    std::optional<std::string> load(std::string_view key) const override {
        const auto it = values_.find(key);
        if (it == values_.end()) return std::nullopt;
        return it->second;
    }

    bool save(std::string_view key, std::string_view value) override {
        values_.insert_or_assign(std::string(key), std::string(value));
        return true;
    }

    bool remove(std::string_view key) override {
        if (const auto it = values_.find(key); it != values_.end()) values_.erase(it);
        // Removing a key that is not there counts as success.
        return true;
    }

private:
    // The transparent comparison lets find take a string_view without building a string.
    std::map<std::string, std::string, std::less<>> values_;
};

std::filesystem::path env_path(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? std::filesystem::path(value) : std::filesystem::path();
}

}  // namespace

std::unique_ptr<SaveStore> make_memory_store() {
    return std::make_unique<MemoryStore>();
}

std::filesystem::path default_data_dir() {
    if (auto dir = env_path("CHIPSTORM_DATA_DIR"); !dir.empty()) return dir;
    if (auto dir = env_path("XDG_DATA_HOME"); !dir.empty()) return dir / "chipstorm";
    if (auto home = env_path("HOME"); !home.empty()) return home / ".local" / "share" / "chipstorm";
    // With no home known, the folder is relative to the working directory.
    return std::filesystem::path(".local") / "share" / "chipstorm";
}

}  // namespace engine
