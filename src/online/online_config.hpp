#pragma once
// Addresses of the outside services. They are settings, not code: read from the
// environment first, then from config.json in the data folder.

#include <filesystem>
#include <string>

namespace chipstorm {

struct OnlineConfig {
    // GET answers the current date-time as text. Empty: the device clock is used.
    std::string time_endpoint;

    // CHIPSTORM_TIME_ENDPOINT, else "time_endpoint" in m_config_file when it exists.
    static OnlineConfig load(const std::filesystem::path& m_config_file);
    static OnlineConfig load_default();
};

}  // namespace chipstorm
