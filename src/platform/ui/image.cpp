/*
 * Works out where an image draws and how large its border is. The sprite's size and default border
 * come from provider services of the scene, so a detached image falls back to its own border or
 * none. The drawing rect is built in two steps: draw_rect fits the sprite to the widget, then
 * filled_rect cuts that result by the fill amount.
 */
#include "platform/ui/image.hpp"

#include <cmath>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/sprite_size_provider.hpp"

namespace engine {

void Image::set_fill_amount(float amount) {
    fill_amount_ = std::isnan(amount) ? 0.0f : clamp01(amount);
}

void Image::set_pixels_per_unit_multiplier(float m) {
    // Infinity is refused too, since canvas_border divides by this value and would shrink the
    // border to nothing.
    if (m > 0.0f && std::isfinite(m)) pixels_per_unit_multiplier_ = m;
}

SpriteBorder Image::border() const {
    if (border_) return *border_;
    const SpriteBorderProvider* table = attached() ? scene().service<SpriteBorderProvider>() : nullptr;
    return table ? table->sprite_border(sprite_).value_or(SpriteBorder{}) : SpriteBorder{};
}

const SpriteSizeProvider* Image::sizes() const {
    return attached() ? scene().service<SpriteSizeProvider>() : nullptr;
}

bool Image::set_native_size(const SpriteSizeProvider& sizes) {
    auto size = sizes.sprite_size(sprite_);
    auto* rt = attached() ? game_object().get_component<RectTransform>() : nullptr;
    // Both lookups are checked before the rect is touched, so a failure leaves it unchanged.
    if (!size || !rt) return false;
    // Native size means a point-anchored rect of exactly that size.
    rt->set_anchor_max(rt->anchor_min());
    // With the anchors together, the size delta is the whole size.
    rt->set_size_delta(*size);
    return true;
}

bool Image::set_native_size() {
    const SpriteSizeProvider* s = sizes();
    return s && set_native_size(*s);
}

Rect Image::draw_rect() const {
    auto* rt = attached() ? game_object().get_component<RectTransform>() : nullptr;
    if (!rt) return {};
    Rect r = rt->rect();
    const SpriteSizeProvider* s = preserve_aspect_ || cover_ ? sizes() : nullptr;
    auto native = s ? s->sprite_size(sprite_) : std::nullopt;
    if (!native || native->x <= 0.0f || native->y <= 0.0f) return r;
    Vec2 box = r.size();
    // For a 200x100 box and a 50x50 sprite the ratios are 4 and 2: cover takes 4 and draws
    // 200x200, preserve_aspect takes 2 and draws 100x100.
    const float fit = cover_ ? std::max(box.x / native->x, box.y / native->y)
                             : std::min(box.x / native->x, box.y / native->y);
    return Rect::from_center(r.center(), *native * fit);
}

Rect Image::filled_rect() const {
    Rect r = draw_rect();
    Vec2 size = r.size();
    if (fill_method_ == FillMethod::horizontal) {
        float w = size.x * fill_amount_;
        // A rect from x 0 to 200 filled to 0.25 shows 150 to 200 here, and 0 to 50 from the other
        // origin.
        if (fill_origin_ == 1) return {{r.max.x - w, r.min.y}, r.max};
        return {r.min, {r.min.x + w, r.max.y}};
    }
    if (fill_method_ == FillMethod::vertical) {
        float h = size.y * fill_amount_;
        if (fill_origin_ == 1) return {{r.min.x, r.max.y - h}, r.max};
        return {r.min, {r.max.x, r.min.y + h}};
    }
    return r;
}

}  // namespace engine
