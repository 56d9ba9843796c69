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
#include "scenes/board_templates.h"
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

    Board::Templates t = BoardTemplates(looks);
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
