#pragma once
// The booster purchase popup: three more of a booster the player has run out of, for the booster's price in coins.
// It shows the booster's picture and description, the price on its buy button and the coins owned (kept fresh on
// every "CoinChanged"). Buying adds the three, closes the popup and arms the booster at once; with too few coins
// it opens the coin shop and stays. It answers once per showing: a second tap while it closes buys nothing more.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <cstdint>
#include <string>

namespace wc {

class StyleText;
class UIPopup;

class UIPanelBooster : public engine::Component {
public:
    static constexpr int BOOSTERS_BOUGHT = 3;

    struct Scene {
        engine::Handle<engine::SpriteRenderer> m_BoostImage;
        std::array<std::string, 4> m_BoostSprites; // pictures of boosters 1 to 4, all of one size
        engine::Handle<engine::TextRenderer> m_BoostDescription;
        engine::Handle<StyleText> m_BuyText;
        engine::Handle<engine::TextRenderer> m_CurrentCoinText;
        engine::Handle<UIPopup> m_ShopPopup;
    };
    explicit UIPanelBooster(Scene scene) : m_Scene(std::move(scene)) {}

    void Start() override;
    void OnDestroy() override;

    // Offers booster `id` (1 to 4); `type` 0 is an in-level booster, the only kind offered here.
    void SetBoostID(int type, int id);
    // The buy button.
    void OnBuy();
    // The close button's click.
    void PlayCloseSound();

    int BoostID() const { return m_BoostID; }
    int Type() const { return m_Type; }
    int RequiredCoin() const { return m_RequiredCoin; }

private:
    void RefreshCoinText();

    Scene m_Scene;
    int m_BoostID = 0;
    int m_Type = 0;
    int m_RequiredCoin = 0;
    std::uint64_t m_CoinChangeListener = 0;
};

} // namespace wc
