#pragma once

namespace chipstorm {

// Inventory row built from the record's per-drone arrays for sorting; not stored.
struct SavedDrones {
    int drone_id = 0;
    int drone_grade = 0;
    int drone_cnt = 0;
    int drone_plus = 0;
};

}  // namespace chipstorm
