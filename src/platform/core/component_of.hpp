#pragma once
// CRTP base that makes a component copyable by Scene::instantiate:
//   class Bullet : public engine::ComponentOf<Bullet> { ... };
// clone() uses Bullet's copy constructor; the Component part copies settings only.
// Base names an intermediate class (a Renderer, a Graphic) when D derives through one.

#include <memory>
#include <type_traits>

#include "platform/core/component.hpp"

namespace engine {

template <class D, class Base = Component>
class ComponentOf : public Base {
    static_assert(std::is_base_of_v<Component, Base>);

public:
    [[nodiscard]] std::unique_ptr<Component> clone() const override {
        return std::make_unique<D>(static_cast<const D&>(*this));
    }
};

}  // namespace engine
