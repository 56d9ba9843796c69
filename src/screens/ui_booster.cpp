/*
 * Drives a button's badge and animation. `Awake` finds the two badge texts, `SetBoosterLeft`
 * switches between them by the count, and `OnSelect` and `OnDeSelect` keep the flag that decides
 * whether the lowering animation plays.
 */
#include "screens/ui_booster.h"

#include "core/sound_manager.h"
#include "engine/animator.h"

#include <string>

namespace wc {

namespace {

engine::Handle<engine::TextRenderer> FindText(engine::GameObject& button, std::string_view name) {
    // The badge may ride on a part of the button that moves: it is looked for anywhere below the button.
    engine::GameObject* badge = button.FindInSubtree("Image1");
    engine::GameObject* child = badge ? badge->FindChild(name) : nullptr;
    auto* text = child ? child->GetComponent<engine::TextRenderer>() : nullptr;
    // A missing badge, child or renderer gives an empty handle, which `SetBoosterLeft` passes
    // over.
    return text ? engine::MakeHandle(*text) : engine::Handle<engine::TextRenderer>{};
}

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void Play(engine::GameObject& button, std::string_view state) {
    if (auto* animator = button.GetComponent<engine::Animator>()) animator->Play(state);
}

} // namespace

void UIBooster::Awake() {
    m_NumberText = FindText(Object(), "Text");
    m_PlusText = FindText(Object(), "TextPlus");
}

void UIBooster::SetBoosterLeft(int num) {
    engine::TextRenderer* number = m_NumberText.Get();
    engine::TextRenderer* plus = m_PlusText.Get();
    if (number) {
        number->Object().SetActive(num > 0);
        // Three shows "3"; at zero or below the old number stays in the hidden text.
        if (num > 0) number->m_Text = std::to_string(num);
    }
    if (plus) plus->Object().SetActive(num <= 0);
}

void UIBooster::OnSelect() {
    Click();
    m_IsSelected = true;
    Play(Object(), "btnBoostSelfi");
}

void UIBooster::OnDeSelect() {
    Click();
    // Keeps the idle state from being played again on a button that is not raised.
    if (!m_IsSelected) return;
    Play(Object(), "btnBoostIdle");
    m_IsSelected = false;
}

} // namespace wc
