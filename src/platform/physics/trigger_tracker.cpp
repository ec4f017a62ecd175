#include "platform/physics/trigger_tracker.hpp"

#include <algorithm>

#include <box2d/b2_contact.h>
#include <box2d/b2_fixture.h>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider2d.hpp"
#include "platform/physics/fixture_collider.hpp"

namespace engine {

namespace {

constexpr std::uint32_t no_pair = static_cast<std::uint32_t>(-1);

bool can_meet(const GameObject& o) {
    return o.active_in_hierarchy() && !o.destroy_pending();
}

}  // namespace

void TriggerTracker::BeginContact(b2Contact* contact) {
    touch(contact, +1);
}
void TriggerTracker::EndContact(b2Contact* contact) {
    touch(contact, -1);
}

void TriggerTracker::touch(b2Contact* contact, int delta) {
    b2Fixture& fa = *contact->GetFixtureA();
    b2Fixture& fb = *contact->GetFixtureB();
    if (!fa.IsSensor() && !fb.IsSensor()) return;
    touch(collider_of(fa), collider_of(fb), delta);
}

void TriggerTracker::touch(Collider2D& a, Collider2D& b, int delta) {
    std::uint32_t index = find(a, b);
    if (index == no_pair) {
        // An end for a pair already dropped with its collider.
        if (delta < 0) return;
        index = create(a, b);
    }
    Pair& p = pairs_[index];
    p.contacts += delta;
    if (!p.queued) {
        p.queued = true;
        queue_.push_back(index);
    }
}

std::uint32_t TriggerTracker::find(const Collider2D& a, const Collider2D& b) const {
    // A wide trigger may touch hundreds; the other side usually touches few.
    const auto& list = a.pairs_.size() <= b.pairs_.size() ? a.pairs_ : b.pairs_;
    for (std::uint32_t index : list) {
        const Pair& p = pairs_[index];
        if ((p.a == &a && p.b == &b) || (p.a == &b && p.b == &a)) return index;
    }
    return no_pair;
}

std::uint32_t TriggerTracker::create(Collider2D& a, Collider2D& b) {
    std::uint32_t index;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(pairs_.size());
        pairs_.emplace_back();
    }
    const auto at_a = static_cast<std::uint32_t>(a.pairs_.size());
    const auto at_b = static_cast<std::uint32_t>(b.pairs_.size());
    pairs_[index] = Pair{&a, &b, 0, at_a, at_b, false, false, true, false};
    a.pairs_.push_back(index);
    b.pairs_.push_back(index);
    return index;
}

void TriggerTracker::leave(Collider2D& c, std::uint32_t index) {
    const Pair& p = pairs_[index];
    const std::uint32_t at = p.a == &c ? p.at_a : p.at_b;
    const std::uint32_t moved = c.pairs_.back();
    c.pairs_[at] = moved;
    c.pairs_.pop_back();
    Pair& m = pairs_[moved];
    (m.a == &c ? m.at_a : m.at_b) = at;
}

void TriggerTracker::unlink(std::uint32_t index) {
    Pair& p = pairs_[index];
    leave(*p.a, index);
    leave(*p.b, index);
    p.live = false;
}

void TriggerTracker::release(std::uint32_t index) {
    free_.push_back(index);
}

void TriggerTracker::dispatch() {
    // Handlers may queue more (a body switched off ends its contacts); index, don't iterate.
    // The queue follows Box2D's contacts, so the pairs and their colliders lie all over: ask
    // for a pair some places ahead, and for the colliders of a nearer one, while this one runs.
    constexpr std::size_t pair_ahead = 8;
    constexpr std::size_t colliders_ahead = 4;
    for (std::size_t i = 0; i < queue_.size(); ++i) {
        if (i + pair_ahead < queue_.size()) __builtin_prefetch(&pairs_[queue_[i + pair_ahead]]);
        if (i + colliders_ahead < queue_.size()) {
            const Pair& near = pairs_[queue_[i + colliders_ahead]];
            __builtin_prefetch(near.a);
            __builtin_prefetch(near.b);
        }
        settle(queue_[i]);
    }
    queue_.clear();
}

bool TriggerTracker::tell(std::uint32_t index, bool side_a, bool enter) {
    Pair& p = pairs_[index];
    bool& told = side_a ? p.told_a : p.told_b;
    if (told == enter) return true;
    GameObject& self = (side_a ? p.a : p.b)->game_object();
    GameObject& other = (side_a ? p.b : p.a)->game_object();
    if (enter && (!can_meet(self) || !can_meet(other))) return true;
    told = enter;
    // Nothing would run, so the pair and both objects stand.
    if (!self.hears_trigger(enter)) return true;
    Handle<GameObject> about = other.handle();
    if (enter)
        self.send_trigger_enter(other);
    else
        self.send_trigger_exit(other);
    return pairs_[index].live && about;
}

void TriggerTracker::settle(std::uint32_t index) {
    pairs_[index].queued = false;
    if (!pairs_[index].live) {
        release(index);
        return;
    }
    bool enter = pairs_[index].contacts > 0;
    if (!tell(index, true, enter) || !tell(index, false, enter)) return;
    Pair& p = pairs_[index];
    if (!enter && !p.told_a && !p.told_b) {
        unlink(index);
        if (!p.queued) release(index);
    }
}

void TriggerTracker::sense(Collider2D& c, const std::vector<Collider2D*>& found) {
    // Only this collider's queries count its pairs, so a pair holds 0 or 1 contacts. Lost
    // pairs first: ending one may not reorder the list while we walk it, so collect them.
    lost_.clear();
    for (const std::uint32_t index : c.pairs_) {
        const Pair& p = pairs_[index];
        Collider2D* other = p.a == &c ? p.b : p.a;
        if (p.contacts > 0 && std::find(found.begin(), found.end(), other) == found.end())
            lost_.push_back(other);
    }
    for (Collider2D* other : lost_) touch(c, *other, -1);
    for (Collider2D* other : found) {
        const std::uint32_t index = find(c, *other);
        if (index == no_pair || pairs_[index].contacts == 0) touch(c, *other, +1);
    }
}

void TriggerTracker::prefetch(const Collider2D& c) const {
    for (const std::uint32_t index : c.pairs_) __builtin_prefetch(&pairs_[index]);
}

void TriggerTracker::drop(Collider2D& c) {
    const std::size_t start = notices_.size();
    for (std::uint32_t index : c.pairs_) {
        Pair& p = pairs_[index];
        const bool c_is_a = p.a == &c;
        Collider2D& other = c_is_a ? *p.b : *p.a;
        if (c_is_a ? p.told_a : p.told_b)
            notices_.push_back({c.game_object().handle(), other.game_object().handle()});
        if (c_is_a ? p.told_b : p.told_a)
            notices_.push_back({other.game_object().handle(), c.game_object().handle()});
        leave(other, index);
        const bool queued = p.queued;
        p = Pair{};
        // A queued pair is released when the queue reaches it.
        p.queued = queued;
        if (!queued) release(index);
    }
    c.pairs_.clear();
    const std::size_t end = notices_.size();
    // Nested drops push above end and pop back to it before returning.
    for (std::size_t i = start; i < end; ++i) {
        Notice n = notices_[i];
        // An object on its way out hears nothing more.
        if (n.to && n.about && !n.to->destroy_pending()) n.to->send_trigger_exit(*n.about);
    }
    notices_.resize(start);
}

}  // namespace engine
