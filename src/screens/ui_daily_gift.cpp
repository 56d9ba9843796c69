/*
 * Works out from the stored last claim which day of the gift cycle is due, shows it in the cells,
 * and pays it on the claim button. `Awake` must decide first, because `Start` fills the cells from
 * the day it leaves behind. After that `m_NeedClaim` carries the state: `Claim` clears it,
 * `Refresh` draws ticks and button from it, and the map's button polls it for its badge.
 */
#include "screens/ui_daily_gift.h"

#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/clock.h"
#include "engine/world.h"
#include "platform/settings_store.h"
#include "screens/style_text.h"
#include "screens/ui_popup.h"

#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr int TM_YEAR_BASE = 1900; // `std::tm` counts years from 1900

constexpr int NOTHING_CLAIMED_DAY = 0; // "key_day_gift" read to find the next day
constexpr int FIRST_DAY = 1;           // "key_day_gift" read as the day already claimed
constexpr glm::vec4 CLAIM_FACE{1, 1, 1, 1}, DONE_FACE{0.72f, 0.72f, 0.72f, 1};

// "2027-01-05": how the full date of a claim is stored.
std::string DateText(std::chrono::year_month_day date) {
    // Zero padding gives each date one spelling, so `Decide` can compare dates as plain text.
    return fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()), unsigned(date.day()));
}

} // namespace

// --- one day's cell ---

void UIDailyGiftItem::Setup(int day, const std::string& picture, int amount) {
    if (engine::GameObject* bg = m_Scene.m_BG.Get()) bg->SetActive(day == m_Scene.m_Day);
    if (engine::SpriteRenderer* icon = m_Scene.m_Icon.Get()) {
        icon->m_Picture = picture;
        icon->m_NativeSize = true;
        // The scale is written for larger gifts only. A single gift is left as it is, so a cell
        // once set to scale 1 does not return to the scene's scale by itself.
        if (amount != 1) icon->Object().SetLocalScale({1, 1, 1});
    }
    if (StyleText* text = m_Scene.m_TextQuanlity.Get()) text->SetText(fmt::format("x{}", amount));
}

void UIDailyGiftItem::MarkClaimed(bool claimed, bool animate) {
    if (engine::GameObject* tick = m_Scene.m_Tick.Get()) tick->SetActive(claimed);
    // A tick restored when the panel fills appears without the animation; only a claim made just
    // now asks for it.
    if (engine::Animator* animator = m_Scene.m_Animator.Get(); animator && claimed && animate)
        animator->Play(CLAIMED_STATE);
}

// --- the panel ---

UIDailyGift::Offer UIDailyGift::Decide(const platform::SettingsStore& store, std::chrono::year_month_day today) {
    bool claimedToday = false;
    // The day of the month alone cannot tell 5 January from 5 February, so it is not looked at
    // once a full date is stored.
    if (store.HasKey(KEY_LAST_DATE_GIFT))
        claimedToday = store.GetString(KEY_LAST_DATE_GIFT) == DateText(today);
    else // a claim stored before the full date was: its day of the month is all there is
        claimedToday = store.GetInt(KEY_LAST_DAY_GIFT, 0) == int(unsigned(today.day()));
    if (claimedToday) {
        // The same key is read with two defaults. Here a claim was made today, so a missing day
        // reads as day 1, already claimed; further down a missing day means nothing was claimed
        // yet.
        const int day = store.GetInt(KEY_DAY_GIFT, FIRST_DAY);
        if (day < FIRST_DAY || day > CYCLE_DAYS) {
            spdlog::warn("daily gift: the stored cycle day {} is not 1 to 7; showing day 1", day);
            return {false, FIRST_DAY};
        }
        return {false, day};
    }
    int last = store.GetInt(KEY_DAY_GIFT, NOTHING_CLAIMED_DAY);
    if (last < NOTHING_CLAIMED_DAY || last > CYCLE_DAYS) {
        spdlog::warn("daily gift: the stored cycle day {} is not 0 to 7; the cycle starts again", last);
        last = NOTHING_CLAIMED_DAY;
    }
    // A stored 0 offers day 1, 3 offers day 4, and 7 wraps round to day 1. The range check above
    // keeps the result within 1 to 7.
    return {true, last == CYCLE_DAYS ? FIRST_DAY : last + 1};
}

int UIDailyGift::BoosterOfDay(int day) {
    // Odd days map to boosters in order: day 1 gives 1, day 5 gives (5 + 1) / 2 = 3, day 7 gives
    // 4. Even days give 0.
    return day % 2 == 1 ? (day + 1) / 2 : 0;
}

std::chrono::year_month_day UIDailyGift::Today() {
    // The device's calendar day: the world clock's time in the local time zone.
    const std::time_t now = std::chrono::system_clock::to_time_t(GetWorld().GetClock().Now());
    std::tm local{};
    localtime_r(&now, &local);
    // `std::tm` counts months from 0, so January needs the 1 added, while the day of the month
    // already counts from 1.
    return std::chrono::year_month_day{std::chrono::year{local.tm_year + TM_YEAR_BASE},
                                       std::chrono::month{unsigned(local.tm_mon + 1)},
                                       std::chrono::day{unsigned(local.tm_mday)}};
}

void UIDailyGift::Awake() {
    // Without a store the default offer stands: nothing to claim, day 1.
    const Offer offer = m_Scene.m_Store ? Decide(*m_Scene.m_Store, Today()) : Offer{};
    m_NeedClaim = offer.needClaim;
    m_CurrentDate = offer.day;
    if (engine::Control* claim = m_Scene.m_ButtomClaim.Get()) claim->m_Interactable = m_NeedClaim;
    Object().SetActive(false);
}

void UIDailyGift::Start() {
    // Pictures and amounts go to the cells by position in the list, while the highlight and ticks
    // follow each cell's own day number. The lists must therefore be in day order.
    for (std::size_t i = 0; i < m_Scene.m_ListItem.size(); ++i)
        if (UIDailyGiftItem* item = m_Scene.m_ListItem[i].Get())
            item->Setup(m_CurrentDate, m_Scene.m_ListSprite[i], m_Scene.m_ListQuanlity[i]);
    Refresh(false);
}

void UIDailyGift::Claim() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    if (!m_NeedClaim) return;
    GameManager* gm = GameManager::Instance();
    // Leaving here keeps `m_NeedClaim` set, so the gift is still waiting and the button can be
    // pressed again.
    if (!gm || !m_Scene.m_Store) {
        spdlog::warn("daily gift: no game manager or store to pay the gift into");
        return;
    }
    const int day = m_CurrentDate;
    // Days count from 1 and the array from 0. `Decide` yields 1 to 7, which keeps the index within
    // 0 to 6.
    const int amount = m_Scene.m_ListQuanlity[std::size_t(day - 1)];
    // The date is read once, at the claim, so both stored forms name the same day even if midnight
    // passes while saving.
    const std::chrono::year_month_day today = Today();
    platform::SettingsStore& store = *m_Scene.m_Store;
    // The gift and the record of it land together: a crash between them neither pays twice nor loses the day.
    gm->SaveTogether([&] {
        if (const int booster = BoosterOfDay(day); booster != 0)
            gm->AddBoost(booster, amount);
        else
            gm->AddCoin(amount);
        store.SetInt(KEY_LAST_DAY_GIFT, int(unsigned(today.day())));
        store.SetString(KEY_LAST_DATE_GIFT, DateText(today));
        store.SetInt(KEY_DAY_GIFT, day);
    });
    // Cleared only after the save call. From here a second tap stops at the check above, and the
    // map's button drops its badge on its next update.
    m_NeedClaim = false;
    if (engine::Control* claim = m_Scene.m_ButtomClaim.Get()) claim->m_Interactable = false;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayStarUp();
    Refresh(true);
}

void UIDailyGift::Refresh(bool animateClaim) {
    // The days claimed in this cycle carry a tick: those before the day to claim, and today's once it is claimed.
    const int lastClaimed = m_NeedClaim ? m_CurrentDate - 1 : m_CurrentDate;
    for (const engine::Handle<UIDailyGiftItem>& handle : m_Scene.m_ListItem)
        if (UIDailyGiftItem* item = handle.Get())
            item->MarkClaimed(item->Day() <= lastClaimed, animateClaim && item->Day() == m_CurrentDate);
    if (engine::SpriteRenderer* face = m_Scene.m_ClaimFace.Get()) face->m_Color = m_NeedClaim ? CLAIM_FACE : DONE_FACE;
    if (engine::TextRenderer* text = m_Scene.m_ClaimText.Get()) text->m_Text = m_NeedClaim ? CLAIM_TEXT : CLAIMED_TEXT;
}

// --- the map's gift button ---

void UIButtonDailyGift::Start() {
    if (const UIPopup* panel = m_Panel.Get())
        if (auto* gift = panel->Object().GetComponent<UIDailyGift>()) m_UIDailyGift = engine::MakeHandle(*gift);
}

void UIButtonDailyGift::Update(float /*deltaTime*/) {
    const UIDailyGift* gift = m_UIDailyGift.Get();
    const bool waiting = gift && gift->m_NeedClaim;
    // The badge and the animation are touched on a change only. The -1 set by `OnEnable` matches
    // neither state, so both are set afresh on the first update after enabling.
    if (int(waiting) == m_Shown) return;
    m_Shown = int(waiting);
    if (engine::GameObject* badge = m_ImageNoti.Get()) badge->SetActive(waiting);
    if (auto* animator = Object().GetComponent<engine::Animator>())
        animator->Play(waiting ? WAITING_STATE : IDLE_STATE);
}

} // namespace wc
