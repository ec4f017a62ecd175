#pragma once
// A reader's text size for every Text of the scene (a scene service). Above 1
// a text grows, but shrinks back to fit its rect and never below its own size,
// so a larger setting cannot push words out of a button or a panel.

namespace engine {

struct TextScale {
    float factor = 1.0f;
};

}  // namespace engine
