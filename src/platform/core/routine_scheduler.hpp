#pragma once
// Runs the scene's started routines and delayed calls. Components use it
// through Component::start_routine / invoke; the frame loop calls tick().

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.hpp"
#include "platform/core/routine.hpp"

namespace engine {

class Time;
using InvokeId = std::uint64_t;  // 0 means none

class RoutineScheduler {
public:
    enum class Phase { frame, end_of_frame };

    explicit RoutineScheduler(const Time& time) : time_(time) {}
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs r up to its first suspension; returns 0 when it finished (or failed) already.
    RoutineId start(Routine r);
    void stop(RoutineId id);
    [[nodiscard]] bool running(RoutineId id) const;

    // Calls fn once after delay scaled seconds, or repeatedly every period when period > 0.
    // The call ends by itself once `owner` expires.
    InvokeId invoke(std::function<void()> fn, float delay, float period, LifeRef owner);
    void cancel_invoke(InvokeId id);
    [[nodiscard]] bool invoking(InvokeId id) const;

    // Resumes every routine whose wait is over in this phase; the frame phase also fires due calls.
    void tick(Phase phase);

    [[nodiscard]] std::size_t routine_count() const { return tasks_.size(); }
    [[nodiscard]] std::size_t invoke_count() const { return invokes_.size(); }

    // Used by the awaitables.
    void begin_wait(RoutineTask& task, RoutineWait wait, float seconds);

private:
    struct Invoke {
        InvokeId id = 0;
        std::function<void()> fn;
        double due = 0.0;
        float period = 0.0f;
        std::uint64_t pass = 0;
        LifeRef owner;
        bool cancelled = false;
    };

    // A routine's place in the resume order, with a copy of its wait's timing so that a pass
    // steps over waits that are not over without reading the task.
    struct Slot {
        RoutineTask* task = nullptr;  // nullptr once finished
        double until_time = 0.0;
        std::uint64_t frame = 0;
        std::uint64_t pass = 0;
        RoutineWait::Kind kind = RoutineWait::Kind::none;
    };

    [[nodiscard]] bool due(const Slot& slot, Phase phase) const;
    void resume(RoutineTask& task);
    void finish(RoutineId id);
    void fire(Invoke& call);
    void compact();

    const Time& time_;
    std::unordered_map<RoutineId, std::unique_ptr<RoutineTask>> tasks_;
    std::vector<Slot> order_;
    std::size_t finished_slots_ = 0;
    std::unordered_map<InvokeId, std::unique_ptr<Invoke>> invokes_;
    std::vector<InvokeId> invoke_order_;
    std::uint64_t next_id_ = 1;
    std::uint64_t pass_ = 1;
    int depth_ = 0;
};

}  // namespace engine
