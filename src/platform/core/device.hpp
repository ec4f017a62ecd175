#pragma once
// What the game asks of the device beyond input and output: its kind, the app's
// version, the clipboard and opening a web address. The SDL build has its own;
// headless (tests, tools) this one keeps the clipboard in memory and writes
// nothing outside.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class DevicePlatform { desktop, android, ios };

class Device {
public:
    virtual ~Device() = default;
    [[nodiscard]] virtual DevicePlatform platform() const { return DevicePlatform::desktop; }
    // "0.1.0": the build's version.
    [[nodiscard]] virtual std::string app_version() const;
    virtual void set_clipboard_text(std::string_view text) { clipboard_ = std::string(text); }
    [[nodiscard]] virtual std::string clipboard_text() const { return clipboard_; }
    // Returns whether the address was handed on.
    virtual bool open_url(std::string_view url);
    // Every address open_url was given, oldest first.
    [[nodiscard]] const std::vector<std::string>& opened_urls() const { return opened_; }

private:
    std::string clipboard_;
    std::vector<std::string> opened_;
};

}  // namespace engine
