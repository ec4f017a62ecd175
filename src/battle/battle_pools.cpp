/*
 * Hands out reusable objects from the children of a scene node and clones child 0 when none is
 * free. An object is free while it is inactive, so callers return one simply by deactivating it.
 * The take functions yield an empty handle for a null or childless pool.
 */
#include "battle/battle_pools.hpp"

#include "platform/core/scene.hpp"

namespace chipstorm {

namespace {

constexpr int kThrottleLimit = 30;
constexpr std::size_t kEnemyBulletCap = 400;

engine::GameObject& clone_template(engine::GameObject& m_parent) {
    return m_parent.scene().instantiate(m_parent.child(0), &m_parent);
}

void place(engine::GameObject& m_obj, engine::Vec3 m_pos) {
    m_obj.transform().set_position(m_pos);
    m_obj.set_active(true);
}

}  // namespace

engine::GameObject* pool_first_free(const engine::GameObject& m_parent, std::size_t m_first) {
    for (std::size_t i = m_first; i < m_parent.child_count(); ++i) {
        engine::GameObject& c = m_parent.child(i);
        // A child waiting to be destroyed may still be in the list and must not be handed out
        // again.
        if (!c.active_self() && !c.destroy_pending()) return &c;
    }
    return nullptr;
}

PoolHandle pool_take_placed(engine::GameObject* m_parent, engine::Vec3 m_pos, engine::Quat m_rot) {
    if (!m_parent || m_parent->child_count() == 0) return {};
    // Starts at 1 so that child 0 stays an untouched source for clones.
    engine::GameObject* obj = pool_first_free(*m_parent, 1);
    if (!obj) obj = &clone_template(*m_parent);
    obj->transform().set_position(m_pos);
    obj->transform().set_rotation(m_rot);
    obj->set_active(true);
    return obj->handle();
}

PoolHandle pool_take_throttled(engine::GameObject* m_parent, int& m_created_recently) {
    if (!m_parent || m_parent->child_count() == 0) return {};
    if (engine::GameObject* obj = pool_first_free(*m_parent)) return obj->handle();
    // Both limits are exclusive: a count of 30 still allows one more, making it 31, and a pool of
    // 400 can grow to 401.
    if (m_created_recently > kThrottleLimit || m_parent->child_count() > kEnemyBulletCap) return {};
    engine::GameObject& obj = clone_template(*m_parent);
    obj.set_active(true);
    // Only counts up; lowering it again is the caller's job.
    m_created_recently += 1;
    return obj.handle();
}

PoolHandle pool_take_or_clone(engine::GameObject* m_parent) {
    if (!m_parent || m_parent->child_count() == 0) return {};
    if (engine::GameObject* obj = pool_first_free(*m_parent)) return obj->handle();
    return clone_template(*m_parent).handle();
}

void pool_spawn_at(engine::GameObject* m_parent, engine::Vec3 m_pos) {
    if (!m_parent || m_parent->child_count() == 0) return;
    engine::GameObject* obj = pool_first_free(*m_parent);
    place(obj ? *obj : clone_template(*m_parent), m_pos);
}

void pool_deactivate_all(engine::GameObject* m_parent) {
    if (!m_parent) return;
    for (std::size_t i = 0; i < m_parent->child_count(); ++i) m_parent->child(i).set_active(false);
}

void destroy_children(engine::GameObject* m_parent) {
    if (!m_parent) return;
    // Walking by index relies on destroy leaving the child list alone until later; a shrinking
    // list would skip every second child.
    for (std::size_t i = 0; i < m_parent->child_count(); ++i) m_parent->scene().destroy(m_parent->child(i));
}

}  // namespace chipstorm
