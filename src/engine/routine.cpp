#include "engine/routine.h"

#include <cstdlib>
#include <exception>
#include <spdlog/spdlog.h>

namespace wc::engine {

namespace {
// Waits for seconds compare with this much slack, so that 60 steps of 1/60 s make one second.
constexpr double TIME_EPSILON = 1e-6;

// Ends a stopped chain of routines from its innermost one outwards, as their own returns would have, and from a loop,
// so that stopping a long chain never deepens the stack. Every frame of a chain is a routine's.
void DestroyFromInside(std::coroutine_handle<> leaf) {
    auto frame = Routine::Handle::from_address(leaf.address());
    while (frame) {
        Routine::promise_type& promise = frame.promise();
        const std::coroutine_handle<> parent = promise.continuation;
        if (promise.awaiter) promise.awaiter->Release(); // the parent's hold: this frame ends here instead
        frame.destroy();
        frame = parent ? Routine::Handle::from_address(parent.address()) : Routine::Handle{};
    }
}
} // namespace

// --- Routine ---

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (m_Handle) m_Handle.destroy();
        m_Handle = std::exchange(other.m_Handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (m_Handle) m_Handle.destroy();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) noexcept {
    promise_type& child = m_Handle.promise();
    child.scheduler = parent.promise().scheduler;
    child.task = parent.promise().task;
    child.continuation = parent;
    child.awaiter = this;
    return m_Handle; // runs the child now; its end hands control back to the parent
}

std::coroutine_handle<>
Routine::promise_type::FinalAwaiter::await_suspend(std::coroutine_handle<promise_type> self) noexcept {
    promise_type& p = self.promise();
    if (p.continuation) return p.continuation;
    if (p.scheduler) p.scheduler->FinishTop(p.task);
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    try {
        throw;
    } catch (const std::exception& e) {
        spdlog::critical("a routine threw: {}", e.what());
    } catch (...) {
        spdlog::critical("a routine threw something that is not an exception");
    }
    std::abort();
}

// --- the waits ---

void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->WaitNextFrame(h.promise().task, h);
}
void WaitSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->WaitSeconds(h.promise().task, h, seconds);
}
void EndOfFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->WaitEndOfFrame(h.promise().task, h);
}
void WaitUntil::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->WaitUntil(h.promise().task, h, predicate);
}

// --- RoutineHandle ---

bool RoutineHandle::IsRunning() const {
    return m_Scheduler && m_Scheduler->IsRunning(m_Task);
}
void RoutineHandle::Stop() const {
    if (m_Scheduler) m_Scheduler->Stop(m_Task);
}
void RoutineHandle::OnEnd(std::function<void()> callback) const {
    if (IsRunning())
        m_Scheduler->AddOnEnd(m_Task, std::move(callback));
    else if (callback)
        callback();
}
void RoutineHandle::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    h.promise().scheduler->WaitForTask(h.promise().task, h, m_Task);
}

// --- Scheduler ---

Scheduler::~Scheduler() {
    StopAll();
}

Scheduler::Task* Scheduler::Find(TaskRef ref) {
    if (ref.generation == 0 || ref.index >= m_Tasks.size()) return nullptr;
    Task& t = *m_Tasks[ref.index];
    return t.generation == ref.generation && t.top ? &t : nullptr;
}
const Scheduler::Task* Scheduler::Find(TaskRef ref) const {
    return const_cast<Scheduler*>(this)->Find(ref);
}

bool Scheduler::IsRunning(TaskRef task) const {
    const Task* t = Find(task);
    return t && !t->finished;
}

RoutineHandle Scheduler::Start(Routine routine, GameObject* owner) {
    if (!routine.Valid()) return {};
    std::uint32_t index;
    if (!m_Free.empty()) {
        index = m_Free.back();
        m_Free.pop_back();
    } else {
        index = std::uint32_t(m_Tasks.size());
        m_Tasks.push_back(std::make_unique<Task>());
    }
    Task& t = *m_Tasks[index];
    if (++t.generation == 0) t.generation = 1;
    t.top = routine.Release();
    t.leaf = t.top;
    t.owner = owner;
    t.wait = Wait::None;
    t.onStack = t.stopAsked = t.finished = false;
    const TaskRef ref{index, t.generation};
    t.top.promise().scheduler = this;
    t.top.promise().task = ref;
    ++m_Running;
    Resume(ref);
    return {this, ref};
}

void Scheduler::BeginFrame(std::uint64_t frame, double time) {
    m_Frame = frame;
    m_Time = time;
}

Scheduler::Task* Scheduler::Suspending(TaskRef ref, std::coroutine_handle<> leaf, Wait wait) {
    Task* t = Find(ref);
    if (!t) return nullptr;
    t->leaf = leaf;
    if (t->stopAsked) return nullptr; // it stops here instead of waiting
    t->wait = wait;
    t->waitFrame = m_Frame;
    return t;
}

void Scheduler::WaitNextFrame(TaskRef task, std::coroutine_handle<> leaf) {
    if (Suspending(task, leaf, Wait::Frame)) m_Timed.push_back(task);
}

void Scheduler::WaitSeconds(TaskRef task, std::coroutine_handle<> leaf, float seconds) {
    if (Task* t = Suspending(task, leaf, Wait::Seconds)) {
        t->dueTime = m_Time + double(seconds);
        m_Timed.push_back(task);
    }
}

void Scheduler::WaitUntil(TaskRef task, std::coroutine_handle<> leaf, std::function<bool()> predicate) {
    if (Task* t = Suspending(task, leaf, Wait::Until)) {
        t->until = std::move(predicate);
        m_Timed.push_back(task);
    }
}

void Scheduler::WaitEndOfFrame(TaskRef task, std::coroutine_handle<> leaf) {
    if (Suspending(task, leaf, Wait::EndOfFrame)) m_EndOfFrame.push_back(task);
}

void Scheduler::WaitForTask(TaskRef task, std::coroutine_handle<> leaf, TaskRef target) {
    Task* t = Suspending(task, leaf, Wait::Task);
    if (!t) return;
    if (Task* other = Find(target); other && !other->finished) {
        other->waiters.push_back(task);
    } else {
        m_Ready.push_back(task); // it ended meanwhile: go on as soon as this resume returns
    }
}

void Scheduler::FinishTop(TaskRef task) {
    if (Task* t = Find(task)) t->finished = true;
}

void Scheduler::AddOnEnd(TaskRef task, std::function<void()> callback) {
    if (Task* t = Find(task)) t->onEnd.push_back(std::move(callback));
}

void Scheduler::RunOnce(Task& t, TaskRef ref) {
    t.wait = Wait::None;
    t.onStack = true;
    t.leaf.resume(); // `t` stays put: each task is held on its own, and one on the stack is never freed
    t.onStack = false;
    if (t.finished || t.stopAsked || t.wait == Wait::None) End(ref);
}

void Scheduler::Resume(TaskRef ref) {
    if (Task* t = Find(ref); t && !t->onStack && !t->finished) RunOnce(*t, ref);
    if (m_Ready.empty() || m_Draining) return;
    // Whoever waited for a routine that ended goes on now, from this loop rather than deeper in the stack.
    m_Draining = true;
    for (std::size_t i = 0; i < m_Ready.size(); ++i) {
        const TaskRef next = m_Ready[i];
        if (Task* w = Find(next); w && w->wait == Wait::Task && !w->onStack) RunOnce(*w, next);
    }
    m_Ready.clear();
    m_Draining = false;
}

void Scheduler::End(TaskRef ref) {
    Task* t = Find(ref);
    if (!t) return;
    if (t->onStack) { // stopping itself: it stops at its next wait
        t->stopAsked = true;
        return;
    }
    Routine::Handle top = std::exchange(t->top, {});
    // A routine that ran to its end has no chain left below it (and its leaf may name a frame already gone).
    const std::coroutine_handle<> innermost = t->finished ? top : t->leaf;
    auto callbacks = std::move(t->onEnd);
    auto waiters = std::move(t->waiters);
    t->onEnd.clear();
    t->waiters.clear();
    t->until = nullptr;
    t->leaf = {};
    t->wait = Wait::None;
    t->finished = true;
    if (++t->generation == 0) t->generation = 1;
    m_Free.push_back(ref.index);
    --m_Running;
    DestroyFromInside(innermost); // the locals of every frame in the chain end here
    for (auto& callback : callbacks)
        if (callback) callback();
    for (const TaskRef w : waiters)
        m_Ready.push_back(w);
    if (!waiters.empty() && !m_Draining) Resume(TaskRef{});
}

void Scheduler::Stop(TaskRef task) {
    End(task);
}

void Scheduler::ResumeTimed() {
    m_TimedNow.swap(m_Timed);
    for (const TaskRef ref : m_TimedNow) {
        Task* t = Find(ref);
        if (!t || t->onStack) continue;
        bool due = false;
        switch (t->wait) {
        case Wait::Frame:
            due = m_Frame > t->waitFrame;
            break;
        case Wait::Seconds:
            due = m_Frame > t->waitFrame && m_Time + TIME_EPSILON >= t->dueTime;
            break;
        case Wait::Until:
            due = m_Frame > t->waitFrame && t->until();
            break;
        default:
            continue; // stale entry
        }
        if (due) {
            t->until = nullptr;
            Resume(ref);
        } else {
            m_TimedKeep.push_back(ref);
        }
    }
    m_TimedNow.clear();
    // Those still waiting keep their places ahead of the waits begun during this step.
    m_TimedKeep.insert(m_TimedKeep.end(), m_Timed.begin(), m_Timed.end());
    m_Timed.swap(m_TimedKeep);
    m_TimedKeep.clear();
}

void Scheduler::ResumeEndOfFrame() {
    m_EndOfFrameNow.swap(m_EndOfFrame);
    for (const TaskRef ref : m_EndOfFrameNow)
        if (const Task* t = Find(ref); t && t->wait == Wait::EndOfFrame) Resume(ref);
    m_EndOfFrameNow.clear();
}

void Scheduler::StopOwnedBy(const GameObject* owner) {
    if (m_Running == 0) return;
    for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
        const Task& t = *m_Tasks[i];
        if (t.top && t.owner == owner) End(TaskRef{std::uint32_t(i), t.generation});
    }
}

void Scheduler::StopAll() {
    for (std::size_t i = 0; i < m_Tasks.size(); ++i) {
        Task& t = *m_Tasks[i];
        if (t.top) {
            t.onStack = false;
            End(TaskRef{std::uint32_t(i), t.generation});
        }
    }
}

} // namespace wc::engine
