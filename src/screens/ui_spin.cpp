#include "screens/ui_spin.h"

#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/local_notifications.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/random.h"
#include "engine/ui/control.h"
#include "engine/world.h"
#include "screens/advert_requests.h"
#include "screens/map_controller.h"
#include "screens/ui_popup.h"

#include <cmath>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr float FULL_TURN = 360;
constexpr int DRAW_RANGE = 100; // the draw is a whole number from 0 to 99

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void Show(const engine::Handle<engine::GameObject>& o, bool shown) {
    if (engine::GameObject* object = o.Get()) object->SetActive(shown);
}

} // namespace

std::optional<int> UISpin::SlotForDraw(int r, const std::array<float, SLOTS>& percentages) {
    float sum = 0;
    for (int slot = 0; slot < SLOTS; ++slot) {
        sum += percentages[std::size_t(slot)];
        if (float(r) <= sum) return slot;
    }
    return std::nullopt;
}

float UISpin::Reduce(float degrees) {
    const float reduced = std::fmod(degrees, FULL_TURN);
    return reduced < 0 ? reduced + FULL_TURN : reduced;
}

int UISpin::SlotAt(float degrees) {
    const int slot = SLOTS - 1 - int(std::floor(Reduce(degrees) / SLOT_DEGREES));
    return std::clamp(slot, 0, SLOTS - 1); // a float just under 360 may round up to it
}

void UISpin::Awake() {
    const engine::Handle<UISpin> self = HandleOf(this);
    if (GameManager* gm = GameManager::Instance(); gm && gm->UIProgMapInstance()) {
        UIProgMap& map = *gm->UIProgMapInstance();
        map.m_SpinByVideo = [self] {
            if (UISpin* wheel = self.Get()) wheel->SpinByVideo();
        };
        map.m_SpinVideoMissed = [self](bool watched) {
            if (UISpin* wheel = self.Get()) wheel->VideoMissed(watched);
        };
    } else {
        spdlog::info("spin: no map to take the rewarded video's outcome");
    }
    if (engine::GameObject* wheel = m_Scene.m_Spin.Get()) wheel->SetLocalRotation(-delta);
    Show(m_Scene.m_EffectObject, false);
    if (engine::SpriteRenderer* image = m_Scene.m_EffectImage.Get()) image->Object().SetActive(false);
    Object().SetActive(false);
}

void UISpin::OnDestroy() {
    const GameManager* gm = GameManager::Instance();
    if (UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr) {
        map->m_SpinByVideo = {};
        map->m_SpinVideoMissed = {};
    }
}

UIPopup* UISpin::Popup() const {
    return Object().GetComponent<UIPopup>();
}

void UISpin::Update(float /*deltaTime*/) {
    delta = Reduce(delta);
    const int slot = SlotAt(delta);
    if (slot != m_CurretSlotImage) {
        m_CurretSlotImage = slot;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySpin();
    }
    RefreshButton();
}

void UISpin::RefreshButton() {
    const GameManager* gm = GameManager::Instance();
    if (!gm) return;
    if (gm->GetFreeSpin() > 0)
        m_SpinState = STATE_FREE;
    else if (gm->GetAdsSpin() && AdvertRequests::IsRewardVideoReady())
        m_SpinState = STATE_VIDEO;
    else
        m_SpinState = STATE_COIN;
    if (engine::TextRenderer* label = m_Scene.m_TextSpin.Get())
        label->m_Text = m_SpinState == STATE_FREE ? FREE_LABEL : SPIN_LABEL;
    Show(m_Scene.m_ImageVideo, m_SpinState == STATE_VIDEO);
    Show(m_Scene.m_ImageCoin, m_SpinState == STATE_COIN);
}

void UISpin::SetButtons(bool interactable) {
    for (const auto* button : {&m_Scene.m_ButtonSpin, &m_Scene.m_ButtonClose}) {
        engine::Control* control = button->Get();
        if (!control) continue;
        control->m_Interactable = interactable;
        if (auto* face = control->Object().GetComponent<engine::SpriteRenderer>())
            face->m_Color = interactable ? glm::vec4(1) : OFF_TINT;
    }
}

void UISpin::Spin() {
    Click();
    GameManager* gm = GameManager::Instance();
    // The buttons are off meanwhile; this holds for a call that comes another way.
    if (!gm || m_Spinning || m_WaitingForVideo) return;
    RefreshButton();
    switch (m_SpinState) {
    case STATE_COIN:
        if (gm->GetCoin() < GlobalConfig::SPIN) {
            if (UIPopup* shop = m_Scene.m_PanelShop.Get()) shop->Show();
            return;
        }
        gm->UseCoin(GlobalConfig::SPIN);
        StartSpin();
        return;
    case STATE_VIDEO:
        gm->UseAdsSpin();
        // Off before the video is asked for: an outcome that comes at once gives them back.
        SetButtons(false);
        m_WaitingForVideo = true;
        if (!AdvertRequests::WatchSpinVideo()) VideoMissed(false);
        return;
    default: // STATE_FREE
        gm->ConsumeFreeSpin();
        StartSpin();
        if (LocalNotifications* notices = LocalNotifications::Instance())
            notices->Schedule(NOTICE_SECONDS, {NOTICE_TITLE, NOTICE_TEXT, NOTICE_ICON, NOTICE_COLOUR});
        else
            spdlog::info("spin: nowhere to leave the next free spin's notice");
        return;
    }
}

void UISpin::SpinByVideo() {
    m_WaitingForVideo = false;
    if (m_Spinning) {
        spdlog::info("spin: the wheel is turning already; the video's spin is not taken twice");
        return;
    }
    // The Back key may have closed the panel while the video showed: the spin it earned still turns.
    if (UIPopup* popup = Popup(); popup && !popup->IsOpen()) popup->Show();
    StartSpin();
}

void UISpin::VideoMissed(bool watched) {
    if (!m_WaitingForVideo) return;
    m_WaitingForVideo = false;
    SetButtons(true);
    if (watched) return;
    if (GameManager* gm = GameManager::Instance()) gm->RestoreAdsSpin();
}

void UISpin::OnClose() {
    Click();
    if (UIPopup* popup = Popup()) popup->Hide();
}

void UISpin::StartSpin() {
    if (!Object().ActiveInHierarchy()) Object().SetActive(true);
    m_Spinning = true;
    GetWorld().StartRoutine(Object(), coSpin());
}

int UISpin::DrawTarget() {
    engine::Random& random = GetWorld().GameRandom();
    // The odds add up to 100, so the first draw always lands; odds that fell short would simply draw again.
    for (;;)
        if (const auto slot = SlotForDraw(random.Range(0, DRAW_RANGE), m_Percentage)) return *slot;
}

void UISpin::Turn(float degrees) {
    delta += degrees;
    if (engine::GameObject* wheel = m_Scene.m_Spin.Get()) wheel->SetLocalRotation(wheel->LocalRotation() - degrees);
}

void UISpin::Pay(int slot) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const Prize& prize = PRIZES[std::size_t(slot)];
    if (prize.coins > 0) gm->AddCoin(prize.coins);
    if (prize.booster > 0) gm->AddBoost(prize.booster, 1);
    spdlog::info("spin: the wheel stopped on slot {}", slot);
}

engine::Routine UISpin::coSpin() {
    engine::World& world = GetWorld();
    UIPopup* popup = Popup();
    if (popup) popup->m_AvoidBackKey = true;
    SetButtons(false);
    Show(m_Scene.m_EffectObject, false);
    if (engine::SpriteRenderer* image = m_Scene.m_EffectImage.Get()) image->Object().SetActive(false);

    const int target = DrawTarget();
    m_LastTarget = target;
    const float stop =
        world.GameRandom().Range(float(SLOTS - 1 - target) * SLOT_DEGREES, float(SLOTS - target) * SLOT_DEGREES);
    const float cruise = stop - STOP_LEAD_DEGREES - delta;
    float v = 0;
    float t = 0;
    while (t <= m_Scene.m_TimeSpeedUp) {
        const float dt = world.Time().deltaTime;
        t += dt;
        Turn(dt * v);
        v += dt * m_Scene.m_AccelerationUp;
        co_await engine::EndOfFrame{};
    }
    t = 0;
    const float cruiseSeconds = (v > 0 ? cruise / v : 0) + CRUISE_EXTRA_SECONDS;
    while (t <= cruiseSeconds) {
        const float dt = world.Time().deltaTime;
        t += dt;
        Turn(dt * v);
        co_await engine::EndOfFrame{};
    }
    while (v >= STOPPED_SPEED) {
        Turn(world.Time().deltaTime * v);
        if (v > GENTLE_SPEED)
            v -= world.Time().deltaTime * m_Scene.m_AccelerationDown;
        else
            v *= GENTLE_SHARE;
        co_await engine::EndOfFrame{};
    }

    delta = Reduce(delta);
    const int slot = SlotAt(delta);
    m_CurretSlotImage = slot;
    Pay(slot);
    if (engine::SpriteRenderer* image = m_Scene.m_EffectImage.Get()) {
        image->m_Picture = m_Scene.m_ListSprite[std::size_t(slot)];
        image->m_NativeSize = true;
        image->Object().SetActive(true);
    }
    Show(m_Scene.m_EffectObject, true);
    if (engine::GameObject* effect = m_Scene.m_EffectObject.Get())
        if (auto* animator = effect->GetComponent<engine::Animator>()) animator->Play(PRIZE_STATE);
    co_await engine::WaitSeconds{PRIZE_SECONDS};

    SetButtons(true);
    Show(m_Scene.m_EffectObject, false);
    if (engine::SpriteRenderer* image = m_Scene.m_EffectImage.Get()) image->Object().SetActive(false);
    if (popup) popup->m_AvoidBackKey = false;
    m_Spinning = false;
}

} // namespace wc
