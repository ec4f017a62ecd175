#pragma once

namespace chipstorm {

// Inventory row built from the record's per-chipset arrays for sorting; not stored.
struct SavedChipset {
    int chipset_id = 0;
    int chipset_grade = 0;
    int chipset_cnt = 0;
    int chipset_plus = 0;
};

}  // namespace chipstorm
