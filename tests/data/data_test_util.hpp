#pragma once
// Shared set-up for the game data tests: fixture tables and a DataManager on
// an in-memory save store.

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/data_manager.hpp"
#include "platform/base/save_store.hpp"

namespace chipstorm::test {

inline std::filesystem::path fixture_dir(const std::string& m_name) {
    const char* root = std::getenv("CHIPSTORM_FIXTURES");
    return std::filesystem::path(root ? root : "tests/fixtures") / "data" / m_name;
}

// A memory store whose writes can be made to fail.
class FlakyStore : public engine::SaveStore {
public:
    bool exists(std::string_view key) const override { return inner_->exists(key); }
    std::optional<std::string> load(std::string_view key) const override { return inner_->load(key); }
    bool save(std::string_view key, std::string_view value) override {
        return !fail_saves && inner_->save(key, value);
    }
    bool remove(std::string_view key) override { return inner_->remove(key); }
    bool fail_saves = false;

private:
    std::unique_ptr<engine::SaveStore> inner_ = engine::make_memory_store();
};

inline DataManager make_manager(const std::string& m_tables = "tables",
                                std::unique_ptr<engine::SaveStore> m_store = engine::make_memory_store()) {
    DataManager dm(engine::Resources(fixture_dir(m_tables)), std::move(m_store));
    dm.hooks.system_language = [] { return SystemLanguage::Other; };
    return dm;
}

}  // namespace chipstorm::test
