/*
 * Carries a component through its lifecycle and keeps the scene's lists in step with its state.
 * refresh_state compares the effective state with the last one reported and fires the hooks that
 * differ, while sync_hooks turns the same state into membership of the per-frame lists. Routines
 * and delayed calls run in the scene's scheduler; the component keeps their ids so that it can end
 * them when it goes. Nearly everything reaches the scene through owner_, so a component without an
 * owner ignores or refuses such requests.
 */
#include "platform/core/component.hpp"

#include <algorithm>

#include "platform/base/log.hpp"
#include "platform/core/game_object.hpp"
#include "platform/core/scene.hpp"

namespace engine {

namespace {
// Ids of finished routines and calls are dropped now and then, not on every start.
constexpr std::size_t prune_threshold = 16;
}  // namespace

Component::Component() = default;

Component::Component(const Component& other) : enabled_(other.enabled_) {}

// A component that was never attached has nothing registered. Otherwise owner_ must still point to
// a whole object here, since each step goes through it.
Component::~Component() {
    if (!owner_) return;
    stop_all_routines();
    cancel_invokes();
    owner_->scene().components_.remove(*this);
    // It leaves the owner's list: it hears nothing more.
    mark_unused(hook_trigger_enter);
    mark_unused(hook_trigger_exit);
}

Transform& Component::transform() const {
    return owner_->transform();
}

Scene& Component::scene() const {
    return owner_->scene();
}

Time& Component::time() const {
    return owner_->scene().time();
}

RoutineScheduler& Component::scheduler() const {
    return owner_->scene().routines();
}

bool Component::destroy_pending() const {
    return removal_ != Removal::none || (owner_ && owner_->destroy_pending());
}

// Running this body shows that update is not overridden, so the component leaves that list. An
// override must not call it, or it would drop out of the update pass too.
void Component::update() {
    unused_hooks_ |= hook_update;
    sync_hooks();
}
void Component::late_update() {
    unused_hooks_ |= hook_late_update;
    sync_hooks();
}
void Component::fixed_update() {
    unused_hooks_ |= hook_fixed_update;
    sync_hooks();
}

void Component::on_trigger_enter(GameObject& other) {
    (void)other;
    mark_unused(hook_trigger_enter);
}
void Component::on_trigger_exit(GameObject& other) {
    (void)other;
    mark_unused(hook_trigger_exit);
}

void Component::mark_unused(Hook hook) {
    // attach counts each component once as a hearer, so the count may go down only the first time
    // a hook is marked.
    if (unused_hooks_ & hook) return;
    unused_hooks_ |= hook;
    if (!owner_) return;
    if (hook == hook_trigger_enter) --owner_->trigger_enter_hearers_;
    if (hook == hook_trigger_exit) --owner_->trigger_exit_hearers_;
}

bool Component::runs_updates() const {
    return live_ && started_ && removal_ == Removal::none && owner_->removal_ == GameObject::Removal::none;
}

void Component::sync_hooks() {
    // Pending components have not started, so they run nothing yet.
    if (!owner_ || in_pending_list_ || list_slot_ == static_cast<std::size_t>(-1)) return;
    constexpr std::uint8_t all = hook_update | hook_late_update | hook_fixed_update;
    // With only hook_update (1) marked unused, 7 & ~1 gives 6: late and fixed updates stay on. A
    // component that may not run yet gets 0.
    const std::uint8_t want = runs_updates() ? static_cast<std::uint8_t>(all & ~unused_hooks_) : 0;
    if (want != hook_on_) owner_->scene().components_.set_hooks(*this, want);
}

void Component::set_enabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    refresh_state();
}

void Component::refresh_state() {
    if (!owner_) return;
    auto active = [this] {
        return owner_->active_in_hierarchy() && removal_ != Removal::removing &&
               owner_->removal_ != GameObject::Removal::removing;
    };
    if (!awoken_ && active()) {
        // Set before the call, so that an awake that leads back here does not run twice.
        awoken_ = true;
        awake();
    }
    // Evaluated again after awake, which may have disabled the component or deactivated its
    // object.
    bool live = enabled_ && active();
    if (live == live_) return;
    // Recorded before the hooks fire: a nested call then compares against the new state and
    // reports only a further change.
    live_ = live;
    sync_hooks();
    if (live) {
        if (!started_) owner_->scene().components_.want_start(*this);
        on_enable();
    } else {
        on_disable();
    }
}

RoutineId Component::start_routine(Routine r) {
    if (!owner_ || !owner_->active_in_hierarchy()) {
        log_error("Routine not started: object '" + (owner_ ? owner_->name() : std::string("?")) +
                  "' is not active");
        return 0;
    }
    RoutineScheduler& s = scheduler();
    // Once 16 ids are held, each start first drops those that have finished; ids still running
    // stay, so the list can grow past 16.
    if (routines_.size() >= prune_threshold)
        std::erase_if(routines_, [&s](RoutineId id) { return !s.running(id); });
    RoutineId id = s.start(std::move(r));
    if (id != 0) routines_.push_back(id);
    return id;
}

void Component::stop_routine(RoutineId id) {
    if (!owner_ || id == 0) return;
    auto it = std::find(routines_.begin(), routines_.end(), id);
    if (it == routines_.end()) return;
    // The id goes first, because stopping may run frame destructors that change routines_ and
    // invalidate the iterator.
    routines_.erase(it);
    scheduler().stop(id);
}

void Component::stop_all_routines() {
    if (!owner_) return;
    // Stopping may run frame destructors that start routines again; take the list first.
    auto ids = std::move(routines_);
    routines_.clear();
    for (RoutineId id : ids) scheduler().stop(id);
}

InvokeId Component::invoke(std::function<void()> fn, float delay) {
    return invoke_repeating(std::move(fn), delay, 0.0f);
}

InvokeId Component::invoke_repeating(std::function<void()> fn, float first_delay, float period) {
    // Unlike start_routine, this does not ask whether the object is active.
    if (!owner_) return 0;
    RoutineScheduler& s = scheduler();
    if (invokes_.size() >= prune_threshold)
        std::erase_if(invokes_, [&s](InvokeId id) { return !s.invoking(id); });
    InvokeId id = s.invoke(std::move(fn), first_delay, period, life_.ref());
    invokes_.push_back(id);
    return id;
}

void Component::cancel_invoke(InvokeId id) {
    if (!owner_) return;
    std::erase(invokes_, id);
    scheduler().cancel_invoke(id);
}

void Component::cancel_invokes() {
    if (!owner_) return;
    auto ids = std::move(invokes_);
    invokes_.clear();
    for (InvokeId id : ids) scheduler().cancel_invoke(id);
}

}  // namespace engine
