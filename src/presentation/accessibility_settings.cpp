/*
 * Keeps the options in memory and mirrors them to a JSON file. The constructor loads that file
 * when a path is given, and set stores the new options, bumps the revision and rewrites the file.
 * Loading and setting both snap the text size, so options() holds one of the supported steps.
 * flash_color stands apart from the storage and reads the options at the moment of the call.
 */
#include "presentation/accessibility_settings.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/base/json.hpp"
#include "platform/base/log.hpp"

namespace chipstorm {

namespace {

// Scans for the smallest distance, so 110 gives 115 (5 away against 10), and values beyond the
// ends give the end: 200 becomes 130.
int nearest_text_size(int m_percent) {
    int best = AccessibilityOptions::text_sizes[0];
    for (int size : AccessibilityOptions::text_sizes)
        if (std::abs(size - m_percent) < std::abs(best - m_percent)) best = size;
    return best;
}

}  // namespace

AccessibilitySettings::AccessibilitySettings(std::filesystem::path m_file) : file_(std::move(m_file)) {
    if (!file_.empty()) load();
}

std::string AccessibilitySettings::to_json(const AccessibilityOptions& m_options) {
    engine::Json j;
    j["screen_shake"] = m_options.screen_shake;
    j["reduce_flash"] = m_options.reduce_flash;
    j["safe_palette"] = m_options.safe_palette;
    j["text_size"] = m_options.text_size;
    return j.dump(1);
}

AccessibilityOptions AccessibilitySettings::from_json(const std::string& m_text) {
    const engine::Json j = engine::Json::parse(m_text);
    // An array or a bare number is valid JSON but has no fields; throwing sends load down the same
    // path as a parse error.
    if (!j.is_object()) throw std::runtime_error("not a JSON object");
    AccessibilityOptions o;
    o.screen_shake = j.value("screen_shake", o.screen_shake);
    o.reduce_flash = j.value("reduce_flash", o.reduce_flash);
    o.safe_palette = j.value("safe_palette", o.safe_palette);
    o.text_size = nearest_text_size(j.value("text_size", o.text_size));
    return o;
}

void AccessibilitySettings::load() {
    std::ifstream in(file_);
    if (!in) return;  // none yet: the defaults
    std::stringstream text;
    text << in.rdbuf();
    // Closed before parsing because the catch below renames the file, which some platforms refuse
    // while it is open.
    in.close();
    try {
        options_ = from_json(text.str());
    } catch (const std::exception& e) {
        // Kept for whoever wants to look; the next save writes a good file.
        std::filesystem::path aside = file_;
        aside += ".bad";
        std::error_code ec;
        std::filesystem::rename(file_, aside, ec);
        engine::log_error("settings file " + file_.string() + " did not read (" + e.what() + "), kept as " +
                          aside.string() + "; using the defaults");
        options_ = {};
    }
}

bool AccessibilitySettings::set(const AccessibilityOptions& m_options) {
    options_ = m_options;
    options_.text_size = nearest_text_size(options_.text_size);
    // Options and revision change before the write, so after a false result the screens still show
    // the new options and just the file is behind.
    ++revision_;
    if (file_.empty()) return true;
    // Written beside the target and then renamed over it, so a failed write leaves the previous
    // file whole. The inner scope closes the stream before the rename.
    std::filesystem::path temp = file_;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::trunc);
        out << to_json(options_) << "\n";
        if (!out.flush()) {
            engine::log_error("cannot write the settings file " + temp.string());
            return false;
        }
    }
    std::error_code ec;
    std::filesystem::rename(temp, file_, ec);
    if (ec) engine::log_error("cannot replace the settings file " + file_.string() + ": " + ec.message());
    return !ec;
}

// Each channel is mixed, alpha included: rest 0.2 and full 1.0 give 0.4. Null settings count as
// the option being off.
engine::Color flash_color(const AccessibilitySettings* m_settings, engine::Color m_full,
                          engine::Color m_rest) {
    if (!m_settings || !m_settings->options().reduce_flash) return m_full;
    constexpr float kept = 0.25f;
    const auto mix = [](float rest, float full) { return rest + (full - rest) * kept; };
    return {mix(m_rest.r, m_full.r), mix(m_rest.g, m_full.g), mix(m_rest.b, m_full.b),
            mix(m_rest.a, m_full.a)};
}

}  // namespace chipstorm
