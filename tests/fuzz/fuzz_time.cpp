// Any time text, from the record or from the time endpoint: a time or nothing, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/date_time.hpp"
#include "online/network_time_source.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chipstorm;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    (void)parse_exact_date_time(text);
    (void)parse_lenient_date_time(text);
    std::string error;
    (void)NetworkTimeSource::parse_body(text, &error);
    return 0;
}
