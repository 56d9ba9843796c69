#pragma once
// Timed routines: C++20 coroutines that the engine resumes once per frame.
//
// A `Routine` is the return type of a coroutine. Nothing runs until it is started on an object with
// `World::StartRoutine`, which runs it at once up to its first wait and then hands it to the `Scheduler`.
// Inside a routine:
//   co_await NextFrame{};            resumes in the next frame's routine step
//   co_await WaitSeconds{0.5f};      resumes at the first routine step at which that much game time has passed
//   co_await EndOfFrame{};           resumes after this frame is drawn (begun at the end of a frame: the next one's)
//   co_await WaitUntil{predicate};   resumes at the first routine step at which the predicate holds
//   co_await OtherRoutine(...);      runs that routine to its end, as part of this one
//   co_await handle;                 waits for a routine started elsewhere to finish or be stopped
//
// Lifetimes: the scheduler owns the frames of started routines. A routine belongs to the object it was started on:
// deactivating or destroying that object stops it. A routine that does this to its own object runs on to its next
// wait and stops there. Stopping destroys the coroutine frames (their locals' destructors run), calls every completion
// callback the routine still owed, once, and lets whoever waited for it go on.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace wc::engine {

class Scheduler;
class GameObject;

// Names one started routine; stale once that routine has ended and its slot is reused.
struct TaskRef {
    std::uint32_t index = 0;
    std::uint32_t generation = 0; // 0 never names a task
    bool operator==(const TaskRef&) const = default;
};

class Routine {
public:
    struct promise_type {
        Scheduler* scheduler = nullptr;
        TaskRef task;
        std::coroutine_handle<> continuation; // the routine that awaits this one, or none at the top
        Routine* awaiter = nullptr; // the awaiting routine's hold on this frame, let go when a stop ends it first

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> self) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        [[noreturn]] void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    Routine(Routine&& other) noexcept : m_Handle(std::exchange(other.m_Handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    ~Routine();

    // Whether this holds a coroutine that has not been handed to the scheduler.
    bool Valid() const { return bool(m_Handle); }
    // Gives up the frame (the scheduler takes it over).
    Handle Release() { return std::exchange(m_Handle, {}); }

    // Awaiting a routine runs it at once, as part of the awaiting one, and goes on when it ends.
    bool await_ready() const noexcept { return !m_Handle || m_Handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent) noexcept;
    void await_resume() const noexcept {}

private:
    explicit Routine(Handle h) : m_Handle(h) {}
    Handle m_Handle;
};

// The waits. Each may be awaited many times: `Yielders` keeps one of each value.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitSeconds {
    float seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const { return predicate(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}
};

// A started routine, seen from outside: ask whether it runs, stop it, add a completion callback, or await it.
class RoutineHandle {
public:
    RoutineHandle() = default;
    RoutineHandle(Scheduler* scheduler, TaskRef task) : m_Scheduler(scheduler), m_Task(task) {}
    // Whether the routine has neither finished nor been stopped.
    bool IsRunning() const;
    // Stops it (see the lifetimes above); nothing when it has ended.
    void Stop() const;
    // Calls `callback` once when the routine finishes or is stopped; at once when it already has.
    void OnEnd(std::function<void()> callback) const;
    TaskRef Task() const { return m_Task; }

    bool await_ready() const { return !IsRunning(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
    void await_resume() const noexcept {}

private:
    Scheduler* m_Scheduler = nullptr;
    TaskRef m_Task;
};

// Resumes the waiting routines at their steps of the frame, in the order they began to wait.
class Scheduler {
public:
    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Takes over the routine, runs it at once up to its first wait and answers its handle.
    RoutineHandle Start(Routine routine, GameObject* owner);
    // Begins a frame: waits begun from now on count from this frame and this game time.
    void BeginFrame(std::uint64_t frame, double time);
    // Resumes the routines waiting for the next frame, for seconds or for a condition, whose time has come.
    void ResumeTimed();
    // Resumes the routines waiting for the end of this frame.
    void ResumeEndOfFrame();
    // Stops every routine started on that object.
    void StopOwnedBy(const GameObject* owner);
    // Stops everything (the run is ending).
    void StopAll();
    // How many routines are running now.
    std::size_t RunningCount() const { return m_Running; }

    // --- used by the waits: `leaf` is the coroutine that suspends ---
    void WaitNextFrame(TaskRef task, std::coroutine_handle<> leaf);
    void WaitSeconds(TaskRef task, std::coroutine_handle<> leaf, float seconds);
    void WaitEndOfFrame(TaskRef task, std::coroutine_handle<> leaf);
    void WaitUntil(TaskRef task, std::coroutine_handle<> leaf, std::function<bool()> predicate);
    void WaitForTask(TaskRef task, std::coroutine_handle<> leaf, TaskRef target);
    void FinishTop(TaskRef task);
    bool IsRunning(TaskRef task) const;
    void Stop(TaskRef task);
    void AddOnEnd(TaskRef task, std::function<void()> callback);

private:
    enum class Wait : std::uint8_t { None, Frame, Seconds, Until, Task, EndOfFrame };
    struct Task {
        std::uint32_t generation = 0;
        Routine::Handle top;
        std::coroutine_handle<> leaf;
        const GameObject* owner = nullptr;
        Wait wait = Wait::None;
        std::uint64_t waitFrame = 0; // the frame in which a next-frame wait began
        double dueTime = 0;
        std::function<bool()> until;
        std::vector<std::function<void()>> onEnd;
        std::vector<TaskRef> waiters;
        bool onStack = false;   // being resumed right now
        bool stopAsked = false; // stop at the next wait
        bool finished = false;
    };
    Task* Find(TaskRef ref);
    const Task* Find(TaskRef ref) const;
    void Resume(TaskRef ref);
    void RunOnce(Task& task, TaskRef ref);
    void End(TaskRef ref);
    Task* Suspending(TaskRef ref, std::coroutine_handle<> leaf, Wait wait);

    // Each task is held on its own: one being resumed keeps its address while others start, and finding a task by
    // its index, which every wait and resume of a frame does, is a single look-up.
    std::vector<std::unique_ptr<Task>> m_Tasks;
    std::vector<std::uint32_t> m_Free;
    std::vector<TaskRef> m_Timed, m_TimedNow, m_TimedKeep; // next-frame, seconds and condition waits
    std::vector<TaskRef> m_EndOfFrame, m_EndOfFrameNow;
    std::vector<TaskRef> m_Ready; // waiters of ended routines, to go on
    std::uint64_t m_Frame = 0;
    double m_Time = 0;
    std::size_t m_Running = 0;
    bool m_Draining = false;
};

} // namespace wc::engine
