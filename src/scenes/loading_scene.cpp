/*
 * Builds the loading overlay: a curtain of icing that drops over the old scene, shows a tip and a
 * progress bar, and rises again. Camera and canvas are separate objects; everything visible hangs
 * under "Curtain", so moving that one object moves the whole picture. The root carries both the
 * UILoadingScene component, which gets handles to the parts it changes, and the animator, whose
 * clips report back to that component when they end. The appear clip starts by itself, while the
 * disappear clip is only registered here.
 */
#include "scenes/loading_scene.h"

#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "engine/ui/control.h"
#include "scenes/hud_parts.h"
#include "screens/loading_scene.h"
#include "screens/scene_cameras.h"
#include "screens/style_text.h"

namespace wc {

namespace {

using namespace engine;

constexpr int OVERLAY_ORDER = 1000; // over every scene's canvas and popups
constexpr int CAMERA_ORDER = 10;    // the scene being left keeps drawing the world while it stands
constexpr glm::vec4 ICING_EDGE{0xf3 / 255.f, 0x7f / 255.f, 0xb0 / 255.f, 1};
constexpr float CURTAIN_UP = 30; // world units above: out of sight on the tallest window
constexpr float DROP_SECONDS = 0.35f, RISE_SECONDS = 0.35f;
// This is the tip's card, not the popup card of the same name in the hud namespace.
constexpr glm::vec2 CARD_SIZE{10.0f, 2.6f}, TRACK_SIZE{7.6f, 0.72f};
constexpr float TIP_Y = -1.2f, BAR_Y = -4.6f, TITLE_Y = 2.4f;

// An animation event: calls the overlay's handler once the clip has run.
Animator::Clip Event(void (UILoadingScene::*handler)()) {
    // The handler is looked up on the animator's own object, so the overlay and its animator must
    // stay on the same object; otherwise the event passes without effect.
    return [handler](Animator& animator) {
        if (auto* overlay = animator.Object().GetComponent<UILoadingScene>()) (overlay->*handler)();
    };
}

void BuildLoadingScene(World& world, Scene&) {
    GameObject& cameraObject = world.CreateObject("LoadingCamera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Order = CAMERA_ORDER;
    camera.m_Background = ICING_EDGE;
    camera.m_CoverSideBars = false;
    cameraObject.AddComponent<LoadingCamera>();

    GameObject& root = world.CreateObject("Loading");
    root.AddComponent<Canvas>().m_SortingOrder = OVERLAY_ORDER;
    GameObject& curtain = world.CreateObject("Curtain", &root);
    // Matches the first pose of the appear clip, so the curtain is already out of sight before the
    // animator first runs. The cover is 30 high, so at this height it spans 15 to 45.
    curtain.SetLocalPosition({0, CURTAIN_UP, 0});
    // The icing covers any window shape, and takes every tap meant for the scenes under it.
    SpriteRenderer& cover = hud::Sprite(world, curtain, "Cover", "shade", {0, 0, 0}, hud::SHADE_SIZE, 0);
    cover.m_Color = ICING_EDGE;
    cover.Object().AddComponent<Control>().m_Size = hud::SHADE_SIZE;
    // Fills the design area only; on a wider or taller window the icing behind it shows around its
    // edges.
    hud::Sprite(world, curtain, "Backdrop", "loading_backdrop", {0, 0, 0},
                {2 * DESIGN_HALF_WIDTH, 2 * DESIGN_HALF_HEIGHT}, 1);

    hud::Sprite(world, curtain, "Cake", "boot_title", {0, TITLE_Y + 2.2f, 0}, {5.4f, 3.72f}, 2);
    // On the cake's ribbon.
    hud::Text(world, curtain, "LoadingTitle", "Loading", {0, TITLE_Y + 0.94f, 0}, 0.62f, 3, hud::WHITE,
              hud::DARK_BERRY);
    hud::Sprite(world, curtain, "TipCard", "popup_panel", {0, TIP_Y, 0}, CARD_SIZE, 2);
    hud::Text(world, curtain, "TipHeading", "Tip", {0, TIP_Y + 0.72f, 0}, 0.55f, 3, hud::BERRY, hud::NONE);
    GameObject& tip = world.CreateObject("TipText", &curtain);
    tip.SetLocalPosition({0, TIP_Y - 0.3f, 0});
    // Built without text. The child below carries the name StyleText declares, and the overlay
    // writes the tip through the handle it is given.
    auto& style = tip.AddComponent<StyleText>();
    style.m_TextColor = hud::DARK_BERRY;
    hud::Text(world, tip, StyleText::CONTENT_NAME, "", {0, 0, 0}, 0.42f, 3, hud::DARK_BERRY, hud::NONE);

    GameObject& bar = world.CreateObject("LoadingBar", &curtain);
    bar.SetLocalPosition({0, BAR_Y, 0});
    hud::Sprite(world, bar, "Track", "loading_track", {0, 0, 0}, TRACK_SIZE, 2);
    // Has the track's full size and lies one order above it; the progress is shown by changing
    // this object.
    GameObject& fill = hud::Sprite(world, bar, "Fill", "loading_fill", {0, 0, 0}, TRACK_SIZE, 3).Object();

    auto& overlay = root.AddComponent<UILoadingScene>();
    overlay.m_TipText = MakeHandle(style);
    overlay.m_ProgressFill = fill.Self();
    overlay.m_FillWidth = TRACK_SIZE.x;
    // The card's width less 0.45 on either side: 10.0 - 0.9 = 9.1.
    overlay.m_TipWidth = CARD_SIZE.x - 0.9f;
    // Empties the bar at once, since the fill is built at full width and would otherwise show as
    // finished. The width passed is the same as m_FillWidth, so both measure from one full length.
    ShowLoadingFill(fill, 0, TRACK_SIZE.x);

    auto& animator = root.AddComponent<Animator>();
    // Found by name among the root's children, so renaming the "Curtain" object means changing it
    // here too.
    const Parts parts = ChildParts({"Curtain"});
    // From 30 above down to the origin in 0.35 seconds, slowing as it lands; the empty pose is the
    // origin. OnAppearAnimEnded is called after that, when the old scene is fully covered.
    animator.AddState("LoadingAppear",
                      PoseClip(parts, {{{.offset = {0, CURTAIN_UP}}, 0}, {{}, DROP_SECONDS, Ease::OutQuad}},
                               Event(&UILoadingScene::OnAppearAnimEnded)));
    // The same path backwards, gathering speed. The state's name comes from UILoadingScene, so the
    // code that plays it and this registration cannot drift apart.
    animator.AddState(UILoadingScene::DISAPPEAR_STATE,
                      PoseClip(parts, {{{}, 0}, {{.offset = {0, CURTAIN_UP}}, RISE_SECONDS, Ease::InQuad}},
                               Event(&UILoadingScene::OnDisAppearAnimEnded)));
    animator.SetEntryState("LoadingAppear");
}

} // namespace

// Hands over the builder without running it, so this must come before the scene is first loaded by
// name.
void RegisterLoadingScene(World& world) {
    world.RegisterScene(UILoadingScene::SCENE, BuildLoadingScene);
}

} // namespace wc
