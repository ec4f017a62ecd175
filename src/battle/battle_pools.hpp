#pragma once
// Pools: a scene node whose inactive children are free objects, child 0 being
// the template. Each pool kind differs in where the search starts, whether a
// found object comes back active and what happens when none is free.

#include <cstddef>

#include "platform/core/game_object.hpp"
#include "platform/core/handle.hpp"
#include "platform/core/math.hpp"

namespace chipstorm {

using PoolHandle = engine::Handle<engine::GameObject>;

// First inactive child at or after m_first in child order, or nullptr.
engine::GameObject* pool_first_free(const engine::GameObject& m_parent, std::size_t m_first = 0);

// Player bullets: the template is never handed out; found or cloned, the bullet
// is placed, rotated and activated.
PoolHandle pool_take_placed(engine::GameObject* m_parent, engine::Vec3 m_pos, engine::Quat m_rot);

// Enemy bullets: a free one comes back inactive; a new one is refused while
// m_created_recently > 30 or the pool already holds more than 400.
PoolHandle pool_take_throttled(engine::GameObject* m_parent, int& m_created_recently);

// Impacts and target markers: a free one comes back inactive, else a clone of child 0.
PoolHandle pool_take_or_clone(engine::GameObject* m_parent);

// Rubies and their pick-up effects: found or cloned, placed and activated.
void pool_spawn_at(engine::GameObject* m_parent, engine::Vec3 m_pos);

// Deactivates every child, the template included.
void pool_deactivate_all(engine::GameObject* m_parent);
// Destroys every child.
void destroy_children(engine::GameObject* m_parent);

}  // namespace chipstorm
