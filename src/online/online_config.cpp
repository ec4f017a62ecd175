/*
 * Builds the service settings in layers: empty defaults, then the config file, then the
 * environment, where a later layer overwrites an earlier one.
 */
#include "online/online_config.hpp"

#include <cstdlib>
#include <fstream>

#include "platform/base/json.hpp"
#include "platform/base/log.hpp"
#include "platform/base/save_store.hpp"

namespace chipstorm {

OnlineConfig OnlineConfig::load(const std::filesystem::path& m_config_file) {
    OnlineConfig config;
    // With an error code, a path that cannot be examined counts as absent instead of throwing.
    std::error_code ec;
    if (std::filesystem::exists(m_config_file, ec)) {
        std::ifstream in(m_config_file);
        // Exceptions are off, so malformed text yields a discarded value, which is tested next.
        const auto json = engine::Json::parse(in, nullptr, false);
        if (json.is_discarded() || !json.is_object()) {
            engine::log_error("config: " + m_config_file.string() + " is not a JSON object");
        } else if (auto it = json.find("time_endpoint"); it != json.end() && it->is_string()) {
            config.time_endpoint = it->get<std::string>();
        }
    }
    // A variable that is set but empty still wins, which clears the file's endpoint.
    if (const char* env = std::getenv("CHIPSTORM_TIME_ENDPOINT"); env != nullptr) {
        config.time_endpoint = env;
    }
    return config;
}

OnlineConfig OnlineConfig::load_default() {
    return load(engine::default_data_dir() / "config.json");
}

}  // namespace chipstorm
