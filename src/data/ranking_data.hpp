#pragma once

#include <vector>

namespace chipstorm {

// Local comparison population for the share of players beaten; built, not loaded.
struct RankingData {
    std::vector<int> scores;

    // Every v in 0..435 appears (436 - v) / 10 times, ascending: 9,331 entries.
    static RankingData build() {
        RankingData data;
        for (int v = 0; v <= 435; ++v) {
            for (int n = 0; n < (436 - v) / 10; ++n) data.scores.push_back(v);
        }
        return data;
    }
};

}  // namespace chipstorm
