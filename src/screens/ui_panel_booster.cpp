/*
 * Sells a pack of one booster for coins. SetBoostID must run first: it stores the id and price
 * that OnBuy later checks and charges. The coin text is refreshed both there and by the
 * "CoinChanged" listener, which lives from Start to OnDestroy.
 */
#include "screens/ui_panel_booster.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "core/sound_manager.h"
#include "screens/style_text.h"
#include "screens/ui_ingame.h"
#include "screens/ui_popup.h"

#include <string>

namespace wc {

namespace {
void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}
} // namespace

void UIPanelBooster::Start() {
    // The listener holds a handle, not `this`, so a call after the panel has gone finds nothing
    // and does nothing.
    const engine::Handle<UIPanelBooster> self = HandleOf(this);
    m_CoinChangeListener = EventManager::StartListening(
        "CoinChanged",
        [self] {
            if (UIPanelBooster* panel = self.Get()) panel->RefreshCoinText();
        },
        Object());
}

void UIPanelBooster::OnDestroy() {
    EventManager::StopListening("CoinChanged", m_CoinChangeListener);
}

void UIPanelBooster::RefreshCoinText() {
    GameManager* gm = GameManager::Instance();
    engine::TextRenderer* coins = m_Scene.m_CurrentCoinText.Get();
    if (gm && coins) coins->m_Text = std::to_string(gm->GetCoin());
}

void UIPanelBooster::SetBoostID(int type, int id) {
    // An id out of range returns before anything changes, so the previous offer stays whole and
    // the index below stays in bounds.
    if (id < 1 || id > int(GlobalConfig::BOOST.size())) return; // no such booster to offer
    const auto index = std::size_t(id - 1);
    if (engine::SpriteRenderer* picture = m_Scene.m_BoostImage.Get())
        picture->m_Picture = m_Scene.m_BoostSprites[index];
    if (engine::TextRenderer* description = m_Scene.m_BoostDescription.Get())
        description->m_Text = std::string(GlobalConfig::BOOST_DES[index]);
    RefreshCoinText();
    m_RequiredCoin = GlobalConfig::BOOST[index];
    if (StyleText* price = m_Scene.m_BuyText.Get()) price->SetText(std::to_string(m_RequiredCoin));
    m_BoostID = id;
    m_Type = type;
}

void UIPanelBooster::OnBuy() {
    Click();
    UIPopup* popup = Object().GetComponent<UIPopup>();
    GameManager* gm = GameManager::Instance();
    // An id of 0 means no offer was set yet. A popup that is no longer open refuses the tap, which
    // stops a second purchase.
    if (!gm || m_BoostID < 1 || (popup && !popup->IsOpen())) return;
    // Coins equal to the price are enough; one fewer opens the shop and leaves this offer
    // standing.
    if (gm->GetCoin() < m_RequiredCoin) {
        if (UIPopup* shop = m_Scene.m_ShopPopup.Get()) shop->Show();
        return;
    }
    // The stock must grow before the booster is selected below, since selecting one with none left
    // would offer the purchase again.
    gm->AddBoost(m_BoostID, BOOSTERS_BOUGHT);
    if (popup) popup->Hide();
    if (UIIngame* hud = gm->UIIngameInstance()) {
        hud->RefreshBoost();
        hud->OnBoosterSelect(m_BoostID); // the bought booster is armed at once
    }
    gm->UseCoin(m_RequiredCoin);
}

void UIPanelBooster::PlayCloseSound() {
    Click();
}

} // namespace wc
