#pragma once
// Test helpers that drive the UI of a HeadlessApp the way a player would: every
// press goes through Input and the UI input system, never by calling handlers.

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/harness.hpp"

namespace engine {

struct UiResult {
    bool ok = false;
    std::string reason;  // why it failed, for the test's message
    explicit operator bool() const { return ok; }
};

// Presses and releases the pointer at the centre of the button at path, stepping a
// frame after each. Fails without touching input when the object is missing,
// inactive, hidden, not an interactable button, or covered by another widget.
UiResult click(HeadlessApp& app, std::string_view path);

struct UiText {
    std::string plain;  // markup removed
    std::string raw;
};
// The Text on the object at path (or the first one below it).
std::optional<UiText> text_of(HeadlessApp& app, std::string_view path);

// Active, not faded out by a canvas group or its own colour, and at least partly on screen.
bool is_visible(HeadlessApp& app, std::string_view path);

// Touches the scene's first active joystick and drags to the given output
// (joystick units, so length 1 is the rim); a later call moves the same touch.
UiResult drag_joystick(HeadlessApp& app, Vec2 vector);
void release_joystick(HeadlessApp& app);

}  // namespace engine
