/*
 * Registers the physics, render, animation and audio components with their prefab fields, and
 * holds the function that registers every group including the UI one. Registration just stores
 * bindings; they run when a prefab component is created. Helper templates add the fields that
 * colliders or renderers share, then hand the builder back for the fields of the concrete type.
 * Where a setter takes two values but the prefab has two keys, a lambda passes the new value
 * together with the current other one. read_material_floats is also used by the UI registration.
 */
#include <memory>

#include "platform/anim/animator.hpp"
#include "platform/audio/audio_source.hpp"
#include "platform/physics/box_collider2d.hpp"
#include "platform/physics/circle_collider2d.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/prefab/engine_components.hpp"
#include "platform/render/camera2d.hpp"
#include "platform/render/line_renderer.hpp"
#include "platform/render/particle_burst.hpp"
#include "platform/render/sprite_renderer.hpp"

namespace engine {

namespace {

// Takes the builder by reference and returns it, so radius or size can be chained on. Both setters
// belong to Collider2D, which field() accepts as a base of T.
template <class T>
ComponentTypeBuilder<T>& collider_fields(ComponentTypeBuilder<T>& b) {
    return b.field("offset", &Collider2D::set_offset).field("is_trigger", &Collider2D::set_trigger);
}

// The word "template" before field is required: the chained builder's type depends on T, and
// without it the compiler would read the following < as less-than.
template <class T>
ComponentTypeBuilder<T>& renderer_fields(ComponentTypeBuilder<T>& b) {
    return b.field("sorting_layer", &Renderer::set_sorting_layer)
        .field("sorting_order", &Renderer::set_sorting_order)
        .field("visible", &Renderer::set_visible)
        .template field<std::vector<MaterialFloat>>(
            "material",
            [](T& r, const std::vector<MaterialFloat>& floats) {
                // Sets just the listed properties, and an empty object does not touch the
                // material. Here set_float is called on material() directly, while Image goes
                // through instance().
                for (const auto& f : floats) r.material().set_float(f.name, f.value);
            },
            &read_material_floats);
}

// A particle setting written straight into the burst's settings.
template <class V>
auto particle(V ParticleSettings::*member) {
    // The returned lambda has no deducible value type for field(), which is why each use below
    // spells it out, as in field<float>.
    return [member](ParticleBurst& p, V v) { p.settings().*member = std::move(v); };
}

}  // namespace

std::vector<MaterialFloat> read_material_floats(const Json& j) {
    // Without this check a list would be walked by index and its positions taken for property
    // names.
    if (!j.is_object()) throw_expected("an object of material properties", j);
    std::vector<MaterialFloat> out;
    for (const auto& [name, value] : j.items()) {
        try {
            out.push_back({name, ValueReader<float>{}(value)});
        } catch (const FieldValueError& e) {
            // Adds the property name to the place of the error, so a bad "_Steps" is reported at
            // the field's path followed by "._Steps" instead of at the whole material object.
            throw FieldValueError(e.what(), "." + name);
        }
    }
    return out;
}

void register_physics_components(ComponentRegistry& registry) {
    // A body_type name is matched exactly, case included. The names are the prefab format's own
    // and need not equal the enumerators: "static" maps to static_body, since static is a C++
    // keyword.
    registry.add<Rigidbody2D>("Rigidbody2D")
        .field("body_type", &Rigidbody2D::set_body_type,
               EnumNames<BodyType>{{"static", BodyType::static_body},
                                   {"kinematic", BodyType::kinematic},
                                   {"dynamic", BodyType::dynamic}})
        .field("linear_damping", &Rigidbody2D::set_linear_damping)
        .field("angular_damping", &Rigidbody2D::set_angular_damping)
        .field("fixed_rotation", &Rigidbody2D::set_fixed_rotation)
        .field("mass", &Rigidbody2D::set_mass)
        .field("gravity_scale", &Rigidbody2D::set_gravity_scale)
        .field("simulated", &Rigidbody2D::set_simulated)
        .field("bullet", &Rigidbody2D::set_bullet)
        .field("query_only", &Rigidbody2D::set_query_only)
        .field("velocity", &Rigidbody2D::set_velocity)
        .field("angular_velocity", &Rigidbody2D::set_angular_velocity);
    // The builder is kept in a variable because collider_fields needs an lvalue. A copy of it
    // would do as well, since it holds no more than a pointer to the registered type.
    auto circle = registry.add<CircleCollider2D>("CircleCollider2D");
    collider_fields(circle).field("radius", &CircleCollider2D::set_radius);
    auto box = registry.add<BoxCollider2D>("BoxCollider2D");
    collider_fields(box).field("size", &BoxCollider2D::set_size);
}

void register_render_components(ComponentRegistry& registry) {
    auto sprite = registry.add<SpriteRenderer>("SpriteRenderer");
    renderer_fields(sprite)
        .field("sprite", &SpriteRenderer::set_sprite)
        .field("color", &SpriteRenderer::set_color)
        .field("flip_x", &SpriteRenderer::set_flip_x)
        .field("flip_y", &SpriteRenderer::set_flip_y)
        .field("size", &SpriteRenderer::set_size)
        .field("pivot", &SpriteRenderer::set_pivot)
        .field("pixels_per_unit", &SpriteRenderer::set_pixels_per_unit);

    // Width and colour each have a two-ended setter. A start key passes the current end value and
    // an end key the current start value, so the keys work alone or together, in either order.
    auto line = registry.add<LineRenderer>("LineRenderer");
    renderer_fields(line)
        .field("positions", &LineRenderer::set_positions)
        .field("use_world_space", &LineRenderer::set_use_world_space)
        .field<float>("start_width", [](LineRenderer& l, float w) { l.set_width(w, l.end_width()); })
        .field<float>("end_width", [](LineRenderer& l, float w) { l.set_width(l.start_width(), w); })
        .field<Color>("start_color", [](LineRenderer& l, Color c) { l.set_colors(c, l.end_color()); })
        .field<Color>("end_color", [](LineRenderer& l, Color c) { l.set_colors(l.start_color(), c); })
        .field("texture", &LineRenderer::set_texture)
        .field("texture_scale_x", &LineRenderer::set_texture_scale_x)
        .field("texture_offset_x", &LineRenderer::set_texture_offset_x);

    // Most settings are written straight into settings(). A seed goes through a cast to 64 bits
    // unsigned, which is well defined for negative numbers: -1 becomes 18446744073709551615, so
    // each int gives a distinct seed.
    auto burst = registry.add<ParticleBurst>("ParticleBurst");
    renderer_fields(burst)
        .field<int>("seed", [](ParticleBurst& p, int s) { p.seed(static_cast<std::uint64_t>(s)); })
        .field<std::string>("texture", particle(&ParticleSettings::texture))
        .field<float>("lifetime_min", particle(&ParticleSettings::lifetime_min))
        .field<float>("lifetime_max", particle(&ParticleSettings::lifetime_max))
        .field<float>("speed_min", particle(&ParticleSettings::speed_min))
        .field<float>("speed_max", particle(&ParticleSettings::speed_max))
        .field<float>("direction_deg", particle(&ParticleSettings::direction_deg))
        .field<float>("spread_deg", particle(&ParticleSettings::spread_deg))
        .field<float>("drag", particle(&ParticleSettings::drag))
        .field<Vec2>("gravity", particle(&ParticleSettings::gravity))
        .field<float>("size_start", particle(&ParticleSettings::size_start))
        .field<float>("size_end", particle(&ParticleSettings::size_end))
        .field<Color>("color_start", particle(&ParticleSettings::color_start))
        .field<Color>("color_end", particle(&ParticleSettings::color_end))
        .field<int>("max_particles", [](ParticleBurst& p, int n) {
            // Must come before the cast to size_t, which would turn -1 into an enormous count. The
            // error is thrown while the field is being applied, so it is reported at that field
            // like a reader's own.
            if (n < 0) throw FieldValueError("expected a count of 0 or more, got " + std::to_string(n));
            p.settings().max_particles = static_cast<std::size_t>(n);
        });

    // follow_target is the handle Camera2D reports through visit_refs.
    registry.add<Camera2D>("Camera2D")
        .field("orthographic_size", &Camera2D::set_orthographic_size)
        .field("screen_size", &Camera2D::set_screen_size)
        .field("background", &Camera2D::set_background)
        .field("follow_offset", &Camera2D::set_follow_offset)
        .field<float>("smooth_time", [](Camera2D& c, float s) { c.follow(c.follow_target(), s); });
}

void register_anim_audio_components(ComponentRegistry& registry) {
    // The controller is written inline in the prefab and parsed each time the field is applied, so
    // every Animator built from it gets a controller object of its own. An exception of another
    // type than FieldValueError is still reported at the field, without a more exact place inside
    // the controller.
    registry.add<Animator>("Animator")
        .field(
            "controller", &Animator::set_controller,
            [](const Json& j) { return std::make_shared<const AnimatorController>(controller_from_json(j)); })
        .field("speed", &Animator::set_speed)
        .field("update_mode", &Animator::set_update_mode,
               EnumNames<AnimatorUpdateMode>{{"scaled", AnimatorUpdateMode::scaled},
                                             {"unscaled", AnimatorUpdateMode::unscaled}})
        .field("keep_state_on_disable", &Animator::set_keep_state_on_disable);

    registry.add<AudioSource>("AudioSource")
        .field<std::string>("clip",
                            [](AudioSource& s, std::string name) {
                                // The prefab supplies just the clip's name; the rest of the
                                // AudioClip starts from empty braces.
                                s.set_clip(AudioClip{std::move(name), {}});
                            })
        .field("volume", &AudioSource::set_volume)
        .field("mute", &AudioSource::set_mute)
        .field("loop", &AudioSource::set_loop)
        .field("play_on_enable", &AudioSource::set_play_on_enable);
}

// Each group adds to the same registry, so a new group has to be called here as well, or prefabs
// that use its types fail with an unknown component type.
void register_engine_components(ComponentRegistry& registry) {
    register_physics_components(registry);
    register_render_components(registry);
    register_anim_audio_components(registry);
    register_ui_components(registry);
}

}  // namespace engine
