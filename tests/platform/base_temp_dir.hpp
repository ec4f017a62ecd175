/*
 * Gives a test a folder below the system's temporary directory and deletes it when the guarding
 * object goes out of scope. The constructor builds a name prefix from the running test, has
 * leftovers with that prefix swept, then creates a folder named by prefix, process number and
 * random number. The sweep parses the process number back out of each name, so the layout built
 * here and the one the parser accepts must change together.
 */
#pragma once
// A fresh folder per test, removed again afterwards. A run that was killed or
// crashed cannot remove its folders, so the next run of the same test removes
// the ones whose process is gone.

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace base_test {

class TempDir {
public:
    TempDir() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string prefix = "chipstorm_";
        if (info) prefix += std::string(info->test_suite_name()) + "_" + info->name();
        // Names of parameterised tests contain slashes, which would turn the one folder into
        // nested ones that the sweep does not look into.
        std::replace(prefix.begin(), prefix.end(), '/', '_');
        prefix += "_";
        remove_left_over(prefix);
        path_ = std::filesystem::temp_directory_path() /
                (prefix + std::to_string(getpid()) + "_" + std::to_string(std::random_device{}()));
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        // The error_code form reports a failed removal without throwing; an exception leaving a
        // destructor would end the program.
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    [[nodiscard]] const std::filesystem::path& path() const { return path_; }

    void write(const std::filesystem::path& relative, std::string_view text) const {
        const auto file = path_ / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << text;
    }

    // The process number in "<prefix><pid>_<random>", or 0 for any other name.
    [[nodiscard]] static pid_t owner_of(std::string_view name, std::string_view prefix) {
        if (name.substr(0, prefix.size()) != prefix) return 0;
        const std::string_view rest = name.substr(prefix.size());
        const auto gap = rest.find('_');
        const auto digits = [](std::string_view t) {
            return !t.empty() && std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; });
        };
        // At most nine digits keep the number within a 32-bit pid_t and stol from throwing. A
        // second '_' fails the digit test of the part after the gap.
        if (gap == std::string_view::npos || !digits(rest.substr(0, gap)) || !digits(rest.substr(gap + 1)) ||
            gap > 9)
            return 0;
        return static_cast<pid_t>(std::stol(std::string(rest.substr(0, gap))));
    }

private:
    static void remove_left_over(const std::string& prefix) {
        std::error_code ec;
        for (std::filesystem::directory_iterator it(std::filesystem::temp_directory_path(), ec), end;
             !ec && it != end; it.increment(ec)) {
            const pid_t owner = owner_of(it->path().filename().string(), prefix);
            std::error_code ignored;
            // Signal 0 delivers nothing and only asks whether the process exists. EPERM means it
            // does, under another user, so only ESRCH frees the folder. An owner of 0 would
            // address the caller's own process group.
            if (owner > 0 && kill(owner, 0) != 0 && errno == ESRCH)
                std::filesystem::remove_all(it->path(), ignored);
        }
    }

    std::filesystem::path path_;
};

inline std::string read_file(const std::filesystem::path& file) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace base_test
