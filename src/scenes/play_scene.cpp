#include "scenes/play_scene.h"

#include "board/board.h"
#include "board/cell_look.h"
#include "board/fixture_look.h"
#include "board/tile.h"
#include "board/tile_look.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/animator.h"
#include "engine/backdrop.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "scenes/advert_view.h"
#include "scenes/board_frame.h"
#include "scenes/chicken_templates.h"
#include "scenes/chocolate_templates.h"
#include "scenes/effect_templates.h"
#include "scenes/hazard_templates.h"
#include "scenes/hud_bars.h"
#include "scenes/hud_parts.h"
#include "scenes/hud_popups.h"
#include "scenes/hud_results.h"
#include "scenes/jam_templates.h"
#include "scenes/map_level_popup.h"
#include "scenes/mode_templates.h"
#include "scenes/piece_animations.h"
#include "scenes/piece_templates.h"
#include "scenes/settings_templates.h"
#include "scenes/testing_dashboard.h"
#include "screens/banner_clearance.h"
#include "screens/scene_cameras.h"
#include "screens/ui_advert_view.h"
#include "screens/ui_ingame.h"
#include "screens/ui_level_popup.h"
#include "screens/ui_popup.h"
#include "screens/ui_score_bar.h"
#include "services/admob_controller.h"
#include "services/varnok_controller.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace wc {

namespace {

using namespace engine;

constexpr int LOADING_SORTING_ORDER = 100; // over the display and its popups
// The settings cog, at the right end of the booster bar.
constexpr glm::vec3 SETTINGS_BUTTON_AT{4.55f, hud::BOOSTER_BAR_Y, 0};
constexpr int SETTINGS_BUTTON_ORDER = 5;

using hud::Picture;

// The pictures of every piece kind, floor and fixture, and the templates made from them: shared by the scene's
// objects for as long as the world runs.
struct PlayLooks {
    TileLook tile;
    CellLook cell;
    FixtureLook fixture;
};

PlayLooks MakeLooks() {
    PlayLooks looks;
    TileLook& t = looks.tile;
    for (int c = 0; c < COLOUR_COUNT; ++c) {
        const auto i = std::size_t(c);
        t.m_NormalSprites[i] = Picture(fmt::format("piece_{}", c));
        t.m_VerticalSprites[i] = Picture(fmt::format("striped_v_{}", c));
        t.m_HorizonalSprites[i] = Picture(fmt::format("striped_h_{}", c));
        t.m_WrappedSprites[i] = Picture(fmt::format("wrapped_{}", c));
    }
    t.m_BombSprites = Picture("piece_bomb");
    t.m_NutellaSprites = Picture("nutella");
    for (int i = 0; i < 4; ++i)
        t.m_IceCubeSprite[std::size_t(i)] = Picture(fmt::format("ice_cube_{}", i + 1));
    t.m_JamSprite = Picture("jam");
    t.m_RandomSprite = Picture("piece_random");
    t.m_ChesireSprite = Picture("chesire");
    t.m_ChocolateSprite = Picture("chocolate");
    t.m_ChocolateBallSprite = Picture("chocolate_ball");
    t.m_GreenJellySprite = Picture("green_jelly");
    t.m_ChickenFlySprite = Picture("chicken_fly");
    t.m_ChickenTargetSprite = Picture("chicken_target");
    t.m_GiftBoxAvatar = Picture("gift_box");
    // The piece colours as the bursts read them: blue, orange, purple, green, red, yellow.
    t.m_TileColor = {glm::vec4{0.18f, 0.61f, 0.94f, 1}, {1.0f, 0.56f, 0.12f, 1},  {0.61f, 0.3f, 0.94f, 1},
                     {0.31f, 0.76f, 0.18f, 1},          {0.94f, 0.18f, 0.29f, 1}, {1.0f, 0.83f, 0.12f, 1}};
    AddPieceTemplates(t);

    CellLook& c = looks.cell;
    const char* floors[CELL_TYPE_COUNT] = {"",
                                           "",
                                           "floor_ice_1",
                                           "floor_cookie_1",
                                           "floor_nutella",
                                           "floor_ice_2",
                                           "floor_ice_3",
                                           "floor_green_jelly",
                                           "floor_red_jelly",
                                           "belt_straight",
                                           "belt_straight",
                                           "belt_straight",
                                           "belt_straight",
                                           "floor_cookie_2",
                                           "floor_random",
                                           "floor_path_0"};
    for (int i = 0; i < CELL_TYPE_COUNT; ++i)
        c.m_CellSprites[std::size_t(i)] = *floors[i] ? Picture(floors[i]) : std::string();
    c.m_EventPathSprite = {Picture("floor_path_0"), Picture("floor_path_1"), Picture("floor_path_2")};
    c.m_SpriteList = {Picture("cell_dark"), Picture("cell_light")};
    c.m_NetLockSprite = Picture("lock_net");
    c.m_LockSprite = Picture("lock_nutella");

    FixtureLook& f = looks.fixture;
    f.m_SpriteTeleList = {Picture("portal_exit"), Picture("portal_entrance")};
    f.m_BeltSprites = {Picture("belt_bend_a"), Picture("belt_bend_b"), Picture("belt_straight")};
    f.m_StartBoostSprites = {Picture("start_boost_1"), Picture("start_boost_2"), Picture("start_boost_3")};
    f.m_ArrowSprite = Picture("start_boost_arrow");
    f.m_SpawnerSprite = Picture("spawner");
    f.m_SaveZoneSprite = Picture("save_zone");
    f.m_BorderSprites = {Picture("border_outer"), Picture("border_inner"), Picture("border_straight")};
    f.m_FishSprites = {Picture("fish"), Picture("fish_2x2"), Picture("fish_2x1"), Picture("fish_3x2")};
    return looks;
}

template <class T, class Look> Template Made(const char* name, const Look& look) {
    return {name, [name, &look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject(name, parent);
                o.AddComponent<T>(look);
                return o;
            }};
}

// A cell, with the animator that plays its floor's changes.
Template CellTemplate(const CellLook& look) {
    return {"Cell", [&look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Cell", parent);
                o.AddComponent<Cell>(look);
                auto& animator = o.AddComponent<Animator>();
                AddGrassStates(animator);
                AddChocolateFloorStates(animator);
                return o;
            }};
}

// A ribbon pops in when it is shown; the intro's stays while the goal is read and then slips away, the end's stays.
class BannerShow : public Component {
public:
    static constexpr float POP = 0.25f, STAY = 1.6f, LEAVE = 0.3f;
    explicit BannerShow(bool leaves = true) : m_Leaves(leaves) {}
    void OnEnable() override { GetWorld().StartRoutine(Object(), Show()); }

private:
    Routine Show() {
        Tweens& tweens = GetWorld().GetTweens();
        GameObject& banner = Object();
        banner.SetLocalScale({0.6f, 0.6f, 1});
        tweens.Scale(banner, {1, 1, 1}, POP, Ease::OutBack);
        if (!m_Leaves) co_return;
        co_await WaitSeconds{POP + STAY};
        tweens.Scale(banner, {1.1f, 0, 1}, LEAVE, Ease::InBack);
        co_await WaitSeconds{LEAVE};
        banner.SetActive(false);
    }
    bool m_Leaves;
};

TextRenderer& Label(World& world, GameObject& parent, const char* name, glm::vec3 at, float height) {
    GameObject& o = world.CreateObject(name, &parent);
    o.SetLocalPosition(at);
    auto& text = o.AddComponent<TextRenderer>();
    text.m_Height = height;
    text.m_Color = {1, 1, 1, 1};
    text.m_OutlineColor = {0.62f, 0.17f, 0.36f, 1};
    text.m_SortingOrder = 2;
    return text;
}

// The moves box in the top-left corner: the level's name over the moves left. A tap on it shows the level popup.
void BuildMovesBox(World& world, GameObject& screen) {
    GameObject& box = world.CreateObject("MovesBox", &screen);
    box.SetLocalPosition({-4.0f, 7.0f, -1});
    auto& card = box.AddComponent<SpriteRenderer>();
    card.m_Picture = Picture("moves_box");
    card.m_Size = {2.3f, 2.4f};
    card.m_SortingOrder = 1;
    TextRenderer& level = Label(world, box, "LevelText", {0, 0.62f, -0.1f}, 0.42f);
    TextRenderer& moves = Label(world, box, "MoveText", {0, -0.28f, -0.1f}, 1.05f);
    box.AddComponent<MovesBox>(moves.HandleOf(&moves), level.HandleOf(&level));
    auto& tap = box.AddComponent<Control>();
    tap.m_Size = card.m_Size;
    tap.m_OnClick = [] {
        if (const GameManager* gm = GameManager::Instance())
            if (UIIngame* ui = gm->UIIngameInstance()) ui->ShowLevelInfo();
    };
}

// The head-up display: its root on the screen, with the intro ribbon across the board's middle (hidden until the
// intro) and the loading overlay, and on the display's canvas the score bar, the booster bar and the popups. Answers
// the score bar, for the goal keeper.
Handle<UIScoreBar> BuildHud(World& world, GameObject& screen, GameObject& canvas) {
    canvas.AddComponent<Canvas>().m_SortingOrder = UIPopup::PLAY_SCENE_SORTING_ORDER;
    const Handle<UIScoreBar> scoreBar = hud::BuildScoreBar(world, canvas);
    auto display = std::make_shared<Handle<UIIngame>>();
    const auto boosters = hud::BuildBoosterBar(world, canvas, display);
    const Handle<UIPopup> shop = hud::BuildCoinShop(world, canvas);
    const Handle<UIPopup> buyBooster = hud::BuildBoosterOffer(world, canvas, shop);
    const Handle<UIPopup> rebuy = hud::BuildContinueOffer(world, canvas, shop);
    const Handle<UIPopup> settings = hud::BuildSettingsPanel(world, canvas, hud::SettingsPlace::Level);
    const Handle<UIPopup> rateUs = hud::BuildRateUsPopup(world, canvas);
    const Handle<UIPopup> specialOffer = hud::BuildSpecialOffer(world, canvas, shop);
    const Handle<UILevelInfo> levelInfo = map::BuildLevelPopup(world, canvas, Refrigerator::Instance().IsEvent());
    GameObject& cog = hud::BuildSettingsButton(world, canvas, SETTINGS_BUTTON_AT, SETTINGS_BUTTON_ORDER, [display] {
        if (UIIngame* ui = display->Get()) ui->OnSetting();
    });
    // The booster bar and the cog stand clear of the advert banner while it shows.
    const auto bannerShown = [] {
        const AdmobController* adverts = AdmobController::Instance();
        const UIAdvertView* view = adverts ? adverts->m_View.Get() : nullptr;
        return view && view->BannerShown();
    };
    for (GameObject* foot : {canvas.FindChild("BoosterBar"), &cog})
        if (foot) foot->AddComponent<BannerClearance>(bannerShown, BANNER_HEIGHT);

    GameObject& root = world.CreateObject("UIIngame", &screen);
    GameObject& banner = world.CreateObject("LevelDescription", &root);
    banner.SetLocalPosition({0, -1.6f, -3});
    auto& ribbon = banner.AddComponent<SpriteRenderer>();
    ribbon.m_Picture = Picture("banner");
    ribbon.m_Size = {9.4f, 2.26f};
    ribbon.m_SortingOrder = 20;
    banner.AddComponent<BannerShow>();
    TextRenderer& line = Label(world, banner, "LevelDescriptionText", {0, 0.1f, -0.1f}, 0.62f);
    line.m_Text = "Lead the chicks home!"; // the line of the modes that name no goal of their own
    line.m_Color = {0.78f, 0.25f, 0.47f, 1};
    line.m_OutlineColor = {1, 1, 1, 0};
    line.m_SortingOrder = 21;
    banner.SetActive(false);
    // The loading overlay: the screen dimmed under a short word, over everything and taking every tap, shown while
    // the bus asks for it.
    GameObject& loadingCanvas = world.CreateObject("LoadingCanvas", &root);
    loadingCanvas.AddComponent<Canvas>().m_SortingOrder = LOADING_SORTING_ORDER;
    GameObject& loading = world.CreateObject("PanelLoading", &loadingCanvas);
    auto& dim = loading.AddComponent<SpriteRenderer>();
    dim.m_Picture = Picture("shade");
    dim.m_Size = hud::SHADE_SIZE;
    dim.m_Color = {0.25f, 0.08f, 0.2f, 0.6f};
    loading.AddComponent<Control>().m_Size = dim.m_Size;
    Label(world, loading, "LoadingText", {0, 0, 0}, 0.8f).m_Text = "Loading...";
    loading.SetActive(false);

    UIIngame::Scene scene;
    scene.m_LevelDescriptionText = line.HandleOf(&line);
    scene.m_PanelLoading = loading.Self();
    scene.m_Boosters = boosters;
    scene.m_UIBuyBooster = buyBooster;
    scene.m_UIRebuy = rebuy;
    scene.m_UIPanelSetting = settings;
    scene.m_PanelRateUs = rateUs;
    scene.m_PanelSpecialOffer = specialOffer;
    if (UILevelInfo* info = levelInfo.Get()) scene.m_UILevelInfo = MakeHandle(*info->Object().GetComponent<UIPopup>());
    auto& ui = root.AddComponent<UIIngame>(std::move(scene));
    *display = MakeHandle(ui);
    return scoreBar;
}

// The ribbon that a won level shows while its bonus plays, hidden until then: on the display's canvas, over the
// booster bar, which has nothing more to offer, clear of the board and of the bonus's stars.
Handle<GameObject> BuildEndBanner(World& world, GameObject& canvas) {
    GameObject& banner = world.CreateObject("EndGameText", &canvas);
    banner.SetLocalPosition({0, hud::BOOSTER_BAR_Y - 0.25f, -3}); // down over the buttons' badges too
    auto& ribbon = banner.AddComponent<SpriteRenderer>();
    ribbon.m_Picture = Picture("banner");
    ribbon.m_Size = {8.4f, 2.0f};
    ribbon.m_SortingOrder = 20;
    banner.AddComponent<BannerShow>(false);
    TextRenderer& line = Label(world, banner, "EndGameLine", {0, 0.08f, -0.1f}, 0.56f);
    line.m_Text = "Level complete!";
    line.m_Color = {0.78f, 0.25f, 0.47f, 1};
    line.m_OutlineColor = {1, 1, 1, 0};
    line.m_SortingOrder = 21;
    banner.SetActive(false);
    return banner.Self();
}

// The piece: its look, and its animator with the piece's states.
Template PieceTemplate(const TileLook& look) {
    return {"Tile", [&look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Tile", parent);
                o.AddComponent<Tile>(look);
                AddPieceStates(o.AddComponent<Animator>());
                return o;
            }};
}

// The pictures a piece swaps in when it changes kind mid-level, loaded before the first special appears.
void WarmPiecePictures(World& world, const TileLook& look) {
    for (const TileLook::PerColour* list :
         {&look.m_NormalSprites, &look.m_VerticalSprites, &look.m_HorizonalSprites, &look.m_WrappedSprites})
        for (const std::string& picture : *list)
            if (!picture.empty()) world.WarmPicture(picture);
    for (const std::string& picture : {look.m_BombSprites, look.m_ChocolateSprite, look.m_GreenJellySprite})
        if (!picture.empty()) world.WarmPicture(picture);
}

void BuildPlayScene(World& world, Scene&, const PlayLooks& looks) {
    WarmPiecePictures(world, looks.tile);
    // What stands still on the screen: the camera and what the display shows in world units. It moves as one when
    // the board is framed.
    GameObject& screen = world.CreateObject("Screen");
    GameObject& cameraObject = world.CreateObject("Main Camera", &screen);
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = {0.99f, 0.80f, 0.87f, 1};
    camera.m_CoverSideBars = false; // the background's art fills them
    constexpr float W = 2 * DESIGN_HALF_WIDTH, H = 2 * DESIGN_HALF_HEIGHT, BACK = 10;
    GameObject& background = world.CreateObject("Background", &screen);
    background.SetLocalPosition({0, 0, BACK});
    auto& sky = background.AddComponent<BackdropRenderer>();
    sky.m_Picture = Picture("background");
    sky.m_Size = {W, H};
    sky.m_SortingOrder = -10;
    cameraObject.AddComponent<IngameCamera>(background.Self());

    Board::Templates t;
    t.cell = CellTemplate(looks.cell);
    t.tile = PieceTemplate(looks.tile);
    t.border = Made<CellBorder>("CellBorder", looks.fixture);
    t.fish = Made<Fish>("Fish", looks.fixture);
    t.way = Made<Way>("Way", looks.fixture);
    t.spawner = Made<Spawner>("Spawner", looks.fixture);
    t.saveZone = Made<SaveZone>("SaveZone", looks.fixture);
    t.convayor = Made<Convayor>("Convayor", looks.fixture);
    t.startBoost = Made<StartBoost>("StartBoost", looks.fixture);
    t.pooled.merge(EffectTemplates());
    t.pooled.merge(ChocolateTemplates());
    t.pooled.merge(JamTemplates());
    t.pooled.emplace("ButterFly", ButterFlyTemplate());
    t.selectFrame = {"SelectFrame", [](World& w, GameObject* parent) -> GameObject& {
                         GameObject& o = w.CreateObject("SelectFrame", parent);
                         auto& frame = o.AddComponent<SpriteRenderer>();
                         frame.m_Picture = Picture("select_frame");
                         frame.m_Size = {1.2f, 1.2f};
                         frame.m_SortingOrder = 1; // over the cells, under the pieces' own order
                         return o;
                     }};
    GameObject& canvas = world.CreateObject("Canvas");
    const Handle<UIScoreBar> scoreBar = BuildHud(world, screen, canvas);
    MissionManager::Scene goals;
    goals.m_ScoreBar = scoreBar;
    AddModeScene(world, goals, t.pooled, &screen);
    goals.m_EndGamePopup = hud::BuildResultsPanel(world);
    goals.m_SetResult = hud::ResultsOf(goals.m_EndGamePopup);
    world.CreateObject("MissionManager").AddComponent<MissionManager>(std::move(goals));
    BuildMovesBox(world, screen);
    Board& board = world.CreateObject("Board").AddComponent<Board>(std::move(t));
    board.SetEndGameText(BuildEndBanner(world, canvas));
    board.m_TestingDashboard = BuildTestingDashboard(world, canvas);
    board.m_ChallengeTexts = [] {
        Board::ChallengeTexts texts;
        const VarnokController* cloud = VarnokController::Instance();
        if (!cloud || !cloud->m_ChallengeLoaded) return texts;
        if (!cloud->m_ChallengeLevelString.empty()) texts.level = cloud->m_ChallengeLevelString;
        if (!cloud->m_ChallengeRule.empty()) texts.rule = cloud->m_ChallengeRule;
        return texts;
    };
    // Made after the board, so that it starts after the board has built its level.
    screen.AddComponent<BoardFrame>(MakeHandle(board));
}

} // namespace

void RegisterPlayScene(World& world) {
    auto looks = std::make_shared<const PlayLooks>(MakeLooks());
    world.RegisterScene("PlayScene", [looks](World& w, Scene& s) { BuildPlayScene(w, s, *looks); });
}

} // namespace wc
