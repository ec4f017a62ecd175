#pragma once
// Base of the 2D colliders. A collider joins the Rigidbody2D on its object or
// its nearest ancestor; without one it gets a static body of its own. Its shape
// lives only while it is active and enabled: disabling it (or its object) ends
// its contacts and sends the trigger exits that are due at once.
//
// Sizes and the offset are in the object's local space, so the world scale
// (and a 180-degree y facing flip) applies to them.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/core/component.hpp"
#include "platform/physics/physics_types.hpp"

class b2Body;
class b2Fixture;
struct b2FixtureDef;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;
class TriggerTracker;

class Collider2D : public Component {
public:
    Collider2D() = default;
    // Settings only; the copy has no shape until it is enabled.
    Collider2D(const Collider2D& other);
    ~Collider2D() override;

    [[nodiscard]] Vec2 offset() const { return offset_; }
    void set_offset(Vec2 offset);
    [[nodiscard]] bool is_trigger() const { return is_trigger_; }
    void set_trigger(bool trigger);

    // The body this collider belongs to; nullptr for a collider with its own static body.
    [[nodiscard]] Rigidbody2D* attached_rigidbody() const { return rigidbody_; }
    // Has a shape in the world (active, enabled and attached).
    [[nodiscard]] bool in_world() const { return fixture_ != nullptr; }
    // Centre of the shape in world space, as of the last step.
    [[nodiscard]] Vec2 world_center() const;
    [[nodiscard]] b2Fixture* fixture() const { return fixture_; }
    // The object's layer as the world last read it (checked every step).
    [[nodiscard]] int collision_layer() const { return layer_; }
    // The component the game's queries read this shape as (a monster for its body), kept so a
    // query need not search the object's components each time. A clone starts without one.
    [[nodiscard]] const Handle<Component>& query_link() const { return query_link_; }
    void set_query_link(Handle<Component> link) { query_link_ = link; }

    void on_enable() override;
    void on_disable() override;
    void on_destroy() override;

protected:
    // Creates the fixture on body; frame maps the collider's local space (before
    // the offset) into the body's frame.
    virtual b2Fixture* create_fixture(b2Body& body, const Frame2& frame, b2FixtureDef& def) const = 0;
    // Whether the shape built under frame a is the one built under frame b, so a changed
    // frame (a turn, a mirror) only rebuilds the fixture when the shape really moves.
    [[nodiscard]] virtual bool same_shape(const Frame2& a, const Frame2& b) const;
    // Call after a size changes.
    void rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;
    friend class TriggerTracker;

    void attach();
    void detach();
    void build_fixture();
    void remove_fixture(b2Body& owner);
    [[nodiscard]] Frame2 compute_frame() const;
    [[nodiscard]] b2Body* body() const;
    [[nodiscard]] Rigidbody2D* find_rigidbody() const;
    // Per step: rebuild when the frame changed, refilter when the layer changed,
    // and teleport an own static body that code moved.
    void check_frame();
    void check_own_body();
    void refilter();

    Vec2 offset_;
    bool is_trigger_ = false;

    PhysicsWorld* world_ = nullptr;  // the scene's world, which outlives every component
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* own_body_ = nullptr;
    b2Fixture* fixture_ = nullptr;
    Frame2 frame_;
    Vec2 own_pos_;
    Quat own_rot_;
    int layer_ = 0;
    std::vector<std::uint32_t> pairs_;  // trigger pairs touching this collider
    std::size_t loose_slot_ = static_cast<std::size_t>(-1);
    Handle<Component> query_link_;
};

}  // namespace engine
