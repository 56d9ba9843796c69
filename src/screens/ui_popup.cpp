#include "screens/ui_popup.h"

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/world.h"
#include "screens/advert_requests.h"
#include "screens/ui_level_popup.h"
#include "screens/ui_panel_result.h"

#include <algorithm>

namespace wc {

namespace {
constexpr const char* CANVAS_NAME = "Canvas";
constexpr const char* PLAY_SCENE = "PlayScene";
constexpr const char* DISAPPEARED = "PanelDisappear";

// The level popup and the results panel cover the banner advert: it goes while they are open.
bool CoversBanner(const engine::GameObject& panel) {
    return panel.GetComponent<UILevelInfo>() || panel.GetComponent<UIPanelResult>();
}
} // namespace

int UIPopup::m_PopupCount = 0;
std::uint64_t UIPopup::m_BackClosedFrame = NO_FRAME;
bool UIPopup::s_EndsWithRun = false;
engine::Handle<UIPopup> UIPopup::s_HandingOver;

void UIPopup::EndWithRun() {
    if (s_EndsWithRun) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    s_EndsWithRun = true;
    world->AtEnd([] {
        m_PopupCount = 0;
        m_BackClosedFrame = NO_FRAME;
        s_HandingOver = {};
        s_EndsWithRun = false;
    });
}

void UIPopup::Awake() {
    EndWithRun();
    if (auto* animator = Object().GetComponent<engine::Animator>()) m_Animator = MakeHandle(*animator);
    for (engine::GameObject* o = Object().Parent(); o; o = o->Parent())
        if (o->Name() == CANVAS_NAME) {
            if (auto* canvas = o->GetComponent<engine::Canvas>()) m_Canvas = MakeHandle(*canvas);
            break;
        }
}

void UIPopup::Update(float) {
    engine::World& world = GetWorld();
    if (!world.GetInput().BackPressed() || m_AvoidBackKey) return;
    m_BackClosedFrame = world.Time().frameCount;
    Hide();
}

void UIPopup::Show() {
    if (CoversBanner(Object())) AdvertRequests::HideAdBanner();
    // A hide still playing must not switch the panel off under its new showing.
    m_Closing.Stop();
    // A popup that handed the screen over goes as this one comes: this one's dim stands in for its dim at once.
    UIPopup* handing = s_HandingOver.Get();
    s_HandingOver = {};
    const bool takesOver = handing && handing != this;
    if (takesOver) handing->Object().SetActive(false);
    Object().SetActive(true);
    if (!m_Animator)
        if (auto* animator = Object().GetComponent<engine::Animator>()) m_Animator = MakeHandle(*animator);
    if (engine::Animator* animator = m_Animator.Get()) {
        animator->SetBool(DIM_HELD, false);
        animator->SetBool(DIM_TAKEN_OVER, takesOver);
        animator->SetTrigger("Show");
    }
    if (!m_IsOpen) {
        m_IsOpen = true;
        ++m_PopupCount;
    }
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->m_SortingOrder = OPEN_SORTING_ORDER;
}

void UIPopup::Hide() {
    Close(false);
}

void UIPopup::HandOver() {
    Close(true);
}

void UIPopup::Close(bool handOver) {
    if (CoversBanner(Object())) AdvertRequests::ShowAdBanner();
    // Only a popup that was open is taken off the count: hiding one twice, or one never shown, leaves it alone.
    if (m_IsOpen) {
        m_IsOpen = false;
        m_PopupCount = std::max(0, m_PopupCount - 1);
    }
    if (engine::Canvas* canvas = m_Canvas.Get(); canvas && m_PopupCount == 0) {
        const engine::Scene* active = GetWorld().ActiveScene();
        if (active && active->Name() == PLAY_SCENE) canvas->m_SortingOrder = PLAY_SCENE_SORTING_ORDER;
    }
    if (!Object().ActiveInHierarchy() || m_Closing.IsRunning()) return;
    engine::Animator* animator = m_Animator.Get();
    if (!animator || !animator->HasState(DISAPPEARED)) {
        Object().SetActive(false); // nothing to play: the panel goes at once
        return;
    }
    animator->SetBool(DIM_HELD, handOver);
    animator->SetBool(DIM_TAKEN_OVER, false);
    if (handOver) s_HandingOver = HandleOf(this);
    animator->SetTrigger("Hide");
    m_Closing = GetWorld().StartRoutine(Object(), WaitAnimationEnded(handOver));
}

engine::Routine UIPopup::WaitAnimationEnded(bool handOver) {
    const engine::Handle<engine::Animator> animator = m_Animator;
    // The disappearing state is the hide's last pose: the panel goes once it is reached.
    const auto disappeared = [animator] {
        const engine::Animator* a = animator.Get();
        return !a || a->CurrentState() == DISAPPEARED;
    };
    co_await engine::WaitUntil{disappeared};
    if (handOver) {
        // Only the dim is left. The next popup switches this one off as it shows; should none come, the dim clears.
        co_await engine::WaitSeconds{HAND_OVER_SECONDS};
        if (s_HandingOver.Get() == this) s_HandingOver = {};
        engine::Animator* a = animator.Get();
        if (a && a->HasState(CLEAR_DIM)) {
            a->SetBool(DIM_HELD, false);
            a->Play(CLEAR_DIM);
            co_await engine::WaitUntil{disappeared};
        }
    }
    Object().SetActive(false);
}

} // namespace wc
