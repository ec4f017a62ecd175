#pragma once
// Timed routines written as C++20 coroutines.
//
//   engine::Routine blink(Sprite& s) {
//       for (int i = 0; i < 3; ++i) {
//           s.visible = !s.visible;
//           co_await engine::wait_seconds(0.2f);
//       }
//   }
//   RoutineId id = start_routine(blink(sprite));   // from a Component
//
// A Routine is lazy: nothing runs until Component::start_routine, which runs it
// at once up to its first suspension and then hands it to the scene's
// scheduler. Waits resume in the frame's routine pass (after update) except
// end_of_frame(), which resumes after late_update. co_await of another Routine
// runs it nested and resumes the caller when it has finished.
//
// A routine that throws logs an error and ends (the whole routine, nested
// callers included). Stopping a routine destroys its coroutine frame; if it is
// the routine that is running right now, the frame is destroyed as soon as it
// suspends, so a routine may stop itself or destroy its own object.

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace engine {

using RoutineId = std::uint64_t;  // 0 means none
class RoutineScheduler;
struct RoutineTask;

class Routine {
public:
    struct promise_type;
    using handle_type = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(handle_type h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    [[nodiscard]] bool valid() const { return static_cast<bool>(h_); }
    [[nodiscard]] bool done() const { return !h_ || h_.done(); }
    [[nodiscard]] handle_type handle() const { return h_; }

    // Awaiting a routine runs it nested inside the awaiting one.
    struct NestedAwaiter;
    NestedAwaiter operator co_await() &&;

private:
    handle_type h_;
};

struct Routine::NestedAwaiter {
    Routine child;
    bool await_ready() const noexcept { return child.done(); }
    std::coroutine_handle<> await_suspend(handle_type parent) noexcept;
    void await_resume() const noexcept {}
};

inline Routine::NestedAwaiter Routine::operator co_await() && {
    return NestedAwaiter{std::move(*this)};
}

struct Routine::promise_type {
    RoutineTask* task = nullptr;           // the top-level routine this frame runs under
    std::coroutine_handle<> continuation;  // the awaiting parent, for nested routines

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(handle_type h) noexcept;
        void await_resume() const noexcept {}
    };

    Routine get_return_object() { return Routine(handle_type::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
};

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { none, scaled_seconds, real_seconds, next_frame, end_of_frame, until };
    Kind kind = Kind::none;
    double until_time = 0.0;  // scaled or unscaled clock, by kind
    std::uint64_t frame = 0;  // frame in which the wait began
    std::uint64_t pass = 0;   // scheduler pass counter when the wait began
    std::function<bool()> predicate;
};

// Scheduler state of one started routine; owned by the RoutineScheduler.
struct RoutineTask {
    RoutineId id = 0;
    RoutineScheduler* scheduler = nullptr;
    Routine root;
    std::coroutine_handle<> leaf;  // innermost suspended frame, resumed next
    RoutineWait wait;
    std::size_t slot = 0;  // place in the scheduler's resume order
    bool running = false;
    bool cancelled = false;
    bool failed = false;
};

// Awaitables. Using them outside a started routine logs an error and never resumes.
struct WaitAwaiter {
    RoutineWait wait;
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::handle_type h);
    void await_resume() const noexcept {}
};

// Scaled seconds; s <= 0 resumes in the next frame's routine pass. Frozen while time_scale is 0.
WaitAwaiter wait_seconds(float s);
// Unscaled seconds: keeps running while time_scale is 0 (pause menus).
WaitAwaiter wait_real_seconds(float s);
// The next frame's routine pass.
WaitAwaiter next_frame();
// After late_update of this frame (or of the next one when already past it).
WaitAwaiter end_of_frame();
// Checked in every frame's routine pass from the next frame on.
WaitAwaiter wait_until(std::function<bool()> predicate);

}  // namespace engine
