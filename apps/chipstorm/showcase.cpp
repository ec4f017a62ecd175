/*
 * Animates a bar from scene time and answers button clicks with a new text and a sound.
 * wire_showcase finds the four widgets by path and adds the driver only when all of them are
 * there, then fills its handles. start subscribes through the button handle, so that handle must
 * be set by then. Every use of a handle checks for null first, so a widget that is gone is
 * skipped.
 */
#include "showcase.hpp"

#include <cmath>
#include <numbers>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace chipstorm {

void ShowcaseDriver::start() {
    if (auto* b = button.get()) b->on_click().add_listener([this] { on_click(); });
}

void ShowcaseDriver::update() {
    auto* image = bar.get();
    if (!image || bar_period <= 0.0f) return;
    // One cosine turn per bar_period, starting empty: with a period of 4, the fill is 0 at 0 s, 1
    // at 2 s and 0 again at 4 s.
    const double phase = scene().time().time() / bar_period * 2.0 * std::numbers::pi;
    image->set_fill_amount(static_cast<float>(0.5 - 0.5 * std::cos(phase)));
}

void ShowcaseDriver::on_click() {
    ++clicks_;
    if (auto* text = status.get()) {
        text->set_text("<color=#5ff0ff>Clicked " + std::to_string(clicks_) +
                       (clicks_ == 1 ? " time" : " times") + "</color>  눌렀어요  押しました");
    }
    if (auto* sound = click_sound.get()) sound->play();
}

void ShowcaseDriver::visit_refs(engine::RefVisitor& v) {
    v("bar", bar);
    v("button", button);
    v("status", status);
    v("click_sound", click_sound);
}

namespace {

// Returns an empty handle on failure and records only the first path that failed, so missing must
// be cleared before a series of lookups.
template <class T>
engine::Handle<T> find_component(engine::GameObject& root, const char* path, std::string& missing) {
    engine::GameObject* object = root.find(path);
    T* component = object ? object->get_component<T>() : nullptr;
    if (!component && missing.empty()) missing = path;
    return component ? component->template handle_as<T>() : engine::Handle<T>{};
}

}  // namespace

bool wire_showcase(engine::GameObject& root, std::string& missing) {
    missing.clear();
    auto bar = find_component<engine::Image>(root, "canvas/bar/fill", missing);
    auto button = find_component<engine::Button>(root, "canvas/button", missing);
    auto status = find_component<engine::Text>(root, "canvas/status", missing);
    auto sound = find_component<engine::AudioSource>(root, "sound", missing);
    if (!missing.empty()) return false;
    auto& driver = root.add_component<ShowcaseDriver>();
    driver.bar = bar;
    driver.button = button;
    driver.status = status;
    driver.click_sound = sound;
    return true;
}

}  // namespace chipstorm
