#include "screens/ui_popup.h"

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/world.h"

#include <algorithm>

namespace wc {

namespace {
constexpr const char* CANVAS_NAME = "Canvas";
constexpr const char* PLAY_SCENE = "PlayScene";
constexpr const char* DISAPPEARED = "PanelDisappear";
} // namespace

int UIPopup::m_PopupCount = 0;
std::uint64_t UIPopup::m_BackClosedFrame = NO_FRAME;
bool UIPopup::s_EndsWithRun = false;

void UIPopup::EndWithRun() {
    if (s_EndsWithRun) return;
    engine::World* world = engine::World::Current();
    if (!world) return;
    s_EndsWithRun = true;
    world->AtEnd([] {
        m_PopupCount = 0;
        m_BackClosedFrame = NO_FRAME;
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
    // A hide still playing must not switch the panel off under its new showing.
    m_Closing.Stop();
    Object().SetActive(true);
    if (!m_Animator)
        if (auto* animator = Object().GetComponent<engine::Animator>()) m_Animator = MakeHandle(*animator);
    if (engine::Animator* animator = m_Animator.Get()) animator->SetTrigger("Show");
    if (!m_IsOpen) {
        m_IsOpen = true;
        ++m_PopupCount;
    }
    if (engine::Canvas* canvas = m_Canvas.Get()) canvas->m_SortingOrder = OPEN_SORTING_ORDER;
}

void UIPopup::Hide() {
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
    animator->SetTrigger("Hide");
    m_Closing = GetWorld().StartRoutine(Object(), WaitAnimationEnded());
}

engine::Routine UIPopup::WaitAnimationEnded() {
    const engine::Handle<engine::Animator> animator = m_Animator;
    // The disappearing state is the hide's last pose: the panel goes once it is reached.
    co_await engine::WaitUntil{[animator] {
        const engine::Animator* a = animator.Get();
        return !a || a->CurrentState() == DISAPPEARED;
    }};
    Object().SetActive(false);
}

} // namespace wc
