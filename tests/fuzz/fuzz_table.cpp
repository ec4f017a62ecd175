// Any CSV text read as every game table: read or refused, never out of range.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "data/table_reader.hpp"
#include "platform/base/csv.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace chipstorm;
    const auto csv = engine::CsvTable::parse(std::string_view(reinterpret_cast<const char*>(data), size));
    MonsterInformData monsters;
    table_reader::read_monsters(csv, monsters);
    MonsterSkillInformData skills;
    table_reader::read_monster_skills(csv, skills);
    artifactInformData artifacts;
    table_reader::read_artifacts(csv, artifacts);
    ChipsetInformData chipsets;
    table_reader::read_chipset_grades(csv, chipsets);
    // Levels go into the object the grades have just filled, so the two calls share it and keep
    // this order. A level row refers to a chipset that a grade row creates; with levels first
    // there would be none to attach to.
    table_reader::read_chipset_levels(csv, chipsets);
    DroneInformData drones;
    table_reader::read_drones(csv, drones);
    return 0;
}
