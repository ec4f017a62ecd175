#pragma once
// CRTP base that makes a component copyable by Scene::instantiate:
//   class Bullet : public engine::ComponentOf<Bullet> { ... };
// clone() uses Bullet's copy constructor; the Component part copies settings only.

#include <memory>

#include "platform/core/component.hpp"

namespace engine {

template <class D>
class ComponentOf : public Component {
public:
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }
};

}  // namespace engine
