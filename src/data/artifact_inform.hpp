/*
 * Plain rows of the artifact table: each artifact carries two option slots, an id with its amount.
 */
#pragma once

#include <vector>

namespace chipstorm {

struct ArtifactInform {
    int id = 0;
    int grade = 0;
    int category = 0;
    int option0 = 0;  // ITEM_OPTION_ID
    float option_amount0 = 0;
    int option1 = 0;
    float option_amount1 = 0;
};

struct artifactInformData {
    int version = 0;
    std::vector<ArtifactInform> artifacts;
};

}  // namespace chipstorm
