/*
 * Waits, one frame at a time, for an effect's animation to finish and then gives the object back
 * to its pool. Object and animator are held as handles, since either may be gone when the routine
 * resumes.
 */
#include "board/effects/effect_end.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/simple_pool.h"

namespace wc {

bool BoardInPlaytest() {
    const GameManager* manager = GameManager::Instance();
    const Board* board = manager ? manager->BoardInstance() : nullptr;
    return board && board->IsPlaytest();
}

engine::Routine ReturnWhenEnded(engine::GameObject& effect, engine::Animator* animator) {
    const engine::Handle<engine::GameObject> self = effect.Self();
    if (!BoardInPlaytest() && animator) {
        const engine::Handle<engine::Animator> watched = engine::MakeHandle(*animator);
        for (;;) {
            const engine::Animator* a = watched.Get();
            // A vanished animator ends the wait too, so the object still goes back.
            if (!a || a->CurrentState() == ENDED_STATE) break;
            co_await engine::NextFrame{};
        }
    }
    if (engine::GameObject* object = self.Get()) SimplePool::Despawn(*object);
}

} // namespace wc
