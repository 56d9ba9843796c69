#pragma once
// One booster button of the play screen's booster bar: its badge shows how many the player owns, or a plus sign
// when none is left (a tap then offers more), and its animator shows it raised while its booster is armed.
//
// The button finds its two texts when it is made: the count "Image1/Text" and the plus sign "Image1/TextPlus" of
// its badge "Image1" (anywhere below the button), each shown or hidden with its own object. The animator's states
// are "btnBoostSelfi" (armed) and "btnBoostIdle".
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class UIBooster : public engine::Component {
public:
    void Awake() override;

    // Shows `num` owned, or the plus sign for none.
    void SetBoosterLeft(int num);
    // Raised: its booster is armed.
    void OnSelect();
    // Lowered, when it was raised; the click sounds either way.
    void OnDeSelect();
    bool IsSelected() const { return m_IsSelected; }

    const engine::TextRenderer* NumberText() const { return m_NumberText.Get(); }
    const engine::TextRenderer* PlusText() const { return m_PlusText.Get(); }

private:
    engine::Handle<engine::TextRenderer> m_NumberText;
    engine::Handle<engine::TextRenderer> m_PlusText;
    bool m_IsSelected = false;
};

} // namespace wc
