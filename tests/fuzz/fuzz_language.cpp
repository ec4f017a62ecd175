// Any language file: its lists read, every entry's placeholders, tags and rich text taken apart,
// never out of range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/table_reader.hpp"
#include "data/text_markup.hpp"
#include "platform/base/csv.hpp"
#include "platform/ui/rich_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chipstorm;
    const auto csv = engine::CsvTable::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    UILanguageData language;
    table_reader::read_language(csv, language);
    for (int list = 0; list < UILanguageData::list_count; ++list) {
        for (const auto& entry : language.list(list)) {
            (void)text_markup::read_placeholders(entry);
            (void)text_markup::tag_fault(entry);
            (void)engine::parse_rich_text(entry, {});
        }
    }
    return 0;
}
