/*
 * Builds both maps with one routine, `BuildMap`, whose `isEvent` flag picks the worlds, levels,
 * scenery and panels. It makes the camera and scrolling first, then the worlds with their buttons
 * and trail, the path and marker, and the canvas with its popups, gathering handles in a
 * `UIProgMap::Scene` that the controller takes over at the end. Callbacks made before the
 * controller exists reach it through a shared slot that is filled last. Level buttons take their
 * looks from named animator states. Callbacks that need the cloud service fetch its instance when
 * they run and cope with there being none.
 */
#include "scenes/map_scene.h"

#include "board/effects/chesire_label.h"
#include "board/effects/score_text.h"
#include "core/global_config.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/pose_clip.h"
#include "scenes/effect_templates.h"
#include "scenes/hud_parts.h"
#include "scenes/hud_popups.h"
#include "scenes/map_challenge.h"
#include "scenes/map_daily_gift.h"
#include "scenes/map_level_popup.h"
#include "scenes/map_scenery.h"
#include "scenes/settings_templates.h"
#include "scenes/spin_panel.h"
#include "screens/map_controller.h"
#include "screens/map_level_button.h"
#include "screens/map_path.h"
#include "screens/map_player_avatar.h"
#include "screens/map_progress.h"
#include "screens/map_scenery_cull.h"
#include "screens/map_scroll.h"
#include "services/friend_avatar.h"
#include "services/varnok_controller.h"

#include <cmath>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace wc {

namespace {

using namespace engine;
using hud::Picture;

constexpr const char* MAIN_MAP = "ProgMap";
constexpr const char* EVENT_MAP = "ProgMapEvent1";

constexpr int LEVELS = UIProgMap::WORLD_LEVELS;
constexpr float WORLD_BOTTOM = -12.9f; // the first world's lower edge: the lowest the camera shows
constexpr float FIRST_BUTTON_Y = 1.1f; // a world's first button above its lower edge
constexpr float PATH_SWING = 3.0f;     // the path winds this far either side
constexpr float PATH_TURN = 0.55f;     // radians of the winding per level
constexpr float BUTTON = 1.35f;        // a level button's size
// A level button uses the orders from 9 (glow) to 16 (friend's picture), the marker 24 and 25.
// Both stay below the world clouds at 30 and 31, so a clouded world hides its buttons.
constexpr int BUTTON_ORDER = 10, MARKER_ORDER = 24;
constexpr glm::vec4 LOCKED_TINT{0.78f, 0.74f, 0.8f, 1}, OPEN_TINT{1, 1, 1, 1};
constexpr float UNLOCK_SECONDS = 0.6f, STAR_POP_SECONDS = 0.35f;
constexpr int CANVAS_ORDER = 5;
constexpr glm::vec2 LOCK_AT{0, -0.62f};             // the lock hangs at the button's foot, under its number
constexpr glm::vec3 FRIEND_AT{0.62f, 0.62f, -0.1f}; // a friend's picture on the button's top right
constexpr float FRIEND_SIZE = 0.8f, FRIEND_FRAME = 0.95f;
constexpr glm::vec3 SPIN_BUTTON_AT{4.35f, 6.55f, 0}; // under the settings cog

// Where level `index` (0-based over the whole map) stands within its world.
glm::vec3 ButtonPlace(int index) {
    // The height restarts in each world while the sideways swing uses the whole index, so the
    // winding carries on across the seam between worlds. With 15 levels a world the step is (21.52
    // - 2.2) / 14 = 1.38; index 15 is back at height 1.1, with x = 3 * sin(8.25), about 2.77.
    const int inWorld = index % LEVELS;
    const float step = (map::WORLD_HEIGHT - 2 * FIRST_BUTTON_Y) / float(LEVELS - 1);
    return {PATH_SWING * std::sin(float(index) * PATH_TURN), FIRST_BUTTON_Y + float(inWorld) * step, 0};
}

// --- the level button's looks ---

void SetFace(Animator& a, bool locked, bool glow, int stars, bool showStars) {
    // Sets the whole look each time, including parts an earlier state may have moved, faded or
    // shrunk, so a state can follow any other without leftovers. A child that is not found is
    // skipped.
    GameObject& o = a.Object();
    if (auto* face = o.GetComponent<SpriteRenderer>()) face->m_Color = locked ? LOCKED_TINT : OPEN_TINT;
    if (GameObject* lock = o.FindChild("Lock")) {
        lock->SetActive(locked);
        // Undoes the swelling and fading that "unlock" leaves on the lock.
        SetPose(*lock, {.offset = LOCK_AT});
    }
    if (GameObject* g = o.FindChild("Glow")) g->SetActive(glow);
    if (GameObject* row = o.FindChild("Stars")) {
        row->SetActive(showStars);
        for (int i = 1; i <= 3; ++i)
            if (GameObject* gold = row->FindInSubtree(fmt::format("Gold{}", i))) {
                gold->SetActive(i <= stars);
                SetPose(*gold, {});
            }
    }
}

Animator::Clip Look(bool locked, bool glow, int stars, bool showStars) {
    return [=](Animator& a) { SetFace(a, locked, glow, stars, showStars); };
}

void AddButtonStates(Animator& animator) {
    animator.AddState("lock", Look(true, false, 0, false));
    animator.AddState("0Idle", Look(false, true, 0, false));
    // The number is the count of gold stars. The plain state shows the row even at 0, as three
    // empty slots; the "Idle" one adds the glow and hides the row at 0. So "2" shows two gold
    // stars without glow, and "2Idle" the same two with it.
    for (int s = 0; s <= 3; ++s) {
        animator.AddState(std::to_string(s), Look(false, false, s, true));
        animator.AddState(fmt::format("{}Idle", s), Look(false, true, s, s > 0));
    }
    // The lock swells and fades away, and the face brightens.
    animator.AddState("unlock",
                      Together({[](Animator& a) {
                                    // The unlocked look hides the lock, so it is switched on again
                                    // for the clip to fade. The same call has already put it back
                                    // at its starting pose, which lets the state be played more
                                    // than once.
                                    SetFace(a, false, false, 0, false);
                                    if (GameObject* lock = a.Object().FindChild("Lock")) lock->SetActive(true);
                                },
                                PoseClip(ChildParts({"Lock"}),
                                         {{{.offset = LOCK_AT, .scale = {1.5f, 1.5f}, .alpha = 0}, UNLOCK_SECONDS}})}));
    // The stars of a level just won pop in one after another.
    for (int s = 1; s <= 3; ++s) {
        // Names only the stars that were won, so "0-2" animates Gold1 and Gold2 and leaves Gold3
        // hidden.
        std::vector<std::string> golds;
        for (int i = 1; i <= s; ++i)
            golds.push_back(fmt::format("Gold{}", i));
        animator.AddState(
            fmt::format("0-{}", s),
            Together({[s](Animator& a) {
                          // The row is set to its final look first, then the won stars are shrunk
                          // to nothing, so that the clip has them grow from zero to 1.25 in 0.35 s
                          // and settle at full size in another 0.1 s.
                          SetFace(a, false, false, s, true);
                          for (int i = 1; i <= s; ++i)
                              if (GameObject* g = a.Object().FindInSubtree(fmt::format("Gold{}", i)))
                                  SetPose(*g, {.scale = {0, 0}});
                      },
                      PoseClip(SubtreeParts(golds),
                               {{{.scale = {1.25f, 1.25f}}, STAR_POP_SECONDS, Ease::OutBack}, {{}, 0.1f}})}));
    }
}

// Builds one level button with its children, animator and hit area. The child names "Glow",
// "Lock", "Stars" and "Gold1" to "Gold3" are the ones `SetFace` and the clips search for, so a
// rename has to be made in both places.
GameObject& BuildLevelButton(World& world, GameObject& parent, int level, glm::vec3 at, bool isEvent,
                             const Handle<ScrollPanel>& scroll) {
    GameObject& o = hud::Sprite(world, parent, fmt::format("Level{}", level), "map_button_plain", at, glm::vec2(BUTTON),
                                BUTTON_ORDER)
                        .Object();
    hud::Sprite(world, o, "Glow", "booster_glow", {0, 0.05f, 0}, glm::vec2(BUTTON * 1.55f), BUTTON_ORDER - 1)
        .Object()
        .SetActive(false);
    GameObject& digits = ScoreTextTemplate(3, 0.5f).build(world, &o);
    digits.SetLocalPosition({0, 0.06f, -0.05f});
    auto* number = digits.GetComponent<ScoreText>();
    // The score text comes from a shared template with orders of its own; its glyphs are lifted
    // above the button's face, yet stay under the lock and the stars.
    for (const Handle<SpriteRenderer>& glyph : number->m_Characters)
        if (SpriteRenderer* g = glyph.Get()) g->m_SortingOrder = BUTTON_ORDER + 2;
    auto& label = o.AddComponent<ChesireLabel>(MakeHandle(*number));
    hud::Sprite(world, o, "Lock", "map_lock", {LOCK_AT, 0}, glm::vec2(0.62f), BUTTON_ORDER + 3);
    GameObject& stars = world.CreateObject("Stars", &o);
    stars.SetLocalPosition({0, -0.72f, 0});
    for (int i = 1; i <= 3; ++i) {
        // Puts the three slots at x = -0.42, 0 and 0.42, the middle one a little lower.
        const float x = float(i - 2) * 0.42f;
        const float y = i == 2 ? -0.08f : 0;
        SpriteRenderer& slot = hud::Sprite(world, stars, fmt::format("Star{}", i), "star_empty", {x, y, 0},
                                           glm::vec2(0.46f), BUTTON_ORDER + 4);
        hud::Sprite(world, slot.Object(), fmt::format("Gold{}", i), "star_gold", {0, 0, 0}, glm::vec2(0.46f),
                    BUTTON_ORDER + 5);
    }
    auto& animator = o.AddComponent<Animator>();
    AddButtonStates(animator);
    // The first friend on the level, over the button's top edge, in a frame; shown once a friend stands there.
    SpriteRenderer& face =
        hud::Sprite(world, o, "FriendAvatar", "map_marker_face", FRIEND_AT, glm::vec2(FRIEND_SIZE), BUTTON_ORDER + 6);
    hud::Sprite(world, face.Object(), FriendAvatar::FRAME, "button_round", {0, 0, 0}, glm::vec2(FRIEND_FRAME),
                BUTTON_ORDER + 5);
    auto& friendAvatar =
        face.Object().AddComponent<FriendAvatar>(MakeHandle(face), false, hud::Picture("map_marker_face"));
    face.Object().SetActive(false);
    LevelButton::Scene scene;
    scene.m_FriendAvatar = face.Object().Self();
    scene.m_Animator = MakeHandle(animator);
    scene.m_SkeletonAnimator = o.Self();
    scene.m_LevelText = MakeHandle(label);
    auto& button = o.AddComponent<LevelButton>(level, scene, isEvent);
    const Handle<LevelButton> self = MakeHandle(button);
    // Event buttons get neither callback, so friends are looked up and shown on the main map
    // alone. Without a cloud controller the list is empty.
    if (!isEvent) {
        button.m_FriendsOnLevel = [](int n) {
            const VarnokController* cloud = VarnokController::Instance();
            return cloud ? cloud->GetFriendOnLevel(n) : std::vector<std::string>{};
        };
        button.m_ShowFriend = [shown = MakeHandle(friendAvatar)](const std::string& id) {
            if (FriendAvatar* a = shown.Get()) a->SetFacebookID(id);
        };
    }
    // The condition holds for an interactable button whose level is not beyond the current one on
    // its own map: with current level 20 it is true for 20 and false for 21. It is worked out on
    // each call, so progress made after the build counts.
    auto& hit = o.AddComponent<MapDragArea>(scroll, [self] {
        const LevelButton* b = self.Get();
        return b && b->m_Interactable && MapCurrentLevel(b->IsEvent()) >= b->m_LevelNumber;
    });
    hit.m_Size = glm::vec2(BUTTON);
    return o;
}

// --- the marker ---

Handle<PlayerAvatar> BuildMarker(World& world, Handle<MapPath> path) {
    GameObject& marker = world.CreateObject("PlayerAvatar");
    // The camera stands at z = -10 looking towards larger z, so -1 brings the marker in front of
    // the buttons.
    marker.SetLocalPosition({0, 0, -1});
    SpriteRenderer& pin = hud::Sprite(world, marker, "Pin", "map_marker", {0, 0.45f, 0}, {1.3f, 1.62f}, MARKER_ORDER);
    // Anchors the pin at its bottom edge: it reaches from 0.45 up to 2.07 above the marker's
    // origin, and the face centred at 1.42 lies in its upper part.
    pin.m_Pivot = {0.5f, 0.0f};
    SpriteRenderer& face =
        hud::Sprite(world, marker, "Avatar", "map_marker_face", {0, 1.42f, 0}, glm::vec2(0.86f), MARKER_ORDER + 1);
    auto& avatar = marker.AddComponent<PlayerAvatar>(std::move(path), MakeHandle(face));
    avatar.m_IsLoggedIn = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->IsFacebookLogined();
    };
    // Unlike the login check above, which asks again on each call, the folder is read once while
    // the map is built. With no controller at that moment it keeps its default.
    if (const VarnokController* cloud = VarnokController::Instance())
        avatar.m_PictureFolder = cloud->GetMyAvatarFilePath().parent_path();
    (void)pin;
    return MakeHandle(avatar);
}

// --- the scene ---

void BuildMap(World& world, bool isEvent) {
    // Rounds up so that a last, partly filled world is still built: 31 levels at 15 a world would
    // give (31 + 14) / 15 = 3 worlds, the third with a single button.
    const int worldCount = isEvent ? 1 : (GlobalConfig::MAX_LEVEL + LEVELS - 1) / LEVELS;
    const int levelCount = isEvent ? GlobalConfig::EVENT_MAX_LEVEL : GlobalConfig::MAX_LEVEL;

    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = {0.80f, 0.92f, 0.99f, 1};
    camera.m_CoverSideBars = false; // the worlds' ground is wider than the design

    GameObject& scrollObject = world.CreateObject("ScrollPanel");
    auto& scroll = scrollObject.AddComponent<ScrollPanel>();
    const Handle<ScrollPanel> scrollHandle = MakeHandle(scroll);
    cameraObject.AddComponent<ProgMapCameraFollow>(scrollHandle);
    // Behind every button, as far back as the camera sees: a drag anywhere on the map scrolls it.
    GameObject& dragArea = world.CreateObject("MapDrag", &cameraObject);
    // A child of the camera, so it travels along and covers the view at any scroll position. Its
    // depth puts it behind the buttons, which therefore get the touch first.
    dragArea.SetLocalPosition({0, 0, 20});
    dragArea.AddComponent<MapDragArea>(scrollHandle).m_Size = {200, 200};

    GameObject& worldMap = world.CreateObject("WorldMap");
    GameObject& worlds = world.CreateObject("Worlds", &worldMap);
    GameObject& panel = world.CreateObject("Panel", &worldMap);
    // Stretches the panel to the height of all the worlds together, turned from pixels into world
    // units.
    panel.SetLocalScale({1, float(worldCount) * UIProgMap::WORLD_PIXELS / UIProgMap::PIXELS_PER_UNIT, 1});
    // World w: its scenery, its buttons up to `lastLevel` (their places added to `points`) and its cloud.
    const auto buildWorld = [&world, isEvent, scrollHandle](GameObject& parent, int w, int lastLevel,
                                                            std::vector<glm::vec3>& points) -> GameObject& {
        // Worlds count from 1 and stack upwards from `WORLD_BOTTOM`: world 1 starts at -12.9,
        // world 2 at -12.9 + 21.52 = 8.62. The lambda is also kept for later use by the
        // controller, which is why it captures the handle and the flag by value.
        GameObject& o = world.CreateObject(fmt::format("World{}", w), &parent);
        o.SetLocalPosition({0, WORLD_BOTTOM + float(w - 1) * map::WORLD_HEIGHT, 0});
        map::BuildScenery(world, o, isEvent ? 4 : w);
        // World 2 gets levels 16 to 30, cut short at `lastLevel`. Levels count from 1 but
        // `ButtonPlace` from 0, hence the n - 1.
        for (int n = LEVELS * (w - 1) + 1; n <= std::min(LEVELS * w, lastLevel); ++n) {
            const glm::vec3 at = ButtonPlace(n - 1);
            BuildLevelButton(world, o, n, at, isEvent, scrollHandle);
            // The trail needs world positions. Adding the world's local position is enough because
            // "WorldMap" and "Worlds" are both left at the origin; moving either would shift the
            // dots away from the buttons.
            points.push_back(o.LocalPosition() + at);
        }
        if (!isEvent) map::BuildCloud(world, o);
        return o;
    };
    std::vector<GameObject*> worldObjects;
    std::vector<glm::vec3> points;
    for (int w = 1; w <= worldCount; ++w)
        worldObjects.push_back(&buildWorld(worlds, w, levelCount, points));
    // Laid after the loop, since the dots from a world's last button lead to the first button of
    // the next and need that point too. Worlds and points must be in the same order.
    map::BuildTrail(world, worldObjects, points, LEVELS);
    // The top of the map, over the last world.
    GameObject& top = world.CreateObject("Cloud", &worlds);
    top.SetLocalPosition({0, WORLD_BOTTOM + float(worldCount) * map::WORLD_HEIGHT, 0});
    hud::Sprite(world, top, "Puff", "map_cloud", {0, 0.6f, 0}, {map::WORLD_WIDTH, 4.0f}, 32);

    auto& path = worldMap.AddComponent<MapPath>();
    const Handle<MapPath> pathHandle = MakeHandle(path);
    worldMap.AddComponent<MapSceneryCull>(worlds.Self());
    const Handle<PlayerAvatar> marker = BuildMarker(world, pathHandle);

    // The screen's own layer: the coin counter, the other map's button, the popups and the quit prompt.
    GameObject& canvas = world.CreateObject("Canvas");
    canvas.AddComponent<Canvas>().m_SortingOrder = CANVAS_ORDER;
    GameObject& coins = hud::Sprite(world, canvas, "CoinBar", "banner", {-3.0f, 8.75f, 0}, {3.6f, 1.1f}, 1).Object();
    hud::Sprite(world, coins, "CoinIcon", "coin", {-1.25f, 0.05f, 0}, glm::vec2(0.8f), 2);
    TextRenderer& coinText = hud::Text(world, coins, "CoinText", "0", {0.2f, 0.02f, 0}, 0.5f, 2);
    // The buttons and panels below are built before the controller, so their callbacks share this
    // empty handle and look through it when tapped. Until it is filled near the end, or once the
    // controller is gone, a tap does nothing on the map.
    auto mapSlot = std::make_shared<Handle<UIProgMap>>();
    GameObject& other = hud::Button(world, canvas, isEvent ? "ButtonBackToMap" : LevelButton::EVENT_BUTTON,
                                    "button_pink", {3.35f, -8.55f, 0}, {3.2f, 1.2f}, 2, [mapSlot, isEvent] {
                                        if (UIProgMap* map = mapSlot->Get())
                                            isEvent ? map->OnBackToProgMap() : map->OnEventScene();
                                    });
    hud::Text(world, other, "OtherMapText", isEvent ? "Main map" : "Events", {0, 0.05f, 0}, 0.48f, 3, hud::WHITE,
              {0.62f, 0.12f, 0.27f, 1});
    GameObject& quit = hud::Sprite(world, canvas, "QuitPrompt", "banner", {0, -6.6f, 0}, {7.6f, 1.3f}, 60).Object();
    hud::Text(world, quit, "QuitText", "Press Back again to quit", {0, 0.02f, 0}, 0.46f, 61);
    quit.SetActive(false);

    UIProgMap::Scene scene;
    scene.m_PanelShop = hud::BuildCoinShop(world, canvas,
                                           {.spin =
                                                [mapSlot] {
                                                    if (UIProgMap* map = mapSlot->Get()) map->OnSpin();
                                                },
                                            .dailyGift =
                                                [mapSlot] {
                                                    if (UIProgMap* map = mapSlot->Get()) map->OnDailyGift();
                                                }});
    // The panel comes before its button because the button's builder takes the panel; the
    // challenge pair below follows the same order.
    scene.m_PanelDailyGift = map::BuildDailyGift(world, canvas);
    map::BuildDailyGiftButton(world, canvas, scene.m_PanelDailyGift, [mapSlot] {
        if (UIProgMap* map = mapSlot->Get()) map->OnDailyGift();
    });
    scene.m_PanelChallenge = map::BuildChallengePanel(world, canvas, [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud ? cloud->m_ChallengeReward : std::string();
    });
    const map::ChallengeButton challenge = map::BuildChallengeButton(world, canvas, scene.m_PanelChallenge, [mapSlot] {
        if (UIProgMap* map = mapSlot->Get()) map->OnChallenge();
    });
    scene.m_ButtonChallenge = challenge.button.Self();
    scene.m_ButtonChallengeBadge = challenge.badge.Self();
    // Handed over as functions, not values, because the challenge may still be loading while the
    // map is built. Without a cloud controller it reads as not loaded, with empty level and reward
    // texts.
    scene.m_ChallengeLoaded = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->m_ChallengeLoaded;
    };
    scene.m_ChallengeLevel = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud ? cloud->m_ChallengeLevelString : std::string();
    };
    scene.m_PanelSetting = hud::AddMapSettings(world, canvas); // with its cog in the top corner
    // The event map has no friends popup and no spin panel, so those two fields of its scene keep
    // their defaults.
    if (!isEvent) {
        scene.m_PanelFriends = hud::BuildFriendsPopup(world, canvas);
        GameObject& friends =
            hud::Button(world, canvas, "ButtonFriends", "button_pink", {-3.35f, -8.55f, 0}, {3.2f, 1.2f}, 2, [mapSlot] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
                if (UIProgMap* map = mapSlot->Get()) map->OnFriends();
            });
        hud::Text(world, friends, "FriendsText", "Friends", {0, 0.05f, 0}, 0.48f, 3, hud::WHITE,
                  {0.62f, 0.12f, 0.27f, 1});
    }
    if (!isEvent) {
        // Takes the shop panel, so it has to come after `BuildCoinShop` has set that field.
        scene.m_PanelSpin = map::BuildSpinPanel(world, canvas, scene.m_PanelShop);
        map::BuildSpinButton(world, canvas, SPIN_BUTTON_AT, [mapSlot] {
            if (UIProgMap* map = mapSlot->Get()) map->OnSpin();
        });
    }
    scene.m_PanelLevelInfo = map::BuildLevelPopup(world, canvas, isEvent);
    scene.m_SPLine = pathHandle;
    scene.m_PlayerAvatar = marker;
    scene.m_ScrollPanel = scrollHandle;
    scene.m_WorldMapTransform = worlds.Self();
    scene.m_QuitObject = quit.Self();
    scene.m_CurrentCoinText = MakeHandle(coinText);
    scene.m_IsEvent = isEvent;
    // A world the level designers add holds a full 15 levels, its trail its own.
    scene.m_BuildWorld = [&world, buildWorld, parent = worlds.Self()](int w) -> GameObject* {
        // The controller may call this long after the build, so the parent is looked up again, and
        // null is returned if it has gone.
        GameObject* under = parent.Get();
        if (!under) return nullptr;
        // Holds the new world's points alone. World 43, for example, gets levels 631 to 645 and 14
        // stretches of dots, with none leading up from level 630.
        std::vector<glm::vec3> own;
        GameObject& o = buildWorld(*under, w, LEVELS * w, own);
        map::BuildTrail(world, {&o}, own, LEVELS);
        return &o;
    };
    // The scene is moved into the controller, so its fields must be complete by now; a handle set
    // on the local `scene` after this would not reach the controller.
    auto& controller = worldMap.AddComponent<UIProgMap>(std::move(scene));
    *mapSlot = MakeHandle(controller);
    // Comes last, when the buttons, the path, the marker and the filled slot are all in place.
    controller.SetupSpline();
}

} // namespace

void RegisterMapScenes(World& world) {
    // Only stores the builder under the name; the objects are made when the scene is loaded, in
    // the world passed to the lambda.
    world.RegisterScene(MAIN_MAP, [](World& w, Scene&) { BuildMap(w, false); });
    world.RegisterScene(EVENT_MAP, [](World& w, Scene&) { BuildMap(w, true); });
}

} // namespace wc
