/*
 * Joins a routine to the tasks it started: the counts sit in one shared block that callbacks and
 * waits reach through weak pointers, so neither keeps it alive.
 */
#include "core/routine_waiter.h"

namespace wc {

RoutineWaiter::RoutineWaiter(std::string counterName) : name(std::move(counterName)) {}

RoutineWaiter::TaskCompleteDelegate RoutineWaiter::Completion() const {
    return [counts = std::weak_ptr<Counts>(m_Counts), generation = m_Counts->m_Generation] {
        const auto alive = counts.lock();
        if (alive && alive->m_Generation == generation) ++alive->m_TaskFinished;
    };
}

void RoutineWaiter::Reset() {
    m_Counts->m_TaskCount = 0;
    m_Counts->m_TaskFinished = 0;
    // The block itself is kept, so a wait taken before the reset reads the new counts from here
    // on.
    ++m_Counts->m_Generation;
}

engine::WaitUntil RoutineWaiter::Wait() const {
    return engine::WaitUntil{[counts = std::weak_ptr<const Counts>(m_Counts)] {
        const auto alive = counts.lock();
        return !alive || alive->m_TaskFinished >= alive->m_TaskCount;
    }};
}

} // namespace wc
