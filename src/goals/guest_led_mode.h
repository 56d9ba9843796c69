#pragma once
// What the three modes beside the order box share: the box, the guest standing by it (a child of the mode's
// object), who acts out the level's moments, and the answer to "OrderCompleted".
#include "engine/handle.h"
#include "goals/game_mode.h"

namespace wc {

class Guest;
class UIOrderBox;

class GuestLedMode : public GameMode {
public:
    void Awake() override;
    void Start() override;

    // "OrderCompleted": with the box done, she cheers.
    virtual void OnOrderCompleted();

    void PlayWinAnimation() override;
    void RunOutOfMoves() override;
    void PlayFearAnimation() override;
    void PlayRebuyAnimation() override;

    Guest* Girl() const { return m_Girl.Get(); }

protected:
    engine::Handle<Guest> m_Girl;
    engine::Handle<UIOrderBox> m_OrderBox;
};

} // namespace wc
