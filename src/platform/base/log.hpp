#pragma once
// Plain log lines: a message or an error, to stderr and to the log file.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { message, error };

void log_message(std::string_view line);
void log_error(std::string_view line);

// Also append every line to this file (created if missing). An empty path
// stops file logging. With a size limit the file is rotated: once it would
// pass max_bytes it becomes NAME.1 (replacing the older one) and a new file
// starts, so the two never hold much more than twice the limit.
void set_log_file(const std::filesystem::path& path, std::uintmax_t max_bytes = 0);

// Keeps stderr quiet, for tools whose stdout must stay machine readable.
void set_log_to_stderr(bool on);

// Collects every line written while it lives; tests assert on logged lines.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    struct Line {
        LogLevel level;
        std::string text;
    };
    [[nodiscard]] const std::vector<Line>& lines() const { return lines_; }
    [[nodiscard]] bool contains(std::string_view text) const;

private:
    std::vector<Line> lines_;
    std::size_t token_;
};

}  // namespace engine
