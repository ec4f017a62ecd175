/*
 * Returns the build's version and records addresses instead of opening them.
 */
#include "platform/core/device.hpp"

namespace engine {

std::string Device::app_version() const {
    return CHIPSTORM_VERSION;
}

bool Device::open_url(std::string_view url) {
    opened_.emplace_back(url);
    return true;
}

}  // namespace engine
