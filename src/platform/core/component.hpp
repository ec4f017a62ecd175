#pragma once
// Base of every behaviour attached to a GameObject.
//
// Lifecycle (driven by the scene and the frame loop):
// - awake: once, when the component first belongs to an object that is active in
//   hierarchy: at add_component if the object is active, else at its first activation.
// - on_enable / on_disable: whenever the effective state (enabled() && object
//   active_in_hierarchy) changes, including when an ancestor is (de)activated or the
//   object is re-parented. A (de)activation first settles active_in_hierarchy for the
//   whole subtree, then notifies it in tree order, parent before children and
//   components in the order they were added, for enabling and disabling alike.
// - start: once, in the start pass at the beginning of a frame, for components that
//   are active and enabled then; always before the first fixed_update and update.
//   A component added or first enabled during a frame starts in the next frame.
// - fixed_update / update / late_update: only while started, active and enabled, and
//   not scheduled for destruction.
// - on_destroy: when the component is removed (after on_disable if it was enabled);
//   only for components that were awoken.
// Routines stop (frames destroyed) when the object stops being active in hierarchy
// or the component is removed; set_enabled(false) alone leaves them running.
// Delayed calls keep running while inactive and end when the component is removed.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"
#include "platform/core/routine_scheduler.hpp"

namespace engine {

class GameObject;
class Transform;
class Scene;
class Time;
class RefVisitor;
struct UpdateClock;

class alignas(64) Component {
public:
    Component();
    // Copies settings only (enabled); never the owner, routines, delayed calls or
    // lifecycle progress, so a clone starts its lifecycle afresh.
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void awake() {}
    virtual void on_enable() {}
    virtual void on_disable() {}
    virtual void start() {}
    // A component that does not override these is skipped by the frame passes after the first
    // call of the empty base version (it marks itself unused), so thousands of components that
    // only react to events cost nothing per frame.
    virtual void update();
    virtual void late_update();
    virtual void fixed_update();
    virtual void on_destroy() {}
    // Sent by the physics layer to components of active objects, enabled or not. The base
    // versions mark the component deaf to that event, and an object none of whose components
    // hears it is passed over at once.
    virtual void on_trigger_enter(GameObject& other);
    virtual void on_trigger_exit(GameObject& other);
    virtual void on_application_pause(bool paused) { (void)paused; }

    // A copy for Scene::instantiate; nullptr when the type cannot be copied
    // (derive from ComponentOf<D> to get one).
    [[nodiscard]] virtual std::unique_ptr<Component> clone() const { return nullptr; }
    // Pass every Handle field (and vector of handles) to the visitor, so copies and
    // loaders can re-point them.
    virtual void visit_refs(RefVisitor& visitor) { (void)visitor; }

    [[nodiscard]] bool enabled() const { return enabled_; }
    void set_enabled(bool on);
    [[nodiscard]] bool is_active_and_enabled() const { return live_; }
    [[nodiscard]] bool awoken() const { return awoken_; }
    [[nodiscard]] bool started() const { return started_; }
    // Scene::destroy was called on it or on its object; it is removed at frame end.
    [[nodiscard]] bool destroy_pending() const;

    // Only valid once attached (always true inside hooks).
    [[nodiscard]] bool attached() const { return owner_ != nullptr; }
    [[nodiscard]] GameObject& game_object() const { return *owner_; }
    [[nodiscard]] Transform& transform() const;
    [[nodiscard]] Scene& scene() const;
    [[nodiscard]] Time& time() const;

    // Runs r now up to its first suspension, then from the scene's frame loop. Refused
    // (logged, returns 0) while the object is not active in hierarchy.
    RoutineId start_routine(Routine r);
    void stop_routine(RoutineId id);
    void stop_all_routines();

    // Delayed calls in scaled time.
    InvokeId invoke(std::function<void()> fn, float delay);
    InvokeId invoke_repeating(std::function<void()> fn, float first_delay, float period);
    void cancel_invoke(InvokeId id);
    void cancel_invokes();

    Handle<Component> handle() { return {this, life_.ref()}; }
    template <class T>
    Handle<T> handle_as() {
        return handle().template cast<T>();
    }

protected:
    // A clock the update pass may move on instead of calling update() (see UpdateClock);
    // asked once, when the component joins the pass. It must live as long as the component.
    [[nodiscard]] virtual UpdateClock* update_clock() { return nullptr; }

private:
    friend class GameObject;
    friend class Scene;
    friend class ComponentList;
    friend class HookList;

    // Fires awake / on_enable / on_disable to match the current state; safe to re-enter.
    void refresh_state();
    [[nodiscard]] bool runs_updates() const;
    // Puts this component on the lists of the hooks it runs now, and off the others.
    void sync_hooks();
    [[nodiscard]] RoutineScheduler& scheduler() const;

    enum class Removal : std::uint8_t { none, pending, removing };

    // What the frame passes test comes first, next to the vtable: one cache line per component.
    GameObject* owner_ = nullptr;  // the owning object; set on attach
    bool in_pending_list_ = false;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;  // last effective state reported through on_enable/on_disable
    Removal removal_ = Removal::none;
    enum Hook : std::uint8_t {
        hook_update = 1,
        hook_late_update = 2,
        hook_fixed_update = 4,
        hook_trigger_enter = 8,
        hook_trigger_exit = 16
    };
    // Marks the base version of a hook seen running; for triggers the owner counts one hearer less.
    void mark_unused(Hook hook);
    std::uint8_t unused_hooks_ = 0;  // base versions seen running
    std::uint8_t hook_entries_ = 0;  // hook lists holding an entry for this component
    std::uint8_t hook_on_ = 0;       // hook lists where that entry runs
    std::size_t list_slot_ = static_cast<std::size_t>(-1);
    LifeToken life_;
    std::vector<RoutineId> routines_;
    std::vector<InvokeId> invokes_;
};

}  // namespace engine
