// Any stored record text: read into a record or refused with a reason, never undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/data_json.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chipstorm;
    const auto read = read_json_text<PlayerData>(std::string_view(reinterpret_cast<const char*>(data), size));
    if (read.value) (void)write_json_text(*read.value);
    (void)read_json_text<SeasonData>(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
