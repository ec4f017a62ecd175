#pragma once

namespace chipstorm {

// What is reported to the server's score list.
struct ScoreClass {
    int score = 0;
    bool operator==(const ScoreClass&) const = default;
};

}  // namespace chipstorm
