#pragma once
// The show-and-hide behaviour every modal panel shares. A panel object carries one `UIPopup` beside its own panel
// component; the panel's code and the buttons that open panels call `Show` and `Hide` on it.
//
// The panel's animator plays "Show" and "Hide"; the hide animation ends in the state "PanelDisappear", and once it
// is reached the panel object is switched off. A count shared by every popup says how many are open: while one is,
// the canvas the popup stands on (the nearest ancestor named "Canvas") draws at sorting order 20, and in the play
// scene it drops back to 9 when the last one closes. While a popup is active, the Back key closes it unless
// `m_AvoidBackKey` is set. The level popup and the results panel take the banner advert away while they show, and
// bring it back as they hide.
//
// A popup is counted once however often it is shown, and only a popup that is open lowers the count when it hides;
// showing a popup that is still closing calls off the switch-off its hide had pending.
//
// One popup can hand the screen over to the next (the continue offer, refused, to the results): its card goes, its
// dim stays up until the next popup shows and takes it over at its full shade, so the screen never brightens in
// between. The panel's animator reads two bools for that, `DIM_HELD` while a hide keeps the dim up and
// `DIM_TAKEN_OVER` when a show finds the dim up already, and plays `CLEAR_DIM` (ending in "PanelDisappear") when no
// popup came to take the dim over.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <cstdint>

namespace wc {

class UIPopup : public engine::Component {
public:
    static constexpr int OPEN_SORTING_ORDER = 20;
    static constexpr int PLAY_SCENE_SORTING_ORDER = 9;
    static constexpr const char* DIM_HELD = "DimHeld";
    static constexpr const char* DIM_TAKEN_OVER = "DimTakenOver";
    static constexpr const char* CLEAR_DIM = "ClearDim";
    // How long a handed-over dim waits for the next popup before it clears as after a hide.
    static constexpr float HAND_OVER_SECONDS = 1;

    UIPopup() : engine::Component(engine::Tick::Update) {}

    void Awake() override;
    void Update(float deltaTime) override;

    // Opens the panel: switches it on, plays "Show" and counts it open.
    void Show();
    // Closes the panel: plays "Hide" and switches it off when "PanelDisappear" is reached.
    void Hide();
    // Closes the panel for the popup that opens next: as `Hide`, but the dim stays up for that popup to take over.
    void HandOver();
    // Whether it has been shown and not hidden since.
    bool IsOpen() const { return m_IsOpen; }
    // Whether a hide is still playing towards the switch-off.
    bool IsClosing() const { return m_Closing.IsRunning(); }

    // Popups open and not yet closed, in every scene. The map and the play screen set it back to 0 when they start.
    static int PopupCount() { return m_PopupCount; }
    static void ResetPopupCount() { m_PopupCount = 0; }
    // Whether a Back press of this frame closed a popup, so that nothing else takes the same press.
    static bool BackClosedThisFrame(std::uint64_t frame) { return m_BackClosedFrame == frame; }

    // The Back key does not close this popup (a panel the game waits on for an answer).
    bool m_AvoidBackKey = false;

private:
    void Close(bool handOver);
    engine::Routine WaitAnimationEnded(bool handOver);
    static void EndWithRun();

    engine::Handle<engine::Animator> m_Animator;
    engine::Handle<engine::Canvas> m_Canvas;
    engine::RoutineHandle m_Closing;
    bool m_IsOpen = false;

    static constexpr std::uint64_t NO_FRAME = ~std::uint64_t(0);
    static int m_PopupCount;
    static std::uint64_t m_BackClosedFrame;
    static bool s_EndsWithRun;
    static engine::Handle<UIPopup> s_HandingOver; // the popup whose dim waits for the next one
};

} // namespace wc
