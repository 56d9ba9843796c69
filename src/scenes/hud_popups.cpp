/*
 * Builds the coin shop and the three offers as trees of objects: a hidden shell with a card, then
 * pictures, labels and buttons placed in the card's own coordinates. Each builder answers a handle
 * to its popup, through which other code can show it. The shop has to be built before the offers,
 * because they keep a copy of its handle. Button callbacks run after the builder has returned, so
 * they hold handles, or a shared slot filled once the panel exists, and look them up at the tap.
 * Offers use orders 30 to 34 and the shop 50 to 54, so the shop covers the offer beneath it.
 */
#include "scenes/hud_popups.h"

#include "core/sound_manager.h"
#include "scenes/hud_parts.h"
#include "screens/style_text.h"
#include "screens/ui_continue.h"
#include "screens/ui_panel_booster.h"
#include "screens/ui_popup.h"

namespace wc::hud {

namespace {

using namespace engine;

// Each popup draws in a band of sorting orders of its own; the coin shop's lies over the offers that open it.
constexpr int OFFER_ORDER = 30, SHOP_ORDER = 50;
constexpr glm::vec3 CLOSE_AT{3.62f, 3.92f, 0};
constexpr float CLOSE_SIZE = 0.95f;
// Two answer buttons stand side by side at x = -1.85 and 1.85. At 3.3 wide they run from 0.2 to
// 3.5 on either side of the middle, leaving a gap of 0.4 between them.
constexpr glm::vec2 WIDE_BUTTON{4.0f, 1.4f}, ANSWER_BUTTON{3.3f, 1.16f};
constexpr float COIN_ROW_Y = -1.45f, COIN_ICON = 0.62f;
constexpr float BODY_TEXT = 0.4f;

// The coins owned: a coin and the number beside it, centred on the card.
TextRenderer& CoinRow(World& world, GameObject& card, const std::string& name, int order) {
    // The coin's right edge lies at -0.5 + 0.31 = -0.19, just short of the number's start at -0.1.
    Sprite(world, card, name + "Coin", "coin", {-0.5f, COIN_ROW_Y, 0}, glm::vec2(COIN_ICON), order);
    TextRenderer& number = Text(world, card, name, "0", {-0.1f, COIN_ROW_Y, 0}, 0.52f, order, DARK_BERRY, NONE);
    // Left alignment fixes the number's start, so a longer amount grows away from the coin instead
    // of over it. The "0" stands until the panel that is given this text writes the amount.
    number.m_Align = Align::Left;
    return number;
}

GameObject& CloseButton(World& world, GameObject& card, const std::string& name, int order,
                        std::function<void()> onClick) {
    // Plays no sound and hides nothing by itself: the caller's callback has to do both.
    return Button(world, card, name, "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE), order, std::move(onClick));
}

} // namespace

Handle<UIPopup> BuildCoinShop(World& world, GameObject& canvas, const ShopLinks& links) {
    const PopupShell shell = Popup(world, canvas, "UIShop", "Coins", SHOP_ORDER);
    GameObject& card = shell.card;
    // The callbacks capture this handle by value, since the shell and its references are locals of
    // the builder. Each use checks for null, so a tap does nothing to a popup that is gone.
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    const auto close = [popup] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        if (UIPopup* p = popup.Get()) p->Hide();
    };
    CloseButton(world, card, "ShopClose", SHOP_ORDER + OVER, close);
    Sprite(world, card, "ShopCoin", "coin", {0, 1.75f, 0}, glm::vec2(2.2f), SHOP_ORDER + ON_CARD);
    Text(world, card, "ShopTitle", "Not enough coins", {0, 0.1f, 0}, 0.6f, SHOP_ORDER + ON_CARD, BERRY, NONE);
    // One label per line, 0.55 apart: the loop puts them at y = -0.85, -1.40 and -1.95. Its bound
    // is written out as 3, so it has to change along with this list, and a fourth line at -2.50
    // would come close to the buttons, whose top edge is at about -2.5.
    const char* lines[] = {"Win levels, spin the wheel", "and open the daily gift", "to earn more coins!"};
    for (int i = 0; i < 3; ++i)
        Text(world, card, "ShopLine" + std::to_string(i + 1), lines[i], {0, -0.85f - 0.55f * float(i), 0}, BODY_TEXT,
             SHOP_ORDER + ON_CARD, DARK_BERRY, NONE);
    // Only when both links are empty does the shop get the single OK button. With one link set,
    // both pointers are still built, and the one without a target just closes the shop.
    if (!links.spin && !links.dailyGift) {
        GameObject& ok =
            Button(world, card, "ShopOk", "button_green", {0, -3.1f, 0}, WIDE_BUTTON, SHOP_ORDER + OVER, close);
        Text(world, ok, "ShopOkText", "OK", {0, 0.05f, 0}, 0.62f, SHOP_ORDER + TOP, WHITE, {0.14f, 0.48f, 0.13f, 1});
        return popup;
    }
    // Each pointer closes the shop and opens what it points at, which plays the click.
    const auto leadTo = [popup](const std::function<void()>& open) {
        // Copies the function into the callback. The links come in by reference and may be a
        // temporary, as the default argument is, so a reference kept until the tap would dangle.
        return [popup, open] {
            if (UIPopup* p = popup.Get()) p->Hide();
            if (open) open();
        };
    };
    GameObject& spin = Button(world, card, "ShopSpin", "button_pink", {-1.85f, -3.1f, 0}, ANSWER_BUTTON,
                              SHOP_ORDER + OVER, leadTo(links.spin));
    // The caption is a child of its button, so its position counts from the button's middle and it
    // moves along with the button. It needs the TOP order to lie over the button's picture, which
    // is drawn at OVER.
    Text(world, spin, "ShopSpinText", "Spin", {0, 0.05f, 0}, 0.56f, SHOP_ORDER + TOP, WHITE, {0.62f, 0.12f, 0.27f, 1});
    GameObject& gift = Button(world, card, "ShopDailyGift", "button_green", {1.85f, -3.1f, 0}, ANSWER_BUTTON,
                              SHOP_ORDER + OVER, leadTo(links.dailyGift));
    Text(world, gift, "ShopDailyGiftText", "Daily gift", {0, 0.05f, 0}, 0.5f, SHOP_ORDER + TOP, WHITE,
         {0.14f, 0.48f, 0.13f, 1});
    return popup;
}

// The shop's handle is copied into the button's callback as it is now. An empty handle passed in
// stays empty there, even if the caller fills its own later, and the button would then only close
// the offer.
Handle<UIPopup> BuildSpecialOffer(World& world, GameObject& canvas, const Handle<UIPopup>& shop) {
    const PopupShell shell = Popup(world, canvas, "PanelSpecialOffer", "Special offer", OFFER_ORDER);
    GameObject& card = shell.card;
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    CloseButton(world, card, "SpecialOfferClose", OFFER_ORDER + OVER, [popup] {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
        if (UIPopup* p = popup.Get()) p->Hide();
    });
    Sprite(world, card, "OfferFrame", "button_round", {0, 1.55f, 0}, glm::vec2(2.7f), OFFER_ORDER + ON_CARD);
    // Drawn one order above its round frame and 0.9 smaller, so that the frame shows as a rim
    // around the coin.
    Sprite(world, card, "OfferCoin", "coin", {0, 1.65f, 0}, glm::vec2(1.8f), OFFER_ORDER + OVER);
    Text(world, card, "OfferTitle", "A sack of sweet coins", {0, -0.2f, 0}, 0.5f, OFFER_ORDER + ON_CARD, BERRY, NONE);
    const char* lines[] = {"Stock up for boosters and spins", "in the coin shop!"};
    for (int i = 0; i < 2; ++i)
        Text(world, card, "OfferLine" + std::to_string(i + 1), lines[i], {0, -1.0f - 0.55f * float(i), 0}, BODY_TEXT,
             OFFER_ORDER + ON_CARD, DARK_BERRY, NONE);
    // The shop opens over the offer, which goes.
    GameObject& open =
        Button(world, card, "OfferShop", "button_green", {0, -3.1f, 0}, WIDE_BUTTON, OFFER_ORDER + OVER, [popup, shop] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
            if (UIPopup* p = popup.Get()) p->Hide();
            if (UIPopup* s = shop.Get()) s->Show();
        });
    Text(world, open, "OfferShopText", "To the shop", {0, 0.05f, 0}, 0.55f, OFFER_ORDER + TOP, WHITE,
         {0.14f, 0.48f, 0.13f, 1});
    return popup;
}

Handle<UIPopup> BuildBoosterOffer(World& world, GameObject& canvas, Handle<UIPopup> shop) {
    const PopupShell shell = Popup(world, canvas, "UIBuyBooster", "More boosters", OFFER_ORDER);
    GameObject& card = shell.card;
    UIPanelBooster::Scene scene;
    // The panel receives these names by position alone: hammer, row, column, color. Moving an
    // entry changes which picture an index stands for. The image below is built with the first of
    // them.
    scene.m_BoostSprites = {Picture("booster_hammer"), Picture("booster_row"), Picture("booster_column"),
                            Picture("booster_color")};
    Sprite(world, card, "BoostFrame", "button_round", {0, 1.55f, 0}, glm::vec2(2.7f), OFFER_ORDER + ON_CARD);
    scene.m_BoostImage = MakeHandle(
        Sprite(world, card, "BoostImage", "booster_hammer", {0, 1.65f, 0}, glm::vec2(1.7f), OFFER_ORDER + OVER));
    scene.m_BoostDescription = MakeHandle(
        Text(world, card, "BoostDescription", "", {0, -0.35f, 0}, 0.37f, OFFER_ORDER + ON_CARD, DARK_BERRY, NONE));
    scene.m_CurrentCoinText = MakeHandle(CoinRow(world, card, "BoostCoins", OFFER_ORDER + ON_CARD));
    // The shop's handle was taken by value, so it can be moved on; it must not be read after this
    // line.
    scene.m_ShopPopup = std::move(shop);

    // The buy button shows the price beside a coin.
    auto panelSlot = std::make_shared<Handle<UIPanelBooster>>();
    // The button is needed before its panel exists: the panel is constructed from the finished
    // scene, and the scene needs the price text inside this button. The callback therefore shares
    // a slot that is still empty and is filled once the panel is added. Capturing a plain handle
    // by value would keep it empty for good.
    GameObject& buy =
        Button(world, card, "BuyButton", "button_green", {0, -2.95f, 0}, WIDE_BUTTON, OFFER_ORDER + OVER, [panelSlot] {
            if (UIPanelBooster* panel = panelSlot->Get()) panel->OnBuy();
        });
    // Ends at -0.8 + 0.35 = -0.45, leaving 0.13 before the price, which starts at -0.32 and grows
    // to the right.
    Sprite(world, buy, "BuyCoin", "coin", {-0.8f, 0.06f, 0}, glm::vec2(0.7f), OFFER_ORDER + TOP);
    GameObject& price = world.CreateObject("BuyText", &buy);
    price.SetLocalPosition({-0.32f, 0.06f, 0});
    // No handle ties the style to its text here. The text is a child of the style's object under
    // the name that StyleText declares, so both the parent and the name have to be kept.
    auto& style = price.AddComponent<StyleText>();
    style.m_TextColor = WHITE;
    TextRenderer& content = Text(world, price, StyleText::CONTENT_NAME, "", {0, 0, 0}, 0.62f, OFFER_ORDER + TOP, WHITE,
                                 {0.14f, 0.48f, 0.13f, 1});
    content.m_Align = Align::Left;
    scene.m_BuyText = MakeHandle(style);

    // The scene is moved into the panel, so all of its fields must be set above this line; a later
    // change to the local would not reach the panel.
    auto& panel = shell.root.AddComponent<UIPanelBooster>(std::move(scene));
    *panelSlot = MakeHandle(panel);
    const Handle<UIPopup> popup = MakeHandle(shell.popup);
    // The closing sound comes from the panel here, not from the sound manager as in the shop. The
    // two handles are checked separately, so the popup still hides if the panel is gone.
    CloseButton(world, card, "BuyBoosterClose", OFFER_ORDER + OVER, [panelSlot, popup] {
        if (UIPanelBooster* p = panelSlot->Get()) p->PlayCloseSound();
        if (UIPopup* p = popup.Get()) p->Hide();
    });
    return popup;
}

Handle<UIPopup> BuildContinueOffer(World& world, GameObject& canvas, Handle<UIPopup> shop) {
    const PopupShell shell = Popup(world, canvas, "UIRebuy", "Out of moves!", OFFER_ORDER);
    // No close button is built on this card either, which leaves Yes and No as its only buttons.
    shell.popup.m_AvoidBackKey = true;
    GameObject& card = shell.card;
    UIContinue::Scene scene;
    // The two labels are children of this picture, so "+5" at 0.2 stands at 1.75 on the card and
    // "moves" at -0.65 stands at 0.9. They keep the default cream on berry because they lie on the
    // picture, not on the card.
    GameObject& moves =
        Sprite(world, card, "MovesCard", "moves_box", {0, 1.55f, 0}, {2.5f, 2.6f}, OFFER_ORDER + ON_CARD).Object();
    Text(world, moves, "MovesPlus", "+5", {0, 0.2f, 0}, 1.1f, OFFER_ORDER + OVER);
    Text(world, moves, "MovesWord", "moves", {0, -0.65f, 0}, 0.42f, OFFER_ORDER + OVER);
    scene.m_TextDesc = MakeHandle(Text(world, card, "ContinueDescription", UIContinue::OfferLine(), {0, -0.35f, 0},
                                       0.42f, OFFER_ORDER + ON_CARD, DARK_BERRY, NONE));
    scene.m_CurrentCoinText = MakeHandle(CoinRow(world, card, "ContinueCoins", OFFER_ORDER + ON_CARD));
    scene.m_UIShopPopup = std::move(shop);
    auto offerSlot = std::make_shared<Handle<UIContinue>>();
    // Neither answer hides the popup here: the tap goes to the UIContinue component through a slot
    // filled at the end, as in the booster offer, and closing is left to that component.
    GameObject& yes = Button(world, card, "YesButton", "button_green", {-1.85f, -2.95f, 0}, ANSWER_BUTTON,
                             OFFER_ORDER + OVER, [offerSlot] {
                                 if (UIContinue* offer = offerSlot->Get()) offer->OnYes();
                             });
    Text(world, yes, "YesText", "Yes", {0, 0.05f, 0}, 0.56f, OFFER_ORDER + TOP, WHITE, {0.14f, 0.48f, 0.13f, 1});
    GameObject& no = Button(world, card, "NoButton", "button_pink", {1.85f, -2.95f, 0}, ANSWER_BUTTON,
                            OFFER_ORDER + OVER, [offerSlot] {
                                if (UIContinue* offer = offerSlot->Get()) offer->OnNo();
                            });
    Text(world, no, "NoText", "No", {0, 0.05f, 0}, 0.56f, OFFER_ORDER + TOP, WHITE, {0.62f, 0.12f, 0.27f, 1});
    *offerSlot = MakeHandle(shell.root.AddComponent<UIContinue>(std::move(scene)));
    // Answers the popup base, not the UIContinue beside it on the same object; callers can show
    // the offer but do not get its answers from this handle.
    return MakeHandle(shell.popup);
}

} // namespace wc::hud
