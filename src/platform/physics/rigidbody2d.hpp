#pragma once
// A Box2D body bound to its object. The body is created when the component is
// first enabled, switched off (not destroyed) while the object is inactive, and
// destroyed with the component. Settings made before the body exists are kept
// and applied when it is created.
//
// move_position / move_rotation take effect in the next step: the body gets the
// velocity that reaches the target in exactly that step, and its own velocity
// back afterwards (damping is suspended for that step). A move longer than Box2D
// allows in one step (2 units, or a quarter turn) becomes a teleport.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component_of.hpp"
#include "platform/physics/physics_types.hpp"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;
struct BodySync;

enum class BodyType { static_body, kinematic, dynamic };

class Rigidbody2D : public ComponentOf<Rigidbody2D> {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(BodyType type) { settings_.type = type; }
    // Settings only; the copy has no body until it is enabled.
    Rigidbody2D(const Rigidbody2D& other) : ComponentOf<Rigidbody2D>(other), settings_(other.settings_) {}
    ~Rigidbody2D() override;

    [[nodiscard]] BodyType body_type() const { return settings_.type; }
    void set_body_type(BodyType type);

    // Body pose as of the last step.
    [[nodiscard]] Vec2 position() const;
    // Degrees.
    [[nodiscard]] float rotation() const;

    [[nodiscard]] Vec2 velocity() const;
    void set_velocity(Vec2 v);
    // Degrees per second.
    [[nodiscard]] float angular_velocity() const;
    void set_angular_velocity(float deg_per_s);
    void apply_impulse(Vec2 impulse);
    // For the next step only.
    void add_force(Vec2 force);
    void move_position(Vec2 target);
    void move_rotation(float deg);

    [[nodiscard]] float linear_damping() const { return settings_.linear_damping; }
    void set_linear_damping(float d);
    [[nodiscard]] float angular_damping() const { return settings_.angular_damping; }
    void set_angular_damping(float d);
    [[nodiscard]] bool fixed_rotation() const { return settings_.fixed_rotation; }
    void set_fixed_rotation(bool on);
    // Independent of collider sizes, like the usual engines' default.
    [[nodiscard]] float mass() const { return settings_.mass; }
    void set_mass(float mass);
    [[nodiscard]] float gravity_scale() const { return settings_.gravity_scale; }
    void set_gravity_scale(float s);
    // Off: the body takes no part in the world (no contacts, no queries).
    [[nodiscard]] bool simulated() const { return settings_.simulated; }
    void set_simulated(bool on);
    // Box2D's bullet flag (continuous collision against dynamic bodies). Kept for the
    // templates that name it; it has no effect while the world steps discretely.
    [[nodiscard]] bool is_bullet() const { return settings_.bullet; }
    void set_bullet(bool on);

    // Off the broad phase: a kinematic body whose colliders are all triggers moves by its own
    // velocity, and its triggers find what they overlap by one tree query each step instead of
    // being a moving proxy, an island and a set of contacts in Box2D. Its enters and exits are
    // the same (a trigger enters when the shapes overlap at the start of a step, as Box2D's
    // contacts do), but queries do not see it and two such bodies never meet. For bullets.
    [[nodiscard]] bool query_only() const { return settings_.query_only; }
    void set_query_only(bool on);
    // query_only and its colliders allow it, so the body really runs that way.
    [[nodiscard]] bool runs_by_query() const { return by_query_; }

    // For reading. Move the body through its transform, move_position or the velocities: the
    // world keeps the pose each step starts from by those, not by reading the b2Body back.
    [[nodiscard]] b2Body* body() const { return body_; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    struct Settings {
        BodyType type = BodyType::dynamic;
        float linear_damping = 0.0f;
        float angular_damping = 0.0f;
        float mass = 1.0f;
        float gravity_scale = 1.0f;
        bool fixed_rotation = false;
        bool simulated = true;
        bool bullet = false;
        bool query_only = false;
        Vec2 velocity;  // kept until the body exists
        float angular_velocity = 0.0f;
    };

    void create_body();
    void destroy_body();
    void adopt_colliders();
    void apply_mass();
    // Box2D type, damping and gravity for the settings and the attached colliders.
    void apply_kind();
    [[nodiscard]] int b2_type() const;  // a b2BodyType
    void update_enabled();
    [[nodiscard]] bool accepts_colliders() const { return body_ != nullptr && !dying_; }
    // Step-side sync (see PhysicsWorld). The body's entry there; only while it has a body.
    [[nodiscard]] BodySync& sync() const;
    // Before the step, for a body whose transform or layer changed since it last looked.
    void pull_transform(BodySync& s);
    // A move too long for one step (see BodySync::move_within_step).
    void begin_move(float dt);
    void teleport_to_transform();
    // Moves a body that runs by query through one step, as Box2D would move it.
    void integrate(float dt);
    void update_by_query();

    // What every step reads and writes comes first, together: the step walks thousands of bodies.
    PhysicsWorld* world_ = nullptr;  // the scene's world, which outlives every component
    b2Body* body_ = nullptr;
    bool live_ = false;      // simulated, active and enabled: takes part in steps
    bool by_query_ = false;  // in Box2D but switched off there; the world queries for it
    bool dying_ = false;
    Vec3 seen_scale_ = Vec3::one();  // the rest of the pose as last seen is in the world's entry

    Settings settings_;
    std::vector<Collider2D*> colliders_;  // attached colliders; each removes itself on detach
    std::size_t slot_ = static_cast<std::size_t>(-1);
    std::size_t query_slot_ = static_cast<std::size_t>(-1);
};

}  // namespace engine
