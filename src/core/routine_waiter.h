#pragma once
// A named join counter. A routine that sets off several animations at once counts each one in (`AddTask`, or all
// at once with `SetNumberTaskToWait`), hands each the counter's completion as its completion callback, and waits
// until the counter is complete: until as many tasks have finished as were counted.
//
// A reset starts a new generation of the counter. Each completion handed out by `Completion` carries the
// generation it was handed out in and counts only while that generation lasts, so a task counted before a reset
// (the blast of an earlier explosion round, still running) can never make the tasks counted after it look done.
//
// The completion handed out by `Completion` may outlive the counter (a tween of a piece that ends after the board
// is gone calls it then): it does nothing once the counter is gone. So does the wait from `Wait`, which then lets
// its routine go on. A counter is owned by whoever made it: the board keeps "main" for every explosion of a match
// pass, the refill, shuffle and end-of-level bonus their own.
#include "engine/routine.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace wc {

class RoutineWaiter {
public:
    // The completion callback that animations, flights and explosions accept.
    using TaskCompleteDelegate = std::function<void()>;

    // A counter with nothing counted; its name is for diagnostics.
    explicit RoutineWaiter(std::string counterName);
    RoutineWaiter(const RoutineWaiter&) = delete;
    RoutineWaiter& operator=(const RoutineWaiter&) = delete;

    // The name it was made with.
    const std::string& Name() const { return name; }
    // Counts one more task in.
    void AddTask() { ++m_Counts->m_TaskCount; }
    // Sets the number of tasks counted in.
    void SetNumberTaskToWait(int number) { m_Counts->m_TaskCount = number; }
    // Counts one task of the present generation as finished.
    void OnTaskComplete() { ++m_Counts->m_TaskFinished; }
    // `OnTaskComplete` as a callback to hand to an animation, tagged with the present generation: it does nothing
    // once the counter has been reset since, or is gone.
    TaskCompleteDelegate Completion() const;
    // Whether as many tasks have finished as were counted in (so a counter with nothing counted is complete).
    bool IsCompleted() const { return m_Counts->m_TaskFinished >= m_Counts->m_TaskCount; }
    // Counts nothing again and starts a new generation: completions handed out before no longer count.
    void Reset();
    // A wait for a routine: it goes on at the first routine step at which the counter is complete (or gone).
    engine::WaitUntil Wait() const;

private:
    struct Counts {
        int m_TaskCount = 0;    // tasks counted in
        int m_TaskFinished = 0; // tasks finished
        int m_Generation = 0;   // resets so far: a completion counts only in the generation it was handed out in
    };

    std::string name;
    std::shared_ptr<Counts> m_Counts = std::make_shared<Counts>(); // shared weakly with the completions handed out
};

// One task counted out once: where the routine holding it ends, or when the routine is stopped before (its board
// gone), so that no counter waits for a task that will never finish.
class CountedTask {
public:
    // Counts a task in on `rw` and holds its completion.
    explicit CountedTask(RoutineWaiter& rw) : m_Done(rw.Completion()) { rw.AddTask(); }
    // Holds a completion counted in elsewhere.
    explicit CountedTask(RoutineWaiter::TaskCompleteDelegate done) : m_Done(std::move(done)) {}
    ~CountedTask() { Finish(); }
    CountedTask(const CountedTask&) = delete;
    CountedTask& operator=(const CountedTask&) = delete;
    // Counts the task out now; later calls do nothing.
    void Finish() {
        if (RoutineWaiter::TaskCompleteDelegate done = std::exchange(m_Done, nullptr)) done();
    }

private:
    RoutineWaiter::TaskCompleteDelegate m_Done;
};

} // namespace wc
