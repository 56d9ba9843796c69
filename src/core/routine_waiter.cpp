#include "core/routine_waiter.h"

namespace wc {

RoutineWaiter::RoutineWaiter(std::string counterName) : name(std::move(counterName)) {}

RoutineWaiter::TaskCompleteDelegate RoutineWaiter::Completion() const {
    return [counts = std::weak_ptr<Counts>(m_Counts)] {
        if (const auto alive = counts.lock()) ++alive->m_TaskFinished;
    };
}

engine::WaitUntil RoutineWaiter::Wait() const {
    return engine::WaitUntil{[counts = std::weak_ptr<const Counts>(m_Counts)] {
        const auto alive = counts.lock();
        return !alive || alive->m_TaskFinished >= alive->m_TaskCount;
    }};
}

} // namespace wc
