/*
 * Builds the object tree of the advert view once, under a single canvas, and leaves both of its
 * halves switched off. Each part the view must reach later is kept as a handle in one scene
 * record, which is moved into the view component at the end. The close button is made before that
 * component exists, so its handler finds the view through a shared slot that is filled last.
 */
#include "scenes/advert_view.h"

#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"
#include "screens/ui_advert_view.h"

#include <memory>

namespace wc {

namespace {

using namespace engine;

constexpr int ADVERT_ORDER = 1000;                    // over the boot screen, the loading overlay and every popup
constexpr glm::vec2 STRIP_SIZE{10.8f, BANNER_HEIGHT}; // slim: the play screen's foot rises over it
// Positions are centres, so the strip stands half its height (0.55 for a height of 1.1) above the
// lower edge and its foot lies exactly on that edge.
constexpr float STRIP_Y = -DESIGN_HALF_HEIGHT + STRIP_SIZE.y / 2;
constexpr glm::vec4 STRIP_TINT{1, 0.93f, 0.96f, 0.97f};
constexpr glm::vec4 SHADE{0.18f, 0.05f, 0.14f, 0.85f};
constexpr glm::vec2 CARD_SIZE{8.6f, 11.0f};
// Keeps the button inside the card's upper right corner: its edges reach 3.7 + 0.5 = 4.2 and 4.9 +
// 0.5 = 5.4, against the card's 4.3 and 5.5. Change it together with the card's size.
constexpr glm::vec3 CLOSE_AT{3.7f, 4.9f, 0};
constexpr float CLOSE_SIZE = 1.0f;
constexpr glm::vec4 MARK_COLOR{0.55f, 0.35f, 0.45f, 1};
constexpr float BANNER_TEXT_WIDTH = 8.4f; // beside the cake
constexpr float CARD_TEXT_WIDTH = 7.0f;

} // namespace

Handle<UIAdvertView> BuildAdvertView(World& world, GameObject& parent) {
    GameObject& canvas = world.CreateObject("AdvertCanvas", &parent);
    canvas.AddComponent<Canvas>().m_SortingOrder = ADVERT_ORDER;
    UIAdvertView::Scene scene;

    // The banner: a strip that takes the taps that land on it, so that the screen under it ignores them.
    GameObject& strip = world.CreateObject("AdvertBanner", &canvas);
    strip.SetLocalPosition({0, STRIP_Y, 0});
    hud::Sprite(world, strip, "BannerStrip", "panel", {0, 0, 0}, STRIP_SIZE, 0).m_Color = STRIP_TINT;
    strip.AddComponent<Control>().m_Size = STRIP_SIZE;
    hud::Text(world, strip, "BannerMark", "Ad", {-4.75f, 0.42f, 0}, 0.3f, 2, MARK_COLOR, hud::NONE);
    hud::Sprite(world, strip, "BannerCake", "piece_2", {-4.2f, -0.1f, 0}, glm::vec2(0.95f), 1);
    // The title and the line start empty; their handles go into the scene record so that the view
    // can reach them.
    scene.m_BannerTitle =
        MakeHandle(hud::Text(world, strip, "BannerTitle", "", {0.3f, 0.25f, 0}, 0.45f, 2, hud::BERRY, hud::NONE));
    scene.m_BannerLine =
        MakeHandle(hud::Text(world, strip, "BannerLine", "", {0.3f, -0.35f, 0}, 0.32f, 2, hud::DARK_BERRY, hud::NONE));
    strip.SetActive(false);
    scene.m_Banner = strip.Self();

    // The full-screen advert: the screen shaded under a card, taking every tap until it is closed.
    GameObject& full = world.CreateObject("AdvertFullScreen", &canvas);
    auto& shade = hud::Sprite(world, full, "AdvertShade", "shade", {0, 0, 0}, hud::SHADE_SIZE, 10);
    shade.m_Color = SHADE;
    full.AddComponent<Control>().m_Size = hud::SHADE_SIZE;
    hud::Sprite(world, full, "AdvertCard", "popup_panel", {0, 0, 0}, CARD_SIZE, 11);
    hud::Text(world, full, "AdvertMark", "Advertisement", {0, 4.6f, 0}, 0.36f, 12, MARK_COLOR, hud::NONE);
    hud::Sprite(world, full, "AdvertCake", "creamcake_3", {0, 1.9f, 0}, glm::vec2(3.2f), 12);
    scene.m_FullTitle =
        MakeHandle(hud::Text(world, full, "AdvertTitle", "", {0, -0.6f, 0}, 0.7f, 12, hud::BERRY, hud::NONE));
    scene.m_FullLine =
        MakeHandle(hud::Text(world, full, "AdvertLine", "", {0, -1.6f, 0}, 0.42f, 12, hud::DARK_BERRY, hud::NONE));
    scene.m_Countdown =
        MakeHandle(hud::Text(world, full, "AdvertCountdown", "", {0, -3.6f, 0}, 0.8f, 12, hud::WHITE, hud::BERRY));
    // The handler shares ownership of this slot, so the slot outlives this function. It holds an
    // empty handle until the view is made below.
    auto slot = std::make_shared<Handle<UIAdvertView>>();
    GameObject& close =
        hud::Button(world, full, "AdvertClose", "button_close", CLOSE_AT, glm::vec2(CLOSE_SIZE), 13, [slot] {
            if (UIAdvertView* view = slot->Get()) view->OnClose();
        });
    // Switched off on its own as well as with its parent, so showing the full-screen advert does
    // not by itself bring up the button.
    close.SetActive(false);
    scene.m_CloseButton = close.Self();
    full.SetActive(false);
    scene.m_FullScreen = full.Self();

    scene.m_BannerWidth = BANNER_TEXT_WIDTH;
    scene.m_FullWidth = CARD_TEXT_WIDTH;
    *slot = MakeHandle(canvas.AddComponent<UIAdvertView>(std::move(scene)));
    return *slot;
}

} // namespace wc
