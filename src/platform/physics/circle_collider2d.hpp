#pragma once
// Circle collider; the radius grows with the larger of the object's x / y world scale.

#include <memory>

#include "platform/physics/collider2d.hpp"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    [[nodiscard]] float radius() const { return radius_; }
    void set_radius(float radius);

    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<CircleCollider2D>(*this);
    }

protected:
    b2Fixture* create_fixture(b2Body& body, const Frame2& frame, b2FixtureDef& def) const override;
    [[nodiscard]] bool same_shape(const Frame2& a, const Frame2& b) const override;

private:
    float radius_ = 0.5f;
};

}  // namespace engine
