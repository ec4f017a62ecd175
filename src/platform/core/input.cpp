/*
 * Turns raw key, stick and pointer events into held states and one-frame edges. Events may arrive
 * at any point before a frame; queries read the accumulated state until the end-of-frame call
 * clears the edges. The primary pointer is a copy of the first touch, so each pointer event
 * refreshes it.
 */
#include "platform/core/input.hpp"

#include <algorithm>

namespace engine {

namespace {
// Opposite keys cancel to 0, and two keys for the same side still count once.
float key_axis(const Input& in, Key neg_a, Key neg_b, Key pos_a, Key pos_b) {
    float v = 0.0f;
    if (in.key(neg_a) || in.key(neg_b)) v -= 1.0f;
    if (in.key(pos_a) || in.key(pos_b)) v += 1.0f;
    return v;
}
}  // namespace

float Input::axis(std::string_view name) const {
    if (name == "Horizontal") {
        float v = key_axis(*this, Key::a, Key::left, Key::d, Key::right);
        return v != 0.0f ? v : clamp(stick_.x, -1.0f, 1.0f);
    }
    if (name == "Vertical") {
        float v = key_axis(*this, Key::s, Key::down, Key::w, Key::up);
        return v != 0.0f ? v : clamp(stick_.y, -1.0f, 1.0f);
    }
    return 0.0f;
}

void Input::press(Key k) {
    auto& s = keys_[index(k)];
    // A repeated press of a held key raises no new edge. Press and release within one frame leave
    // both edges set with held false.
    if (!s.held) s.down = true;
    s.held = true;
}

void Input::release(Key k) {
    auto& s = keys_[index(k)];
    if (s.held) s.up = true;
    s.held = false;
}

void Input::set_stick(Vec2 v) {
    float len = v.length();
    // Limits the length, not each axis, so direction is kept: (3, 4) becomes (0.6, 0.8).
    stick_ = len > 1.0f ? v / len : v;
}

// The returned reference holds only until the list next grows or is erased from.
Pointer& Input::touch(int id) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [id](const Pointer& p) { return p.id == id; });
    if (it != touches_.end()) return *it;
    touches_.push_back(Pointer{id, {}, false, false, false});
    return touches_.back();
}

void Input::refresh_primary() {
    // With no touches left the old copy stays, which preserves the last position.
    if (!touches_.empty()) primary_ = touches_.front();
}

void Input::pointer_down(Vec2 position, int id) {
    Pointer& p = touch(id);
    p.position = position;
    if (!p.held) p.down = true;
    p.held = true;
    refresh_primary();
}

void Input::pointer_move(Vec2 position, int id) {
    touch(id).position = position;
    refresh_primary();
}

void Input::pointer_up(Vec2 position, int id) {
    Pointer& p = touch(id);
    p.position = position;
    if (p.held) p.up = true;
    p.held = false;
    refresh_primary();
}

std::optional<bool> Input::take_pause_request() {
    auto r = pause_request_;
    pause_request_.reset();
    return r;
}

void Input::end_frame() {
    for (auto& k : keys_) k.down = k.up = false;
    // Released touches go before edges are cleared; until now they stayed listed so the frame
    // could see their up edge.
    std::erase_if(touches_, [](const Pointer& p) { return !p.held; });
    for (auto& p : touches_) p.down = p.up = false;
    // The copy needs its own clearing, because the refresh does nothing when the list is empty.
    primary_.down = primary_.up = false;
    refresh_primary();
}

}  // namespace engine
