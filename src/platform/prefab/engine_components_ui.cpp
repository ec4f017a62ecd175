/*
 * Fills a ComponentRegistry with the UI components, giving each JSON key a setter or a small
 * lambda on a ComponentTypeBuilder. Nothing is built or parsed during registration: each call
 * stores a FieldBinding that runs later, when a prefab component with that key is created. The
 * JSON shape a key accepts follows from the setter's parameter type unless a reader is passed
 * along. The helpers ahead of the registration function supply the fields shared by Image and
 * Text, the border reader and the Button colours.
 */
#include "platform/prefab/engine_components.hpp"
#include "platform/ui/button.hpp"
#include "platform/ui/canvas.hpp"
#include "platform/ui/canvas_group.hpp"
#include "platform/ui/image.hpp"
#include "platform/ui/input_blocker.hpp"
#include "platform/ui/joystick.hpp"
#include "platform/ui/rect_transform.hpp"
#include "platform/ui/scroll_view.hpp"
#include "platform/ui/text.hpp"

namespace engine {

namespace {

// Works for T because field() accepts setters of a base class of T. It returns the same builder,
// so the caller's chain goes on with setters of T itself.
template <class T>
ComponentTypeBuilder<T>& graphic_fields(ComponentTypeBuilder<T>& b) {
    return b.field("color", &Graphic::set_color)
        .field("tint", &Graphic::set_tint)
        .field("raycast_target", &Graphic::set_raycast_target);
}

// The list reader already reports a non-number at its own index, so what remains to check here is
// the count and the sign. [4, 4, 4] fails with "expected [left, top, right, bottom], got a list".
SpriteBorder read_sprite_border(const Json& j) {
    const auto sides = ValueReader<std::vector<float>>{}(j);
    if (sides.size() != 4) throw_expected("[left, top, right, bottom]", j);
    for (const float side : sides)
        if (!(side >= 0.0f)) throw_expected("sides of zero or more", j);
    return {sides[0], sides[1], sides[2], sides[3]};
}

// Captures the member pointer, so one lambda shape serves each tint colour. It writes through
// tints() and leaves the other colours as they are.
auto button_tint(Color ButtonTints::*member) {
    return [member](Button& b, Color c) { b.tints().*member = c; };
}

}  // namespace

void register_ui_components(ComponentRegistry& registry) {
    // A name outside the render_mode table fails and lists the choices: "expected one of 'screen',
    // 'world'". EnumNames keeps string_views, so the names in such a table must outlive the
    // registry, as literals do.
    registry.add<Canvas>("Canvas")
        .field("render_mode", &Canvas::set_mode,
               EnumNames<CanvasMode>{{"screen", CanvasMode::screen}, {"world", CanvasMode::world}})
        .field("reference_resolution", &Canvas::set_reference_resolution)
        .field("match", &Canvas::set_match)
        .field("expand", &Canvas::set_expand)
        .field("sort_order", &Canvas::set_sort_order)
        .field("world_size", &Canvas::set_world_size)
        .field("world_pivot", &Canvas::set_world_pivot)
        .field("pixels_per_unit", &Canvas::set_pixels_per_unit)
        .field("pointer_input", &Canvas::set_pointer_input);

    registry.add<RectTransform>("RectTransform")
        .field("anchor_min", &RectTransform::set_anchor_min)
        .field("anchor_max", &RectTransform::set_anchor_max)
        .field("pivot", &RectTransform::set_pivot)
        .field("anchored_position", &RectTransform::set_anchored_position)
        .field("size_delta", &RectTransform::set_size_delta);

    // The builder needs a name because graphic_fields takes a non-const reference, which a
    // temporary could not bind to.
    auto image = registry.add<Image>("Image");
    graphic_fields(image)
        .field("sprite", &Image::set_sprite)
        .field("fill_method", &Image::set_fill_method,
               EnumNames<FillMethod>{{"none", FillMethod::none},
                                     {"horizontal", FillMethod::horizontal},
                                     {"vertical", FillMethod::vertical},
                                     {"radial", FillMethod::radial}})
        .field("fill_amount", &Image::set_fill_amount)
        .field("fill_origin", &Image::set_fill_origin)
        .field("fill_clockwise", &Image::set_fill_clockwise)
        .field("preserve_aspect", &Image::set_preserve_aspect)
        .field("cover", &Image::set_cover)
        .field("image_type", &Image::set_image_type,
               EnumNames<ImageType>{{"simple", ImageType::simple}, {"sliced", ImageType::sliced}})
        // [left, top, right, bottom] in sprite pixels; without it the border table answers.
        .field("border", &Image::set_border, &read_sprite_border)
        .field("pixels_per_unit_multiplier", &Image::set_pixels_per_unit_multiplier)
        .field<std::vector<MaterialFloat>>(
            "material",
            [](Image& target, const std::vector<MaterialFloat>& floats) {
                // An empty object gives an empty list, so instance() is then not called at all.
                for (const auto& f : floats) target.material().instance().set_float(f.name, f.value);
            },
            &read_material_floats);

    // These tables are passed explicitly because ValueReader has no general definition that could
    // read an enum.
    const EnumNames<HorizontalAlign> horizontal{{"left", HorizontalAlign::left},
                                                {"center", HorizontalAlign::center},
                                                {"right", HorizontalAlign::right}};
    const EnumNames<VerticalAlign> vertical{
        {"top", VerticalAlign::top}, {"middle", VerticalAlign::middle}, {"bottom", VerticalAlign::bottom}};
    // The alignment setter takes both axes at once. Each key passes its own axis and the current
    // value of the other, so a prefab may give one of them or both, in either order.
    auto text = registry.add<Text>("Text");
    graphic_fields(text)
        .field("text", &Text::set_text)
        .field("font_size", &Text::set_font_size)
        .field("bold", &Text::set_bold)
        .field<HorizontalAlign>(
            "horizontal_align", [](Text& t, HorizontalAlign h) { t.set_alignment(h, t.vertical_align()); },
            horizontal)
        .field<VerticalAlign>(
            "vertical_align", [](Text& t, VerticalAlign v) { t.set_alignment(t.horizontal_align(), v); },
            vertical)
        .field("wrap", &Text::set_wrap)
        // true, false, or the smallest size best fit may shrink to (which turns it on).
        .field<float>(
            "best_fit", [](Text& t, float min_size) { t.set_best_fit(min_size >= 0.0f, min_size); },
            [](const Json& j) {
                // The reader folds both forms into one number whose sign is the switch: true gives
                // 10 and turns best fit on, false gives -1 and turns it off, and 12 means on with
                // a minimum of 12.
                if (j.is_boolean()) return j.get<bool>() ? 10.0f : -1.0f;
                return ValueReader<float>{}(j);
            })
        .field("line_spacing", &Text::set_line_spacing);

    registry.add<Button>("Button")
        .field("interactable", &Button::set_interactable)
        .field("target_graphic", &Button::set_target_graphic)
        .field("tinting", &Button::set_tinting)
        .field<Color>("normal_color", button_tint(&ButtonTints::normal))
        .field<Color>("pressed_color", button_tint(&ButtonTints::pressed))
        .field<Color>("disabled_color", button_tint(&ButtonTints::disabled));

    registry.add<CanvasGroup>("CanvasGroup")
        .field("alpha", &CanvasGroup::set_alpha)
        .field("interactable", &CanvasGroup::set_interactable)
        .field("blocks_raycasts", &CanvasGroup::set_blocks_raycasts);

    // No offset field: it is clamped against the content, which is only linked after every field.
    registry.add<ScrollView>("ScrollView").field("content", &ScrollView::set_content);

    // Even without fields the type must be registered, or a prefab naming it would fail as an
    // unknown component type. Its "enabled" key still works, since the builder handles that for
    // every component.
    registry.add<InputBlocker>("InputBlocker");

    registry.add<Joystick>("Joystick")
        .field("pad_type", &Joystick::set_pad_type)
        .field("opacity", &Joystick::set_opacity)
        .field("handle_range", &Joystick::set_handle_range)
        .field("dead_zone", &Joystick::set_dead_zone)
        .field("background", &Joystick::set_background)
        .field("handle", &Joystick::set_handle);
}

}  // namespace engine
