/*
 * Builds the play scene's display by hand from bare objects, so that the real popup, booster and
 * continue code can be driven without art or layout. The fixture loads its scene on top of the
 * board's, registers the board with the game manager and steps one frame before a test begins.
 * `Build` makes the parts first and hands them to the panels as handles, with the display itself
 * created last because it refers to nearly all of them. The store and the content belong to the
 * fixture and must exist before the scene is loaded, as the manager is built on both. Popups close
 * over game time, so a test has to run frames before it can expect one to be gone.
 */
#pragma once
// A headless play scene with a board, the game manager and its bus, and a head-up display of plain parts: the four
// booster buttons, the purchase popup, the continue offer, the coin shop and a settings panel, each popup with a
// hide animation that takes `HIDE_SECONDS` to reach "PanelDisappear".
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/tween.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "screens/style_text.h"
#include "screens/ui_booster.h"
#include "screens/ui_continue.h"
#include "screens/ui_ingame.h"
#include "screens/ui_panel_booster.h"
#include "screens/ui_popup.h"
#include "tests/board/board_fixture.h"

#include <filesystem>
#include <fmt/format.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace wc::testing {

// Tests wait for twice this long, so a change here carries through to them.
inline constexpr float HIDE_SECONDS = 0.2f;

// A popup object on `parent`, hidden, whose "Hide" plays for `HIDE_SECONDS` and ends in "PanelDisappear".
inline UIPopup& PlainPopup(engine::World& world, engine::GameObject& parent, const std::string& name) {
    engine::GameObject& o = world.CreateObject(name, &parent);
    // No state answers "Show": a show does not cut in on a hide that still plays, as a panel's own animations may not.
    auto& animator = o.AddComponent<engine::Animator>();
    animator.AddState("Hide", [](engine::Animator& a) {
        // The tween may finish after the animator has been destroyed, so the callback holds a
        // handle, which then gives null, and not a reference.
        const engine::Handle<engine::Animator> self = engine::MakeHandle(a);
        // The value from 0 to 1 is thrown away: the tween serves only as a timer in game time.
        a.Track(a.GetWorld().GetTweens().Value(a.Object(), 0, 1, HIDE_SECONDS, engine::Ease::Linear, [](float) {
         })).OnComplete([self, run = a.ClipRun()] {
            // `run` is the clip's number when the hide began. If another clip has started since,
            // the numbers differ and this late ending must not cut it off.
            if (engine::Animator* s = self.Get(); s && s->ClipRun() == run) s->Play("PanelDisappear");
        });
    });
    animator.AddState("PanelDisappear", {});
    auto& popup = o.AddComponent<UIPopup>();
    // Switched off last, once both components are in place.
    o.SetActive(false);
    return popup;
}

inline engine::TextRenderer& PlainText(engine::World& world, engine::GameObject& parent, const std::string& name) {
    return world.CreateObject(name, &parent).AddComponent<engine::TextRenderer>();
}

class HudFixture : public BoardFixture {
protected:
    HudFixture() {
        // The folder, then the content, then the scene: `Build` dereferences both the store and
        // the content.
        std::filesystem::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "hud_test");
        // Additive keeps the base fixture's scene, and with it the board, loaded beside this one.
        Load("Hud", [this](engine::World& w, engine::Scene&) { Build(w); }, engine::LoadMode::Additive);
        // The board woke before the manager existed: it joins the registry by hand.
        gm().BoardInstance(engine::MakeHandle(board()));
        Steps(1);
    }
    ~HudFixture() override {
        // The overload with an error code reports a failed removal without throwing, since an
        // exception leaving a destructor would end the whole test program.
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // Valid only once the scene is loaded, as `Build` creates the manager.
    GameManager& gm() { return *GameManager::Instance(); }
    UIIngame& hud() { return *m_Hud; }
    // Takes the booster's number from 1 to 4, not an index from 0.
    UIBooster& Button(int id) { return *hud().Booster(id); }
    // Advances the run by `seconds` of game time, in whole frames.
    void Run(double seconds) { Steps(int(seconds / FRAME + 0.5)); }
    void PressBack() {
        // The key is only queued here; the frame that follows is what handles it.
        world.GetInput().QueueBack();
        Steps(1);
    }

    // Kept in memory, so each test starts with an empty store and leaves nothing on disk.
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::filesystem::path m_Dir =
        std::filesystem::temp_directory_path() / ("wobblecrest-hud-" + std::to_string(getpid()));
    std::unique_ptr<platform::Content> m_Content;
    // The pointers from here on are set by `Build` and own nothing: the objects belong to the
    // world and the pointers are good only while its scene stands.
    engine::Canvas* m_Canvas = nullptr;
    UIPopup *m_Shop = nullptr, *m_Buy = nullptr, *m_Rebuy = nullptr, *m_Settings = nullptr;
    UIPanelBooster* m_BuyPanel = nullptr;
    UIContinue* m_Continue = nullptr;
    engine::TextRenderer *m_Description = nullptr, *m_Price = nullptr, *m_BuyCoins = nullptr;
    engine::TextRenderer *m_OfferLine = nullptr, *m_OfferCoins = nullptr;
    UIIngame* m_Hud = nullptr;

private:
    void Build(engine::World& w) {
        engine::GameObject& manager = w.CreateObject("GameManager");
        manager.AddComponent<GameManager>(*m_Store, *m_Content);
        manager.AddComponent<EventManager>();
        engine::GameObject& canvas = w.CreateObject("Canvas");
        m_Canvas = &canvas.AddComponent<engine::Canvas>();
        m_Canvas->m_SortingOrder = UIPopup::PLAY_SCENE_SORTING_ORDER;

        // Collects handles while the parts are made and is moved into the display at the end.
        UIIngame::Scene scene;
        for (int id = 1; id <= UIIngame::BOOSTER_COUNT; ++id) {
            engine::GameObject& button = w.CreateObject(fmt::format("Booster{}", id), &canvas);
            // `UIBooster` is given no handles to its texts, so the names and the nesting under the
            // button matter.
            engine::GameObject& badge = w.CreateObject("Image1", &button);
            PlainText(w, badge, "Text");
            PlainText(w, badge, "TextPlus");
            auto& animator = button.AddComponent<engine::Animator>();
            animator.AddState("btnBoostSelfi", {});
            animator.AddState("btnBoostIdle", {});
            // Booster 1 goes into slot 0 and booster 4 into slot 3.
            scene.m_Boosters[std::size_t(id - 1)] = engine::MakeHandle(button.AddComponent<UIBooster>());
        }

        // Made before the purchase popup and the continue offer, as both take a handle to it.
        m_Shop = &PlainPopup(w, canvas, "Shop");
        m_Settings = &PlainPopup(w, canvas, "Settings");

        m_Buy = &PlainPopup(w, canvas, "BuyBooster");
        UIPanelBooster::Scene offer;
        offer.m_BoostSprites = {"hammer.png", "row.png", "column.png", "colour.png"};
        offer.m_BoostImage =
            engine::MakeHandle(w.CreateObject("BoostImage", &m_Buy->Object()).AddComponent<engine::SpriteRenderer>());
        m_Description = &PlainText(w, m_Buy->Object(), "Description");
        m_BuyCoins = &PlainText(w, m_Buy->Object(), "Coins");
        engine::GameObject& price = w.CreateObject("BuyText", &m_Buy->Object());
        // The styled text gets its plain text from a child under this name, so the price is read
        // from the child and not from "BuyText" itself.
        m_Price = &PlainText(w, price, StyleText::CONTENT_NAME);
        offer.m_BoostDescription = engine::MakeHandle(*m_Description);
        offer.m_CurrentCoinText = engine::MakeHandle(*m_BuyCoins);
        offer.m_BuyText = engine::MakeHandle(price.AddComponent<StyleText>());
        offer.m_ShopPopup = engine::MakeHandle(*m_Shop);
        m_BuyPanel = &m_Buy->Object().AddComponent<UIPanelBooster>(std::move(offer));

        m_Rebuy = &PlainPopup(w, canvas, "Rebuy");
        // Set on this popup alone; the other three keep the default for the back key.
        m_Rebuy->m_AvoidBackKey = true;
        UIContinue::Scene rebuy;
        m_OfferLine = &PlainText(w, m_Rebuy->Object(), "Description");
        m_OfferCoins = &PlainText(w, m_Rebuy->Object(), "Coins");
        rebuy.m_TextDesc = engine::MakeHandle(*m_OfferLine);
        rebuy.m_CurrentCoinText = engine::MakeHandle(*m_OfferCoins);
        rebuy.m_UIShopPopup = engine::MakeHandle(*m_Shop);
        m_Continue = &m_Rebuy->Object().AddComponent<UIContinue>(std::move(rebuy));

        scene.m_UIBuyBooster = engine::MakeHandle(*m_Buy);
        scene.m_UIRebuy = engine::MakeHandle(*m_Rebuy);
        scene.m_UIPanelSetting = engine::MakeHandle(*m_Settings);
        // Comes last because `scene` must be complete when it is moved from.
        m_Hud = &w.CreateObject("UIIngame").AddComponent<UIIngame>(std::move(scene));
    }
};

} // namespace wc::testing
