/*
 * Ties coroutine frames to the scheduler that drives them. A started routine and the routines it
 * awaits share one RoutineTask, whose leaf is the frame to resume next. Wait awaiters record the
 * suspended frame there and pass their wait to begin_wait; a nested await moves the leaf down to
 * the child and, when the child ends, back up to the parent.
 */
#include "platform/core/routine.hpp"

#include <exception>
#include <string>

#include "platform/base/log.hpp"
#include "platform/core/routine_scheduler.hpp"

namespace engine {

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (h_) h_.destroy();
        h_ = o.h_;
        o.h_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (h_) h_.destroy();
}

// Returning the child's handle switches straight into it, so one resume() by the scheduler covers
// both frames. The child takes over the task pointer so its own waits reach the same scheduler.
std::coroutine_handle<> Routine::NestedAwaiter::await_suspend(handle_type parent) noexcept {
    RoutineTask* task = parent.promise().task;
    auto& cp = child.handle().promise();
    cp.task = task;
    cp.continuation = parent;
    if (task) {
        task->leaf = child.handle();
        task->wait = {};
    }
    return child.handle();
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(handle_type h) noexcept {
    auto& p = h.promise();
    // After a failure the parent is not resumed: the noop handle returns control to the
    // scheduler's resume(), which sees failed and finishes the whole task.
    if (p.continuation && p.task && !p.task->failed) {
        p.task->leaf = p.continuation;
        return p.continuation;
    }
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_error("Routine failed: " + what);
    if (task) task->failed = true;
}

void WaitAwaiter::await_suspend(Routine::handle_type h) {
    RoutineTask* task = h.promise().task;
    if (!task || !task->scheduler) {
        log_error("Routine wait used outside a started routine");
        return;
    }
    task->leaf = h;
    task->scheduler->begin_wait(*task, std::move(wait), seconds);
}

namespace {
WaitAwaiter make_wait(RoutineWait::Kind kind, float seconds) {
    WaitAwaiter a;
    a.wait.kind = kind;
    a.seconds = seconds;
    return a;
}
}  // namespace

WaitAwaiter wait_seconds(float s) {
    // Zero, negative and NaN all become next_frame, for which begin_wait ignores the seconds.
    return make_wait(s > 0.0f ? RoutineWait::Kind::scaled_seconds : RoutineWait::Kind::next_frame, s);
}

WaitAwaiter wait_real_seconds(float s) {
    return make_wait(s > 0.0f ? RoutineWait::Kind::real_seconds : RoutineWait::Kind::next_frame, s);
}

WaitAwaiter next_frame() {
    return make_wait(RoutineWait::Kind::next_frame, 0.0f);
}

WaitAwaiter end_of_frame() {
    return make_wait(RoutineWait::Kind::end_of_frame, 0.0f);
}

WaitAwaiter wait_until(std::function<bool()> predicate) {
    WaitAwaiter a = make_wait(RoutineWait::Kind::until, 0.0f);
    a.wait.predicate = std::move(predicate);
    return a;
}

}  // namespace engine
