#pragma once
// Non-owning reference to a scene object or component.
//
// Every GameObject and Component owns a LifeToken; a handle keeps a reference
// to it (LifeRef) next to the raw pointer, so once the target is freed the
// handle reads as none (get() == nullptr) instead of dangling. A handle to an
// object that is merely scheduled for destruction stays valid until the object
// is actually removed at the end of the frame.

#include <cstddef>
#include <type_traits>

#include "platform/core/life_token.hpp"

namespace engine {

template <class T>
class Handle {
public:
    Handle() = default;
    Handle(std::nullptr_t) {}  // NOLINT: reads naturally as "no target"
    Handle(T* target, LifeRef life) : target_(target), life_(life) {
        if (!target_) life_.reset();
    }
    // Upcast from a handle to a derived type.
    template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
        Handle(const Handle<U>& other)  // NOLINT: implicit like pointer upcasts
        : target_(other.target_), life_(other.life_) {}

    [[nodiscard]] T* get() const { return life_.expired() ? nullptr : target_; }
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }
    [[nodiscard]] bool alive() const { return get() != nullptr; }
    void reset() {
        target_ = nullptr;
        life_.reset();
    }

    // Handle to the same target as U, or none when it is not a U (dynamic_cast).
    template <class U>
    [[nodiscard]] Handle<U> cast() const {
        U* u = dynamic_cast<U*>(get());
        return u ? Handle<U>(u, life_) : Handle<U>();
    }

    [[nodiscard]] const LifeRef& life() const { return life_; }

    friend bool operator==(const Handle& a, const Handle& b) { return a.get() == b.get(); }

private:
    template <class U>
    friend class Handle;

    T* target_ = nullptr;
    LifeRef life_;
};

}  // namespace engine
