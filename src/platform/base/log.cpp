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
    // Live captures by token; all of them see every line so captures can nest.
    std::vector<std::pair<std::size_t, std::vector<LogCapture::Line>*>> captures;
    std::size_t next_token = 1;
};

LogState& state() {
    static LogState s;
    return s;
}

void write_line(LogLevel level, std::string_view line) {
    LogState& s = state();
    const std::string_view prefix = level == LogLevel::error ? "error: " : "";
    if (s.to_stderr) std::cerr << prefix << line << '\n' << std::flush;
    if (s.file.is_open()) s.file << prefix << line << '\n' << std::flush;
    for (auto& [token, lines] : s.captures) lines->push_back({level, std::string(line)});
}

}  // namespace

void log_message(std::string_view line) {
    write_line(LogLevel::message, line);
}
void log_error(std::string_view line) {
    write_line(LogLevel::error, line);
}

void set_log_file(const std::filesystem::path& path) {
    LogState& s = state();
    if (s.file.is_open()) s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::out | std::ios::app);
    if (!s.file.is_open()) log_error("cannot open log file " + path.string());
}

void set_log_to_stderr(bool on) {
    state().to_stderr = on;
}

LogCapture::LogCapture() : token_(state().next_token++) {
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
