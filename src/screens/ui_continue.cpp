/*
 * Runs the continue offer from its showing to its single answer, which it passes to the board.
 * `Show` clears the answered flag, and both buttons go through `TakeAnswer`, so whichever gets
 * there first settles the offer. The coin text is refreshed at the start, at each showing and on
 * the coin event.
 */
#include "screens/ui_continue.h"

#include "board/board.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/sound_manager.h"
#include "screens/ui_popup.h"

#include <fmt/format.h>

namespace wc {

std::string UIContinue::OfferLine() {
    return fmt::format("Add 5 moves by {} coin", GlobalConfig::CONTINUE);
}

void UIContinue::Start() {
    RefreshCoinText();
    // The listener holds a handle and checks it on each event, so an event that finds the offer
    // gone does nothing.
    const engine::Handle<UIContinue> self = HandleOf(this);
    m_CoinChangeListener = EventManager::StartListening(
        "CoinChanged",
        [self] {
            if (UIContinue* offer = self.Get()) offer->RefreshCoinText();
        },
        Object());
    if (engine::TextRenderer* line = m_Scene.m_TextDesc.Get()) line->m_Text = OfferLine();
}

void UIContinue::OnDestroy() {
    EventManager::StopListening("CoinChanged", m_CoinChangeListener);
}

void UIContinue::RefreshCoinText() {
    GameManager* gm = GameManager::Instance();
    engine::TextRenderer* coins = m_Scene.m_CurrentCoinText.Get();
    if (gm && coins) coins->m_Text = std::to_string(gm->GetCoin());
}

void UIContinue::Show() {
    m_Answered = false;
    if (UIPopup* popup = Object().GetComponent<UIPopup>()) popup->Show();
    RefreshCoinText();
}

bool UIContinue::TakeAnswer() {
    const UIPopup* popup = Object().GetComponent<UIPopup>();
    // Without a popup component the flag alone decides. With one, a popup that is not open takes
    // no answer either.
    if (m_Answered || (popup && !popup->IsOpen())) return false;
    m_Answered = true;
    return true;
}

void UIContinue::OnYes() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    GameManager* gm = GameManager::Instance();
    // The answered check comes before the price check: with 30 coins and a price of 25, a second
    // Yes would find 5 coins left and open the shop over a paid offer.
    if (!gm || m_Answered) return;
    if (gm->GetCoin() < GlobalConfig::CONTINUE) {
        if (UIPopup* shop = m_Scene.m_UIShopPopup.Get()) shop->Show();
        // The answer is not taken here, so Yes and No both still work after the shop.
        return;
    }
    // The answer is taken before the coins, so one showing charges once.
    if (!TakeAnswer()) return;
    gm->UseCoin(GlobalConfig::CONTINUE);
    if (UIPopup* popup = Object().GetComponent<UIPopup>()) popup->Hide();
    if (Board* board = gm->BoardInstance()) board->OnRebuyConfirmed(true); // five more moves, then play on
}

void UIContinue::OnNo() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    if (!TakeAnswer()) return;
    // The results follow: the screen stays dimmed until they open.
    if (UIPopup* popup = Object().GetComponent<UIPopup>()) popup->HandOver();
    GameManager* gm = GameManager::Instance();
    if (Board* board = gm ? gm->BoardInstance() : nullptr) board->OnRebuyConfirmed(false); // the level ends lost
}

} // namespace wc
