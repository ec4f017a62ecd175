/*
 * Opens the save file, falling back first to a fresh file and then to memory. The old file has to
 * be moved before the second attempt, which would otherwise meet the same file again. Each
 * fallback is logged, and health tells the caller which one was taken.
 */
#include "platform/base/save_store_opening.hpp"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "platform/base/log.hpp"

namespace engine {
namespace {

std::string utc_suffix() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc{};
    gmtime_r(&now, &utc);
    // Four digits of year and five pairs make 14 characters, plus the terminator.
    char text[16];
    std::strftime(text, sizeof text, "%Y%m%d%H%M%S", &utc);
    return text;
}

std::filesystem::path with_suffix(const std::filesystem::path& file, const std::string& suffix) {
    auto out = file;
    out += suffix;
    return out;
}

// Moves the file and its journals aside under a name no other file has; false when it cannot.
bool move_aside(const std::filesystem::path& file, std::filesystem::path& moved_to) {
    std::error_code ec;
    std::filesystem::path target = with_suffix(file, ".unreadable." + utc_suffix());
    // A rename would silently replace an existing file, so a free name is sought first; a second
    // file within the same second gets "-2". symlink_status makes a dangling link count as taken
    // too.
    for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(target, ec)); ++n)
        target = with_suffix(file, ".unreadable." + utc_suffix() + "-" + std::to_string(n));
    std::filesystem::rename(file, target, ec);
    if (ec) {
        log_error("save store: cannot move " + file.string() + " aside: " + ec.message());
        return false;
    }
    // SQLite finds journals by the database name plus these suffixes. Left behind, they would be
    // taken for the new file's; renamed to match, they stay with the old one.
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        const auto from = with_suffix(file, journal);
        if (std::filesystem::exists(std::filesystem::symlink_status(from, ec)))
            std::filesystem::rename(from, with_suffix(target, journal), ec);
    }
    moved_to = target;
    return true;
}

}  // namespace

OpenedStore open_save_store(const std::filesystem::path& file) {
    OpenedStore opened;
    if ((opened.store = open_sqlite_store(file))) return opened;

    std::error_code ec;
    const bool something_there = std::filesystem::exists(std::filesystem::symlink_status(file, ec));
    // With nothing at the path, as when its folder cannot be made, there is nothing to move and
    // the memory store follows at once.
    if (something_there && move_aside(file, opened.kept_as)) {
        if ((opened.store = open_sqlite_store(file))) {
            opened.health = StoreHealth::kept_aside;
            log_error("save store: the unreadable file was kept as " + opened.kept_as.string() +
                      "; started a new one");
            return opened;
        }
    }
    opened.store = make_memory_store();
    opened.health = StoreHealth::not_saving;
    log_error("save store: nothing can be saved to " + file.string() + "; playing without saving");
    return opened;
}

}  // namespace engine
