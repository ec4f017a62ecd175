/*
 * Sends each log line to stderr, to an append-mode file and to the live captures, in that order.
 * Both public calls end in write_line, which works on one LogState shared by the whole program.
 * The file size is counted in memory: open_file takes it from disk, write_file adds to it, and
 * rotate starts it over through open_file. A closed file stream is the sign that file logging is
 * off.
 */
#include "platform/base/log.hpp"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <utility>

namespace engine {
namespace {

struct LogState {
    bool to_stderr = true;
    std::ofstream file;
    std::filesystem::path path;
    std::uintmax_t max_bytes = 0;  // 0: no rotation
    std::uintmax_t bytes = 0;      // in the current file
    // Live captures by token; all of them see every line so captures can nest.
    std::vector<std::pair<std::size_t, std::vector<LogCapture::Line>*>> captures;
    std::size_t next_token = 1;
};

// Built on first use, so code that logs during static initialisation still finds a ready state.
LogState& state() {
    static LogState s;
    return s;
}

std::filesystem::path rotated_path(const std::filesystem::path& path) {
    return std::filesystem::path(path.string() + ".1");
}

void open_file(LogState& s) {
    std::error_code ec;
    s.bytes = std::filesystem::exists(s.path, ec) ? std::filesystem::file_size(s.path, ec) : 0;
    // On failure file_size returns the largest uintmax_t; kept as a count, it would upset the
    // rotation test.
    if (ec) s.bytes = 0;
    s.file.open(s.path, std::ios::out | std::ios::app);
}

void rotate(LogState& s) {
    s.file.close();
    std::error_code ec;
    std::filesystem::rename(s.path, rotated_path(s.path), ec);
    if (ec) std::filesystem::remove(s.path, ec);  // never grow past the limit
    open_file(s);
}

void write_file(LogState& s, std::string_view prefix, std::string_view line) {
    if (!s.file.is_open()) return;
    const std::uintmax_t size = prefix.size() + line.size() + 1;
    // With max_bytes 100 and 95 bytes written, "hello" as an error needs 7 + 5 + 1 = 13; 108 is
    // over, so it opens the new file. A line longer than the limit goes whole into an empty file,
    // since rotating that would gain nothing.
    if (s.max_bytes > 0 && s.bytes > 0 && s.bytes + size > s.max_bytes) rotate(s);
    if (!s.file.is_open()) return;
    s.file << prefix << line << '\n' << std::flush;
    s.bytes += size;
}

void write_line(LogLevel level, std::string_view line) {
    LogState& s = state();
    const std::string_view prefix = level == LogLevel::error ? "error: " : "";
    if (s.to_stderr) std::cerr << prefix << line << '\n' << std::flush;
    write_file(s, prefix, line);
    for (auto& [token, lines] : s.captures) lines->push_back({level, std::string(line)});
}

}  // namespace

void log_message(std::string_view line) {
    write_line(LogLevel::message, line);
}
void log_error(std::string_view line) {
    write_line(LogLevel::error, line);
}

void set_log_file(const std::filesystem::path& path, std::uintmax_t max_bytes) {
    LogState& s = state();
    if (s.file.is_open()) s.file.close();
    s.path = path;
    s.max_bytes = max_bytes;
    if (path.empty()) return;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    open_file(s);
    if (!s.file.is_open()) {
        // The file is closed here, so this error reaches only stderr and the captures.
        log_error("cannot open log file " + path.string());
        return;
    }
    // A file left over from a long session starts the next one rotated.
    if (max_bytes > 0 && s.bytes >= max_bytes) rotate(s);
}

void set_log_to_stderr(bool on) {
    state().to_stderr = on;
}

LogCapture::LogCapture() : token_(state().next_token++) {
    // The list holds the address of lines_, so a capture must stay where it was built.
    state().captures.emplace_back(token_, &lines_);
}

LogCapture::~LogCapture() {
    auto& captures = state().captures;
    std::erase_if(captures, [this](const auto& entry) { return entry.first == token_; });
}

bool LogCapture::contains(std::string_view text) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [text](const Line& line) { return line.text.find(text) != std::string::npos; });
}

}  // namespace engine
