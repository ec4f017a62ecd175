#pragma once
// Opening the game's save file so that no failure is silent and nothing unreadable is written over.

#include <filesystem>
#include <memory>

#include "platform/base/save_store.hpp"

namespace engine {

enum class StoreHealth {
    ok,
    kept_aside,  // the old file could not be read; it was moved aside and a new one started
    not_saving,  // no file could be opened or made: the game plays on without saving
};

struct OpenedStore {
    std::unique_ptr<SaveStore> store;  // never null
    StoreHealth health = StoreHealth::ok;
    std::filesystem::path kept_as;  // where the unreadable file went, for kept_aside
};

// Opens (or creates) the SQLite file; one that cannot be opened is renamed to
// "<file>.unreadable.<utc time>" (with its journal files) and a new file is started in its place;
// where even that fails, a store in memory stands in.
OpenedStore open_save_store(const std::filesystem::path& file);

}  // namespace engine
