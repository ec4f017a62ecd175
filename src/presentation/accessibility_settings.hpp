#pragma once
// The reader's comfort options, kept in a small file of their own beside the
// record (the record's layout stays as it is): screen shake, reduced flashes,
// a colour-blind-safe palette for the cues that rely on colour, and text size.
// One scene service; every screen reads it when it draws, so a change shows at
// once. A file that does not read is moved aside and the defaults are used.

#include <filesystem>
#include <string>

#include "platform/render/color.hpp"

#include "platform/render/color.hpp"

namespace chipstorm {

struct AccessibilityOptions {
    static constexpr int text_sizes[] = {100, 115, 130};

    bool screen_shake = true;
    bool reduce_flash = false;
    bool safe_palette = false;
    int text_size = 100;  // percent, one of text_sizes

    bool operator==(const AccessibilityOptions&) const = default;
};

class AccessibilitySettings {
public:
    // An empty path keeps the options in memory only.
    explicit AccessibilitySettings(std::filesystem::path m_file = {});

    [[nodiscard]] const AccessibilityOptions& options() const { return options_; }
    // Takes the new options and writes the file; false when the write failed.
    bool set(const AccessibilityOptions& m_options);
    // Bumped by every set, so a drawer can tell it is out of date.
    [[nodiscard]] int revision() const { return revision_; }
    [[nodiscard]] const std::filesystem::path& file() const { return file_; }

    static std::string to_json(const AccessibilityOptions& m_options);
    // Unknown fields are ignored, missing ones keep their defaults; throws on bad JSON.
    static AccessibilityOptions from_json(const std::string& m_text);

private:
    void load();

    std::filesystem::path file_;
    AccessibilityOptions options_;
    int revision_ = 0;
};

// A flash as the options want it: reduced flashes keep a quarter of the change
// from the resting colour.
engine::Color flash_color(const AccessibilitySettings* m_settings, engine::Color m_full,
                          engine::Color m_rest);

}  // namespace chipstorm
