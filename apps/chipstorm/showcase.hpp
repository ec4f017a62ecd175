#pragma once
// The start-up screen until the game's own scenes exist: drives the energy bar,
// answers the button with a new status text and a click sound.

#include <string>

#include "platform/audio/audio_source.hpp"
#include "platform/core/component_of.hpp"
#include "platform/core/handle.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/text.hpp"

namespace chipstorm {

class ShowcaseDriver : public engine::ComponentOf<ShowcaseDriver> {
public:
    engine::Handle<engine::Image> bar;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Text> status;
    engine::Handle<engine::AudioSource> click_sound;
    float bar_period = 4.0f;  // seconds for the bar to fill and drain once

    void start() override;
    void update() override;
    void visit_refs(engine::RefVisitor& v) override;

    [[nodiscard]] int clicks() const { return clicks_; }

private:
    void on_click();
    int clicks_ = 0;
};

// Adds the driver to the showcase prefab's root, linked to its widgets. The
// prefab itself names engine components only, so check-prefabs reads it too.
// False, with the path that is missing, when the tree is not the showcase.
bool wire_showcase(engine::GameObject& root, std::string& missing);

}  // namespace chipstorm
