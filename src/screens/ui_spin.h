#pragma once
// The map's spin wheel: a wheel of six prize slots of 60 degrees each on a popup. One spin a day is free; once it is
// used, one more can be had by watching a rewarded video, and otherwise a spin costs 15 coins (too few opens the
// coin shop and charges nothing). The wheel speeds up, cruises, slows down and pays the prize of the slot under the
// pointer where it stops; the drawn slot and the stop angle only steer it there. A free spin leaves a notice for the
// moment the next free spin is due.
//
// `delta` is how far the wheel has turned in all, within [0, 360); the slot under the pointer is 5 - delta / 60
// (whole sixties), so the slots lie clockwise from the pointer at rest, slot 0 first. While it spins the buttons are
// off and the Back key leaves the panel open. For the video it waits with its buttons off: a finished video (through
// the map's `SpinByVideo`) turns it, any other outcome gives the buttons back, and a video that failed or never
// showed is to be had again.
//
// The panel's object deactivates itself when it wakes; the map activates it once at its start so that this runs and
// the wheel registers its video hooks with the map.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <glm/vec4.hpp>
#include <optional>
#include <string>

namespace wc::engine {
class Control;
}

namespace wc {

class UIPopup;

// What a slot of the wheel pays: coins, or one booster of an id of `BoosterType`.
struct SpinPrize {
    int coins = 0;
    int booster = 0;
};

class UISpin : public engine::Component {
public:
    static constexpr int SLOTS = 6;
    static constexpr float SLOT_DEGREES = 60;
    // The cruise aims this far short of the stop angle: about what the slow-down then covers.
    static constexpr float STOP_LEAD_DEGREES = 58;
    static constexpr float CRUISE_EXTRA_SECONDS = 1;
    // Below this speed (degrees a second) the wheel loses a share of its speed each frame instead.
    static constexpr float GENTLE_SPEED = 50;
    static constexpr float GENTLE_SHARE = 0.95f;
    static constexpr float STOPPED_SPEED = 0.1f;
    static constexpr float PRIZE_SECONDS = 2;
    static constexpr const char* PRIZE_STATE = "Pop"; // the prize effect's animator state, played as it shows
    static constexpr glm::vec4 OFF_TINT{0.72f, 0.72f, 0.72f, 1}; // a button that takes no tap now
    static constexpr double NOTICE_SECONDS = 86'400;
    static constexpr const char* NOTICE_TITLE = "Wobblecrest";
    static constexpr const char* NOTICE_TEXT = "Free Spin are available!";
    static constexpr const char* NOTICE_ICON = "mail-message-new"; // the desktop theme's message icon
    static constexpr glm::vec4 NOTICE_COLOUR{0, 0.6f, 1, 1};
    static constexpr const char* FREE_LABEL = "Free Spin";
    static constexpr const char* SPIN_LABEL = "Spin";

    // The spin button's three states.
    static constexpr int STATE_FREE = 0, STATE_VIDEO = 1, STATE_COIN = 2;

    using Prize = SpinPrize;
    static constexpr std::array<Prize, SLOTS> PRIZES = {{{.coins = 0, .booster = 1},
                                                         {.coins = 10, .booster = 0},
                                                         {.coins = 0, .booster = 2},
                                                         {.coins = 0, .booster = 3},
                                                         {.coins = 15, .booster = 0},
                                                         {.coins = 0, .booster = 4}}};

    struct Scene {
        engine::Handle<engine::GameObject> m_Spin; // the wheel, turned about its centre
        engine::Handle<engine::GameObject> m_EffectObject;
        engine::Handle<engine::SpriteRenderer> m_EffectImage;
        engine::Handle<engine::Control> m_ButtonSpin, m_ButtonClose;
        std::array<std::string, SLOTS> m_ListSprite; // each slot's prize picture
        engine::Handle<engine::TextRenderer> m_TextSpin;
        engine::Handle<engine::GameObject> m_ImageVideo, m_ImageCoin;
        engine::Handle<UIPopup> m_PanelShop; // the coin shop
        float m_AccelerationUp = 720;        // degrees a second, a second
        float m_AccelerationDown = 341;      // degrees a second, a second, down to `GENTLE_SPEED`
        float m_TimeSpeedUp = 1;             // seconds
    };
    explicit UISpin(Scene scene) : engine::Component(engine::Tick::Update), m_Scene(std::move(scene)) {}

    void Awake() override;
    void OnDestroy() override;
    void Update(float deltaTime) override;

    // The spin button.
    void Spin();
    // Starts one spin at no charge: a rewarded video for a spin has finished. The panel opens for it if it was
    // closed; a wheel already turning takes no second spin.
    void SpinByVideo();
    // The rewarded video ended without its reward: the buttons work again; unless it was `watched` (skipped), the
    // video spin is to be had again.
    void VideoMissed(bool watched);
    // The close button: the click, and the panel hides.
    void OnClose();
    void Setup() {}

    // The slot that a draw of `r` (0 to 99) lands on with these odds: the first whose running sum of percentages
    // reaches r; none past the last.
    static std::optional<int> SlotForDraw(int r, const std::array<float, SLOTS>& percentages);
    // The slot under the pointer when the wheel has turned `delta` degrees (any number, taken modulo 360).
    static int SlotAt(float delta);
    // `delta` brought into [0, 360).
    static float Reduce(float delta);

    float Delta() const { return delta; }
    int CurrentSlot() const { return m_CurretSlotImage; }
    int SpinState() const { return m_SpinState; }
    bool Spinning() const { return m_Spinning; }
    bool WaitingForVideo() const { return m_WaitingForVideo; }
    // The slot the last spin drew, and where it stopped (-1 before any).
    int LastTarget() const { return m_LastTarget; }

    std::array<float, SLOTS> m_Percentage{16.5f, 16.5f, 16.5f, 16.5f, 16.5f, 17.5f};

private:
    void RefreshButton();
    void SetButtons(bool interactable);
    void Turn(float degrees);
    void StartSpin();
    void Pay(int slot);
    int DrawTarget();
    engine::Routine coSpin();
    UIPopup* Popup() const;

    Scene m_Scene;
    float delta = SLOT_DEGREES / 2; // at rest the pointer stands in the middle of a slot
    int m_CurretSlotImage = -1;
    int m_SpinState = STATE_COIN;
    int m_LastTarget = -1;
    bool m_Spinning = false;
    bool m_WaitingForVideo = false;
};

} // namespace wc
