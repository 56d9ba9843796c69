#include "scenes/first_scene.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/local_notifications.h"
#include "core/sound_manager.h"
#include "core/yielders.h"
#include "engine/backdrop.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/ui/control.h"
#include "online/secret.h"
#include "scenes/advert_view.h"
#include "scenes/hud_parts.h"
#include "scenes/social_login_popup.h"
#include "screens/boot_screen.h"
#include "screens/map_controller.h"
#include "screens/texture_manager.h"
#include "screens/ui_social_login.h"
#include "services/admob_controller.h"
#include "services/online_link.h"
#include "services/push_sample.h"
#include "services/varnok_controller.h"
#include "services/video_ads_controller.h"

#include <array>
#include <string>

namespace wc {

namespace {

using namespace engine;

// The skeletal characters' pictures of the maps and of the board; the fourth of the map set is kept through every
// release, as the boot screen and the maps share it.
constexpr std::array PROG_MAP_TEXTURES{"background", "button_round", "star_gold",
                                       "star_empty", "booster_glow", "button_pink"};
constexpr std::array INGAME_TEXTURES{"mode_girl_body", "mode_girl_head", "queen_body",        "queen_head",
                                     "chicken",        "fairy",          "cheshire_cat_body", "cheshire_cat_head"};

constexpr int BOOT_ORDER = 500; // the boot screen lies over the map that loads underneath it
constexpr glm::vec4 SKY{0.99f, 0.80f, 0.87f, 1};
constexpr glm::vec2 TITLE_SIZE{8.55f, 5.89f}; // the title art at 95 per cent
constexpr float TITLE_Y = 3.9f, NAME_Y = TITLE_Y - 2.0f;
constexpr glm::vec2 PLAY_SIZE{4.8f, 1.8f}, LOGIN_SIZE{4.0f, 1.4f}, TRACK_SIZE{7.6f, 0.72f};
constexpr float PLAY_Y = -3.4f, LOGIN_Y = -5.5f, BAR_Y = -3.4f;

template <std::size_t N> std::vector<Material> Materials(const std::array<const char*, N>& paths) {
    std::vector<Material> list;
    list.reserve(N);
    for (const char* path : paths)
        list.push_back({TextureName(path), nullptr});
    return list;
}

void AddTextureManager(World& world, const platform::Content& content) {
    auto& textures = world.CreateObject("SkeletonTextureManager").AddComponent<SkeletonTextureManager>(content);
    textures.m_ProgMapMatList = Materials(PROG_MAP_TEXTURES);
    textures.m_ProgMapTexturePath.assign(PROG_MAP_TEXTURES.begin(), PROG_MAP_TEXTURES.end());
    textures.m_IngameMatList = Materials(INGAME_TEXTURES);
    textures.m_IngameTexturePath.assign(INGAME_TEXTURES.begin(), INGAME_TEXTURES.end());
}

// The map underneath stands once its controller has registered itself, as it does when it is made.
bool MapStands() {
    const GameManager* gm = GameManager::Instance();
    return gm && gm->UIProgMapInstance();
}

// Level popups are allowed on the map after `seconds`; the boot screen asks only once the map has registered.
void UnlockMap(float seconds) {
    const GameManager* gm = GameManager::Instance();
    if (UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr) map->UnlockAfterSeconds(seconds);
}

// The adverts with their view, and the push registration, each on an object of its own that lives for the run. The
// advert object also polls the link to the server once a frame.
void AddOnlineServices(World& world, platform::SettingsStore& store, OnlineLink& online) {
    GameObject& adverts = world.CreateObject("AdmobController");
    auto& admob = adverts.AddComponent<AdmobController>(store, online.Adverts(), online.Online());
    auto& video = adverts.AddComponent<VideoAdsController>(online.Adverts(), online.Online());
    const Handle<UIAdvertView> view = BuildAdvertView(world, adverts);
    admob.m_View = view;
    video.m_View = view;
    online.PollEveryFrame(world, adverts);

    PushSample::Links links;
    links.plugin = &online.Push();
    links.service = &online.PushService();
    links.session = online.Session();
    links.deviceId = [&store] { return DeviceUniqueIdentifier(store); };
    links.online = online.Online();
    world.CreateObject("PushSample").AddComponent<PushSample>(std::move(links));
}

// The cloud and social controller of the run, with the login popup it opens.
void AddCloudController(World& world, platform::SettingsStore& store, OnlineLink& online,
                        const std::filesystem::path& dataFolder) {
    GameObject& object = world.CreateObject("VarnokController");
    auto& cloud = object.AddComponent<VarnokController>(online.Backend(), online.Session(), store, dataFolder);
    const Handle<VarnokController> controller = MakeHandle(cloud);
    const Handle<UISocialLogin> login = BuildSocialLoginPopup(world, object); // kept across loads with it
    cloud.m_ShowLoginDialog = [login] {
        if (UISocialLogin* l = login.Get()) l->Open();
    };
    if (UISocialLogin* l = login.Get()) {
        l->m_Submit = [controller](const std::string& userName, const std::string& password) {
            if (VarnokController* c = controller.Get()) c->SubmitLogin(userName, online::Secret(password));
        };
        l->m_Cancel = [controller] {
            if (VarnokController* c = controller.Get()) c->CancelLogin();
        };
    }
}

void BuildBootScreen(World& world, platform::SettingsStore& store) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<Camera>();
    camera.m_Background = SKY;
    camera.m_CoverSideBars = false;

    GameObject& canvas = world.CreateObject("BootCanvas");
    canvas.AddComponent<Canvas>().m_SortingOrder = BOOT_ORDER;
    auto& boot = canvas.AddComponent<FirstScene>(store);
    const Handle<FirstScene> self = MakeHandle(boot);

    // The game's own background, carried on to any window shape; it also keeps taps from the map underneath.
    GameObject& back = world.CreateObject("BootBackground", &canvas);
    auto& sky = back.AddComponent<BackdropRenderer>();
    sky.m_Picture = hud::Picture("background");
    sky.m_Size = {2 * DESIGN_HALF_WIDTH, 2 * DESIGN_HALF_HEIGHT};
    back.AddComponent<Control>().m_Size = hud::SHADE_SIZE;

    hud::Sprite(world, canvas, "Title", "boot_title", {0, TITLE_Y, 0}, TITLE_SIZE, 1);
    hud::Text(world, canvas, "GameName", "Wobblecrest", {0, NAME_Y, 0}, 0.95f, 2, hud::WHITE, hud::DARK_BERRY);
    hud::Text(world, canvas, "Tagline", "Match the cakes, feed the guests", {0, NAME_Y - 1.25f, 0}, 0.46f, 2,
              hud::BERRY, {1, 1, 1, 0.9f});

    GameObject& play = hud::Button(world, canvas, "PlayButton", "button_play", {0, PLAY_Y, 0}, PLAY_SIZE, 3, [self] {
        if (FirstScene* s = self.Get()) s->OnPlay();
    });
    hud::Text(world, play, "PlayText", "Play", {0.55f, 0.12f, 0}, 0.8f, 4, hud::WHITE, {0.18f, 0.45f, 0.12f, 1});
    play.SetActive(false);
    boot.m_PlayButton = play.Self();

    GameObject& login =
        hud::Button(world, canvas, "FacebookButton", "button_pink", {0, LOGIN_Y, 0}, LOGIN_SIZE, 3, [self] {
            if (FirstScene* s = self.Get()) s->OnLoginFacebook();
        });
    hud::Text(world, login, "FacebookText", "Log in", {0, 0.08f, 0}, 0.5f, 4, hud::WHITE, hud::DARK_BERRY);
    login.SetActive(false);
    boot.m_FacebookButton = login.Self();

    GameObject& bar = world.CreateObject("LoadingBar", &canvas);
    bar.SetLocalPosition({0, BAR_Y, 0});
    hud::Sprite(world, bar, "Track", "loading_track", {0, 0, 0}, TRACK_SIZE, 3);
    GameObject& fill = hud::Sprite(world, bar, "Fill", "loading_fill", {0, 0, 0}, TRACK_SIZE, 4).Object();
    hud::Text(world, bar, "LoadingText", "Baking...", {0, 0.85f, 0}, 0.5f, 4, hud::WHITE, hud::BERRY);
    boot.m_LoadingBar = bar.Self();
    boot.m_LoadingFill = fill.Self();
    boot.m_FillWidth = TRACK_SIZE.x;

    // Up while a social login is under way.
    GameObject& panel = world.CreateObject("PanelLoading", &canvas);
    auto& dim = hud::Sprite(world, panel, "Dim", "shade", {0, 0, 0}, hud::SHADE_SIZE, 10);
    dim.m_Color = {0.25f, 0.06f, 0.18f, 0.6f};
    dim.Object().AddComponent<Control>().m_Size = hud::SHADE_SIZE;
    hud::Text(world, panel, "PanelLoadingText", "Connecting...", {0, 0, 0}, 0.7f, 11);
    panel.SetActive(false);
    boot.m_PanelLoading = panel.Self();

    boot.m_SyncOver = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return !cloud || cloud->m_Finish;
    };
    boot.m_SocialLoginOffered = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->IsSocialInitialised() && !cloud->IsFacebookLogined();
    };
    boot.m_LoginFacebook = [] {
        if (VarnokController* cloud = VarnokController::Instance()) cloud->LoginFacebook();
    };
    boot.m_MapRegistered = [] { return MapStands(); };
    boot.m_UnlockMap = [](float seconds) { UnlockMap(seconds); };
}

} // namespace

void RegisterFirstScene(World& world, platform::SettingsStore& store, const platform::Content& content,
                        platform::AudioDevice* audio, OnlineLink& online, const std::filesystem::path& dataFolder) {
    world.RegisterScene(FirstScene::SCENE, [&store, &content, audio, &online, dataFolder](World& w, Scene&) {
        GameObject& manager = w.CreateObject("GameManager");
        manager.AddComponent<GameManager>(store, content);
        manager.AddComponent<EventManager>(); // on the run-long object, so that listeners of every scene meet
        // The game's notices for later show as the push messages do: on the desktop, or in the log.
        manager.AddComponent<LocalNotifications>(store).UseSink([&online](const LocalNotifications::Notice& n) {
            online.Notifier().Show(
                {n.title, n.text, n.icon, {n.iconColour.r, n.iconColour.g, n.iconColour.b, n.iconColour.a}});
        });
        w.CreateObject("SoundManager").AddComponent<SoundManager>(audio, content);
        AddTextureManager(w, content);
        AddOnlineServices(w, store, online);
        AddCloudController(w, store, online, dataFolder);
        BuildBootScreen(w, store);
    });
}

} // namespace wc
