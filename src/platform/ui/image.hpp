#pragma once
// A sprite drawn in its rect. Bars and gauges are filled images: fill_amount
// (kept in 0..1) cuts the rect from the fill origin (horizontal: 0 left, 1
// right; vertical: 0 bottom, 1 top; radial: 0 bottom, 1 right, 2 top, 3 left,
// sweeping clockwise unless told otherwise). A sliced image keeps its border
// unstretched (corners as they are, edges stretched along, the centre both
// ways); a horizontal or vertical fill then cuts the sliced shape.

#include <memory>
#include <optional>
#include <string>

#include "platform/render/material_slot.hpp"
#include "platform/render/rect.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/ui/sprite_border_provider.hpp"

namespace engine {

class SpriteSizeProvider;

enum class FillMethod { none, horizontal, vertical, radial };
enum class ImageType { simple, sliced };

class Image : public Graphic {
public:
    [[nodiscard]] std::unique_ptr<Component> clone() const override { return std::make_unique<Image>(*this); }

    [[nodiscard]] const std::string& sprite() const { return sprite_; }
    void set_sprite(std::string name) { sprite_ = std::move(name); }

    [[nodiscard]] FillMethod fill_method() const { return fill_method_; }
    void set_fill_method(FillMethod m) { fill_method_ = m; }
    [[nodiscard]] float fill_amount() const { return fill_amount_; }
    // Clamped to 0..1; NaN reads as empty.
    void set_fill_amount(float amount);
    [[nodiscard]] int fill_origin() const { return fill_origin_; }
    void set_fill_origin(int origin) { fill_origin_ = origin; }
    [[nodiscard]] bool fill_clockwise() const { return fill_clockwise_; }
    void set_fill_clockwise(bool on) { fill_clockwise_ = on; }

    [[nodiscard]] ImageType image_type() const { return image_type_; }
    void set_image_type(ImageType t) { image_type_ = t; }
    // A border set here wins over the sprite's entry in the scene's border table.
    void set_border(SpriteBorder b) { border_ = b; }
    void clear_border() { border_.reset(); }
    // In sprite pixels: the image's own, else the table's, else none (all zero).
    [[nodiscard]] SpriteBorder border() const;
    // Sprite pixels per canvas unit for the border: 2 draws it half as wide.
    // Non-positive or NaN values are ignored.
    [[nodiscard]] float pixels_per_unit_multiplier() const { return pixels_per_unit_multiplier_; }
    void set_pixels_per_unit_multiplier(float m);
    // The border as it covers the canvas (one sprite pixel is one canvas unit at 1).
    [[nodiscard]] SpriteBorder canvas_border() const {
        return border() * (1.0f / pixels_per_unit_multiplier_);
    }

    [[nodiscard]] bool preserve_aspect() const { return preserve_aspect_; }
    void set_preserve_aspect(bool on) { preserve_aspect_ = on; }
    // Grows the sprite, at its aspect, until it covers the whole rect (a
    // full-screen background on a screen of any shape); what spills over is cut
    // at the rect when drawn. Wins over preserve_aspect.
    [[nodiscard]] bool cover() const { return cover_; }
    void set_cover(bool on) { cover_ = on; }

    // Sizes the rect to the sprite; false (nothing changed) when the sprite or the
    // provider is unknown. Without an argument the scene's provider service answers.
    bool set_native_size(const SpriteSizeProvider& sizes);
    bool set_native_size();

    [[nodiscard]] MaterialSlot& material() { return material_; }
    [[nodiscard]] const MaterialSlot& material() const { return material_; }

    // Where the sprite draws: the widget rect, shrunk (preserve_aspect) or grown
    // (cover) and centred to the sprite's aspect when its size is known.
    [[nodiscard]] Rect draw_rect() const;
    // The part of draw_rect a horizontal or vertical fill shows; the whole of it otherwise.
    [[nodiscard]] Rect filled_rect() const;

private:
    [[nodiscard]] const SpriteSizeProvider* sizes() const;

    std::string sprite_;
    FillMethod fill_method_ = FillMethod::none;
    float fill_amount_ = 1.0f;
    int fill_origin_ = 0;
    bool fill_clockwise_ = true;
    bool preserve_aspect_ = false;
    bool cover_ = false;
    ImageType image_type_ = ImageType::simple;
    std::optional<SpriteBorder> border_;
    float pixels_per_unit_multiplier_ = 1.0f;
    MaterialSlot material_;
};

}  // namespace engine
