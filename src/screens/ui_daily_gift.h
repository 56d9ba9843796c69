#pragma once
// The map's daily gift: a cycle of seven days, one cell a day, boosters on days 1, 3, 5 and 7 and coins on days 2, 4
// and 6. Once a calendar day the player claims the day after the last one claimed; after day 7 the cycle starts
// again at day 1, and days missed in between do not reset it.
//
// The panel decides once, when the map first wakes it, whether a gift is waiting, and then switches itself off until
// the map's gift button shows it. The last claim is stored as its cycle day ("key_day_gift"), its day of the month
// ("key_last_day_gift", as it always was) and its full date ("key_last_date_gift", "2027-01-05"). A claim is
// refused on the same calendar day only: the full date decides when it is stored, and only a claim stored before
// there was a full date falls back to the day of the month. Days are the device's calendar days: the world clock's
// time in the local time zone.
//
// `UIButtonDailyGift` is the map's gift button: its badge shows while a gift waits, and the button rocks as it comes
// up.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/ui/control.h"

#include <array>
#include <chrono>
#include <string>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class StyleText;
class UIPopup;

// One day's cell: its day number, the highlight of the day to claim, the gift's picture and amount, and the tick of
// a day claimed in this cycle.
class UIDailyGiftItem : public engine::Component {
public:
    static constexpr const char* CLAIMED_STATE = "Claimed"; // the tick pops in and the gift bounces
    static constexpr const char* IDLE_STATE = "Idle";

    struct Scene {
        int m_Day = 1;
        engine::Handle<engine::GameObject> m_BG; // the highlight
        engine::Handle<engine::SpriteRenderer> m_Icon;
        engine::Handle<StyleText> m_TextQuanlity;
        engine::Handle<engine::GameObject> m_Tick;
        engine::Handle<engine::Animator> m_Animator;
    };
    explicit UIDailyGiftItem(Scene scene) : m_Scene(std::move(scene)) {}

    // Shows the gift `picture` and `amount`, highlighted when `day` is this cell's day. A gift of more than one
    // shows its picture at scale 1, a single gift at the scene's own scale.
    void Setup(int day, const std::string& picture, int amount);
    // Shows the tick of a claimed day, popping it in when `animate`.
    void MarkClaimed(bool claimed, bool animate);
    int Day() const { return m_Scene.m_Day; }

private:
    Scene m_Scene;
};

class UIDailyGift : public engine::Component {
public:
    static constexpr int CYCLE_DAYS = 7;
    static constexpr const char* KEY_LAST_DAY_GIFT = "key_last_day_gift";
    static constexpr const char* KEY_LAST_DATE_GIFT = "key_last_date_gift";
    static constexpr const char* KEY_DAY_GIFT = "key_day_gift";
    static constexpr const char* CLAIM_TEXT = "Claim";
    static constexpr const char* CLAIMED_TEXT = "Claimed";

    struct Scene {
        engine::Handle<engine::Control> m_ButtomClaim;
        engine::Handle<engine::SpriteRenderer> m_ClaimFace; // greys while there is nothing to claim
        engine::Handle<engine::TextRenderer> m_ClaimText;
        std::array<engine::Handle<UIDailyGiftItem>, CYCLE_DAYS> m_ListItem;
        std::array<std::string, CYCLE_DAYS> m_ListSprite;
        std::array<int, CYCLE_DAYS> m_ListQuanlity{};
        platform::SettingsStore* m_Store = nullptr; // null: nothing is ever waiting
    };
    explicit UIDailyGift(Scene scene) : m_Scene(std::move(scene)) {}

    // Decides whether a gift is waiting today, then switches the panel off.
    void Awake() override;
    // Fills the seven cells.
    void Start() override;

    // The claim button: the click, then today's gift is paid and stored, once.
    void Claim();

    // What the store says of today, `today` being the world clock's date: whether a gift waits, and the cycle day
    // to claim (or the one already claimed today).
    struct Offer {
        bool needClaim = false;
        int day = 1;
    };
    static Offer Decide(const platform::SettingsStore& store, std::chrono::year_month_day today);
    // The booster id that day `day` gives (1 to 4), or 0 on a coin day.
    static int BoosterOfDay(int day);

    bool m_NeedClaim = false;
    int m_CurrentDate = 1;

private:
    std::chrono::year_month_day Today();
    void Refresh(bool animateClaim);

    Scene m_Scene;
};

// The map's gift button: the badge is shown exactly while the daily gift waits to be claimed, and the button rocks
// when it comes up.
class UIButtonDailyGift : public engine::Component {
public:
    static constexpr const char* WAITING_STATE = "Waiting";
    static constexpr const char* IDLE_STATE = "Idle";

    UIButtonDailyGift(engine::Handle<engine::GameObject> badge, engine::Handle<UIPopup> panel)
        : engine::Component(engine::Tick::Update), m_ImageNoti(std::move(badge)), m_Panel(std::move(panel)) {}

    void Start() override;
    void OnEnable() override { m_Shown = -1; }
    void Update(float deltaTime) override;

    engine::Handle<engine::GameObject> m_ImageNoti;
    engine::Handle<UIDailyGift> m_UIDailyGift;

private:
    engine::Handle<UIPopup> m_Panel;
    int m_Shown = -1; // the badge's state last set: -1 none yet
};

} // namespace wc
