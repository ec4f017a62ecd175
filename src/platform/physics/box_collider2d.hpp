#pragma once
// Box collider, centred on the offset, turned and scaled with its object.

#include <memory>

#include "platform/physics/collider2d.hpp"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vec2 size) : size_(size) {}

    [[nodiscard]] Vec2 size() const { return size_; }
    void set_size(Vec2 size);

    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<BoxCollider2D>(*this);
    }

protected:
    b2Fixture* create_fixture(b2Body& body, const Frame2& frame, b2FixtureDef& def) const override;

private:
    Vec2 size_{1.0f, 1.0f};
};

}  // namespace engine
