/*
 * Keeps one Box2D fixture in step with a component's enabled state, settings and transform.
 * Enabling finds a rigidbody or makes a static body and then builds the fixture; disabling or
 * destroying takes it all down again. Setters and the per-step checks replace the fixture through
 * build_fixture instead of reshaping it. At most one of rigidbody_ and own_body_ is set, and after
 * a detach both are null along with fixture_.
 */
#include "platform/physics/collider2d.hpp"

#include <algorithm>
#include <cmath>

#include <box2d/b2_body.h>
#include <box2d/b2_circle_shape.h>
#include <box2d/b2_fixture.h>
#include <box2d/b2_polygon_shape.h>
#include <box2d/b2_world.h>

#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"
#include "platform/physics/physics_world.hpp"
#include "platform/physics/rigidbody2d.hpp"
#include "platform/physics/trigger_tracker.hpp"

namespace engine {

namespace {

// Float noise from re-deriving a frame after a rotation must not rebuild shapes.

}  // namespace

// Body and fixture pointers keep their null defaults: copied, they would have two colliders
// destroy the same Box2D objects.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other), offset_(other.offset_), is_trigger_(other.is_trigger_) {}

Collider2D::~Collider2D() {
    // Only when removed without on_destroy (never happens through the scene).
    if (fixture_ || own_body_) detach();
}

void Collider2D::set_offset(Vec2 offset) {
    offset_ = offset;
    rebuild();
}

void Collider2D::set_trigger(bool trigger) {
    if (is_trigger_ == trigger) return;
    is_trigger_ = trigger;
    // The old fixture's contacts end (exits follow after the next step), the new one's begin.
    rebuild();
}

// Without a fixture there is nothing to replace; the new settings are read when attach builds one.
void Collider2D::rebuild() {
    if (fixture_) build_fixture();
}

void Collider2D::on_enable() {
    world_ = &PhysicsWorld::of(scene());
    attach();
}

void Collider2D::on_disable() {
    detach();
}

// After on_disable both pointers are already null, so the collider is not taken off twice.
void Collider2D::on_destroy() {
    if (fixture_ || own_body_) detach();
}

// Nearest first, starting at the collider's own object. A rigidbody that does not accept colliders
// is passed over and the search goes on upwards.
Rigidbody2D* Collider2D::find_rigidbody() const {
    for (const GameObject* o = &game_object(); o; o = o->parent())
        for (std::size_t i = 0; i < o->component_count(); ++i)
            if (auto* rb = dynamic_cast<Rigidbody2D*>(&o->component(i)); rb && rb->accepts_colliders())
                return rb;
    return nullptr;
}

b2Body* Collider2D::body() const {
    return own_body_ ? own_body_ : rigidbody_ ? rigidbody_->body_ : nullptr;
}

void Collider2D::attach() {
    rigidbody_ = find_rigidbody();
    if (rigidbody_) {
        rigidbody_->colliders_.push_back(this);
    } else {
        const Vec3 p = transform().position();
        // Remembered so that check_own_body reacts only to moves made after this point.
        own_rot_ = transform().rotation();
        own_pos_ = p.xy();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = body_angle(own_rot_);
        own_body_ = world_->b2_world().CreateBody(&def);
        world_->notify([this](PhysicsObserver& o) { o.body_added(*own_body_); });
    }
    build_fixture();
    // Loose colliders are those with a body of their own or on an object below the rigidbody's, as
    // their transform can change without that rigidbody's. One on the rigidbody's own object is
    // not listed.
    if (own_body_ || &rigidbody_->game_object() != &game_object()) world_->add_loose(*this);
}

void Collider2D::detach() {
    if (!world_) return;
    world_->triggers().drop(*this);
    // Must come before rigidbody_ and own_body_ are cleared, since body() finds the fixture's
    // owner through them.
    if (b2Body* b = body(); b && fixture_) remove_fixture(*b);
    world_->remove_loose(*this);
    if (rigidbody_) {
        std::erase(rigidbody_->colliders_, this);
        if (!rigidbody_->dying_) rigidbody_->apply_kind();
        rigidbody_ = nullptr;
    }
    if (own_body_) {
        world_->notify([this](PhysicsObserver& o) { o.body_removing(*own_body_); });
        world_->b2_world().DestroyBody(own_body_);
        own_body_ = nullptr;
    }
}

// Takes the object's world x and y axes, scales them, drops z and turns them back by the body's
// angle. A child turned 90 degrees with scale (2, 1) under an unturned body gets x_axis (0, 2) and
// y_axis (-1, 0). The body's scale is not divided out, so the origin is in world units.
Frame2 Collider2D::compute_frame() const {
    const Transform& self = transform();
    const Transform& base = rigidbody_ ? rigidbody_->transform() : self;
    const Quat q = self.rotation();
    const Vec3 s = self.lossy_scale();
    const float to_body = -body_angle(&base == &self ? q : base.rotation());
    Frame2 f;
    f.x_axis = rotate_rad(q.rotate(Vec3::right()).xy() * s.x, to_body);
    f.y_axis = rotate_rad(q.rotate(Vec3::up()).xy() * s.y, to_body);
    if (&base != &self) f.origin = rotate_rad((self.position() - base.position()).xy(), to_body);
    return f;
}

void Collider2D::build_fixture() {
    b2Body* b = body();
    if (fixture_) remove_fixture(*b);
    // A body that is to run by query is switched off first, so the fixture never gets a proxy.
    if (rigidbody_) rigidbody_->update_by_query();
    // Frame and layer are kept as built, because check_frame compares against them to decide
    // whether this fixture is out of date.
    frame_ = compute_frame();
    layer_ = game_object().layer();
    b2FixtureDef def;
    def.density = 1.0f;
    // Box2D multiplies the two frictions of a contact before taking the root, so zero here makes
    // each contact frictionless.
    def.friction = 0.0f;
    def.isSensor = is_trigger_;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    // The world's contact filter reads the layer here: the fixture is already in cache
    // during pair updates, this collider usually is not.
    def.filter.categoryBits = static_cast<uint16>(layer_ & 31);
    fixture_ = create_fixture(*b, frame_, def);
    if (rigidbody_) rigidbody_->apply_kind();
    // Comes last because observers expect the body to have taken the fixture's kind and mass
    // already.
    world_->notify([this](PhysicsObserver& o) { o.fixture_added(*fixture_); });
}

void Collider2D::remove_fixture(b2Body& owner) {
    world_->notify([this](PhysicsObserver& o) { o.fixture_removing(*fixture_); });
    owner.DestroyFixture(fixture_);
    fixture_ = nullptr;
}

void Collider2D::refilter() {
    // Box2D 2.4 filter bits are only 16 wide, so the category holds the layer's index for the
    // world's contact filter; setting it makes Box2D look at this fixture's pairs again.
    layer_ = game_object().layer();
    if (!fixture_) return;
    b2Filter f = fixture_->GetFilterData();
    // The mask keeps the index within 0 to 31, which the 32-entry mask table relies on: layer 33
    // would be stored as 1.
    f.categoryBits = static_cast<uint16>(layer_ & 31);
    fixture_->SetFilterData(f);
    world_->tell_changed(*fixture_->GetBody());
}

bool Collider2D::same_shape(const Frame2& a, const Frame2& b) const {
    return nearly_equal(a.x_axis, b.x_axis) && nearly_equal(a.y_axis, b.y_axis) &&
           nearly_equal(a.origin, b.origin);
}

void Collider2D::check_frame() {
    if (!fixture_) return;
    if (game_object().layer() != layer_) refilter();
    // Compared with the frame of the last build, not of the last step, so slow drift adds up until
    // it passes the tolerance and causes a rebuild.
    if (!same_shape(compute_frame(), frame_)) build_fixture();
}

// Needs own_body_ to be set. Moving or turning the object only moves the body: compute_frame
// measures relative to that body, so the fixture can stay. A change in z alone is ignored.
void Collider2D::check_own_body() {
    const Vec3 p = transform().position();
    const Quat q = transform().rotation();
    if (p.xy() == own_pos_ && same_rotation(q, own_rot_)) return;
    own_pos_ = p.xy();
    own_rot_ = q;
    own_body_->SetTransform({p.x, p.y}, body_angle(q));
    world_->tell_changed(*own_body_, true);
}

Vec2 Collider2D::world_center() const {
    // With no shape the object's position stands in, without the offset.
    if (!fixture_) return transform().position().xy();
    const b2Shape* s = fixture_->GetShape();
    // Whatever is not a circle is read as a polygon, so a collider that creates another shape type
    // needs a case here.
    const b2Vec2 local = s->GetType() == b2Shape::e_circle
                             ? static_cast<const b2CircleShape*>(s)->m_p
                             : static_cast<const b2PolygonShape*>(s)->m_centroid;
    const b2Vec2 w = fixture_->GetBody()->GetWorldPoint(local);
    return {w.x, w.y};
}

}  // namespace engine
