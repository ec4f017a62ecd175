/*
 * Drives started routines and delayed calls from tick(). tasks_ owns the routines while order_
 * keeps their resume order with a copy of each wait's timing; invokes_ and invoke_order_ split
 * ownership and order for delayed calls. A routine goes through start, resume and begin_wait, then
 * back to resume once its wait is due, until finish destroys it. pass_ keeps work begun in a pass
 * from being picked up again in that pass, and list entries are removed only in compact(), so
 * positions hold during a walk.
 */
#include "platform/core/routine_scheduler.hpp"

#include <exception>
#include <string>

#include "platform/base/log.hpp"
#include "platform/core/time.hpp"

namespace engine {

namespace {
// Frame lengths are floats; a wait of 0.5 s over 30 frames of 1/60 must not slip a frame.
constexpr double time_epsilon = 1e-6;
}  // namespace

RoutineScheduler::~RoutineScheduler() {
    // Frames may hold handles and callbacks; drop them before anything else goes.
    auto tasks = std::move(tasks_);
    tasks.clear();
    auto calls = std::move(invokes_);
    calls.clear();
}

RoutineId RoutineScheduler::start(Routine r) {
    if (!r.valid() || r.done()) return 0;
    auto task = std::make_unique<RoutineTask>();
    RoutineId id = next_id_++;
    task->id = id;
    task->scheduler = this;
    task->leaf = r.handle();
    r.handle().promise().task = task.get();
    task->root = std::move(r);
    // The slot must be in order_ before resume(): the first wait reaches begin_wait, which writes
    // order_[task.slot].
    task->slot = order_.size();
    RoutineTask& ref = *task;
    order_.push_back(Slot{&ref});
    tasks_.emplace(id, std::move(task));
    resume(ref);
    // The task is already destroyed if the routine ended in its first run, so ask by id and leave
    // ref alone.
    return running(id) ? id : 0;
}

void RoutineScheduler::stop(RoutineId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // A frame cannot be destroyed while it is running; the flag makes resume() finish it once it
    // suspends.
    it->second->cancelled = true;
    if (!it->second->running) finish(id);
}

bool RoutineScheduler::running(RoutineId id) const {
    auto it = tasks_.find(id);
    return it != tasks_.end() && !it->second->cancelled;
}

void RoutineScheduler::begin_wait(RoutineTask& task, RoutineWait wait, float seconds) {
    wait.frame = time_.frame_count();
    wait.pass = pass_;
    if (wait.kind == RoutineWait::Kind::scaled_seconds) wait.until_time = time_.time() + seconds;
    if (wait.kind == RoutineWait::Kind::real_seconds) wait.until_time = time_.unscaled_time() + seconds;
    order_[task.slot] = Slot{&task, wait.until_time, wait.frame, wait.pass, wait.kind};
    task.wait = std::move(wait);
}

bool RoutineScheduler::due(const Slot& slot, Phase phase) const {
    // The wait's timing, from the slot alone; a predicate is asked after this.
    if (slot.pass >= pass_) return false;
    // A wait begun in frame pass 8 is due in end_of_frame pass 9 of the same frame, because it
    // skips the frame check below.
    if (slot.kind == RoutineWait::Kind::end_of_frame) return phase == Phase::end_of_frame;
    // Even a 0.001 s wait begun in frame 10 resumes no earlier than frame 11.
    if (phase != Phase::frame || time_.frame_count() <= slot.frame) return false;
    if (slot.kind == RoutineWait::Kind::scaled_seconds) return time_.time() + time_epsilon >= slot.until_time;
    if (slot.kind == RoutineWait::Kind::real_seconds)
        return time_.unscaled_time() + time_epsilon >= slot.until_time;
    return true;
}

void RoutineScheduler::resume(RoutineTask& task) {
    RoutineId id = task.id;
    task.running = true;
    task.wait = {};
    order_[task.slot] = Slot{&task};
    task.leaf.resume();
    task.running = false;
    if (task.cancelled || task.failed || task.root.done()) finish(id);
}

void RoutineScheduler::finish(RoutineId id) {
    auto it = tasks_.find(id);
    if (it == tasks_.end()) return;
    // Out of the map first: destroying the frame runs destructors that may call back in.
    std::unique_ptr<RoutineTask> task = std::move(it->second);
    tasks_.erase(it);
    // The slot is only emptied here: erasing it would shift the positions that other tasks hold in
    // their slot field.
    order_[task->slot].task = nullptr;
    ++finished_slots_;
    task->root = Routine();
}

InvokeId RoutineScheduler::invoke(std::function<void()> fn, float delay, float period, LifeRef owner) {
    auto call = std::make_unique<Invoke>();
    InvokeId id = next_id_++;
    call->id = id;
    call->fn = std::move(fn);
    call->due = time_.time() + (delay > 0.0f ? delay : 0.0f);
    call->period = period;
    call->pass = pass_;
    call->owner = owner;
    invokes_.emplace(id, std::move(call));
    invoke_order_.push_back(id);
    return id;
}

void RoutineScheduler::cancel_invoke(InvokeId id) {
    auto it = invokes_.find(id);
    if (it == invokes_.end()) return;
    it->second->cancelled = true;
    // During a tick this may be the call that is running, so its std::function has to stay alive;
    // compact() erases it afterwards.
    if (depth_ == 0) invokes_.erase(it);
}

bool RoutineScheduler::invoking(InvokeId id) const {
    auto it = invokes_.find(id);
    return it != invokes_.end() && !it->second->cancelled && !it->second->owner.expired();
}

// A repeating call advances from its due time, not from the current time: due 1.0 with period 0.5,
// fired at 2.2, becomes due at 1.5 and fires again in the next frame pass, one call per pass until
// it has caught up. A one-shot call is marked before fn() runs, so invoking() is already false
// inside it.
void RoutineScheduler::fire(Invoke& call) {
    bool repeating = call.period > 0.0f;
    if (repeating)
        call.due += call.period;
    else
        call.cancelled = true;
    try {
        call.fn();
    } catch (const std::exception& e) {
        log_error(std::string("Delayed call failed: ") + e.what());
        call.cancelled = true;
    } catch (...) {
        log_error("Delayed call failed");
        call.cancelled = true;
    }
}

void RoutineScheduler::tick(Phase phase) {
    ++pass_;
    ++depth_;
    // size() is read each round because a resumed routine may start others; their waits carry the
    // current pass_, so they are not due yet.
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const Slot& slot = order_[i];
        if (!slot.task || !due(slot, phase)) continue;
        RoutineTask& task = *slot.task;
        if (task.cancelled || task.running) continue;
        const RoutineWait& w = task.wait;
        if (w.kind == RoutineWait::Kind::until && w.predicate && !w.predicate()) continue;
        resume(task);
    }
    if (phase == Phase::frame) {
        for (std::size_t i = 0; i < invoke_order_.size(); ++i) {
            auto it = invokes_.find(invoke_order_[i]);
            if (it == invokes_.end()) continue;
            Invoke& call = *it->second;
            if (call.cancelled) continue;
            if (call.owner.expired()) {
                call.cancelled = true;
                continue;
            }
            if (call.pass >= pass_ || time_.time() + time_epsilon < call.due) continue;
            fire(call);
        }
    }
    --depth_;
    if (depth_ == 0) compact();
}

// Called only at depth 0, when no tick is walking the lists. Dropping an empty slot between A and
// C moves C from 2 to 1, so the slot fields are rewritten to match.
void RoutineScheduler::compact() {
    std::erase_if(invokes_,
                  [](const auto& kv) { return kv.second->cancelled || kv.second->owner.expired(); });
    if (finished_slots_ > 0) {
        std::erase_if(order_, [](const Slot& slot) { return slot.task == nullptr; });
        for (std::size_t i = 0; i < order_.size(); ++i) order_[i].task->slot = i;
        finished_slots_ = 0;
    }
    std::erase_if(invoke_order_, [this](InvokeId id) { return !invokes_.contains(id); });
}

}  // namespace engine
