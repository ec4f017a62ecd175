#pragma once
// Trigger pairs between colliders. Box2D's begin / end callbacks only count
// contacts per pair and queue the pair; after the step, dispatch() compares
// each queued pair with what its two objects were told and sends the enter or
// exit that is due. Handlers may destroy or deactivate anything: every pair is
// re-checked after each call, and a pair is never told "enter" twice.

#include <cstdint>
#include <vector>

#include <box2d/b2_world_callbacks.h>

#include "platform/core/handle.hpp"

namespace engine {

class Collider2D;
class GameObject;

class TriggerTracker : public b2ContactListener {
public:
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

    // Delivers the enters and exits that the last step (and any disabling since) left due.
    void dispatch();
    // The collider leaves the world: pairs it told about get their exits now.
    void drop(Collider2D& c);
    // A collider whose body runs by query: found is everything it overlaps now (each once).
    // Pairs it gains begin, pairs it lost end, as Box2D's contacts would.
    void sense(Collider2D& c, const std::vector<Collider2D*>& found);
    // Asks for the pair records sense(c) will read, for a caller a few colliders ahead of it.
    void prefetch(const Collider2D& c) const;

    [[nodiscard]] std::size_t pair_count() const { return pairs_.size() - free_.size(); }

private:
    struct Pair {
        Collider2D* a = nullptr;  // non-owning; drop() unlinks a pair before its collider goes
        Collider2D* b = nullptr;
        int contacts = 0;
        // Where the pair sits in a's and b's lists, so it leaves them without a search.
        std::uint32_t at_a = 0;
        std::uint32_t at_b = 0;
        bool told_a = false;
        bool told_b = false;
        bool live = false;
        bool queued = false;
    };
    struct Notice {
        Handle<GameObject> to;
        Handle<GameObject> about;
    };

    std::uint32_t find(const Collider2D& a, const Collider2D& b) const;
    std::uint32_t create(Collider2D& a, Collider2D& b);
    void touch(b2Contact* contact, int delta);
    void touch(Collider2D& a, Collider2D& b, int delta);
    void settle(std::uint32_t index);
    void unlink(std::uint32_t index);
    // Takes the pair out of the collider's list: the list's last pair moves into its place.
    void leave(Collider2D& c, std::uint32_t index);
    void release(std::uint32_t index);
    // Tells one side; false when the pair went away meanwhile.
    bool tell(std::uint32_t index, bool side_a, bool enter);

    std::vector<Pair> pairs_;
    std::vector<std::uint32_t> free_;
    std::vector<std::uint32_t> queue_;
    std::vector<Notice> notices_;
    std::vector<Collider2D*> lost_;  // used as a stack, since drop() may nest inside handlers
};

}  // namespace engine
