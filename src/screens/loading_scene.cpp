/*
 * Covers the change from one scene to the next. Start picks a tip and asks for the next scene's
 * textures; OnAppearAnimEnded unloads the old scene, begins the new one with its activation held
 * back, and releases the other texture set. Update lets the scene activate once the load, the
 * minimum time and both texture flags are met. coDoLater then waits for the activation, makes the
 * scene the active one and plays the disappearing state, after which OnDisAppearAnimEnded starts
 * the last unload.
 */
#include "screens/loading_scene.h"

#include "core/global_config.h"
#include "core/refrigerator.h"
#include "core/yielders.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/random.h"
#include "engine/world.h"
#include "screens/advert_requests.h"
#include "screens/style_text.h"
#include "screens/texture_manager.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace wc {

engine::Handle<UILoadingScene> UILoadingScene::m_sCurrent;

namespace {

// Used to fit a tip to its card: on a width of 8, a tip of 40 letters may be at most 8 / (0.56 x
// 40) = 0.357 high. A height that is already smaller stays.
constexpr float GLYPH_WIDTH = 0.56f; // a letter's width in line heights, about
constexpr const char* PLAY_SCENE = "PlayScene";
constexpr const char* MAIN_MAP = "ProgMap";
constexpr const char* EVENT_MAP = "ProgMapEvent1";

// Both maps share one texture set, so they take the same branch when textures are loaded or
// released.
bool IsMap(const std::string& scene) {
    return scene == MAIN_MAP || scene == EVENT_MAP;
}

} // namespace

void ShowLoadingFill(engine::GameObject& fill, float fraction, float width) {
    const float f = std::clamp(fraction, 0.f, 1.f);
    glm::vec3 at = fill.LocalPosition();
    // Scaling works about the fill's centre, so it is moved left by half of the missing width to
    // hold its left end still. At width 4 and fraction 0.25 the centre goes to -1.5 and the fill
    // covers -2 to -1.
    at.x = -width * (1 - f) / 2;
    fill.SetLocalPosition(at);
    const glm::vec3 scale = fill.LocalScale();
    fill.SetLocalScale({f, scale.y, scale.z});
}

void UILoadingScene::Awake() {
    m_sCurrent = HandleOf(this);
    GetWorld().AtEnd([] { m_sCurrent = {}; });
    // The scene being left is seen from where its camera stood when the switch began.
    if (engine::Camera* camera = GetWorld().MainCamera())
        camera->Object().SetPosition(Refrigerator::Instance().previousCameraPos);
}

void UILoadingScene::OnDestroy() {
    if (m_sCurrent.Get() == this) m_sCurrent = {};
}

// Start, OnAppearAnimEnded and coDoLater each ask again, so the stored next scene must not change
// while the overlay stands; otherwise textures, load and activation would be for different scenes.
std::string UILoadingScene::Target() const {
    const std::string& next = Refrigerator::Instance().NextScene();
    if (GetWorld().HasScene(next)) return next;
    spdlog::error("loading: no scene named '{}'; going to the main map", next);
    return MAIN_MAP;
}

void UILoadingScene::Start() {
    const auto& tips = GlobalConfig::sTipString;
    const int tip = GetWorld().DecorRandom().Range(0, int(tips.size())); // a tip never changes a game
    if (StyleText* text = m_TipText.Get()) {
        const std::string_view line = tips[std::size_t(tip)];
        text->SetText(std::string(line));
        // One line on the card: a long tip gets smaller letters.
        if (engine::TextRenderer* content = text->TextContent(); content && m_TipWidth > 0)
            content->m_Height = std::min(content->m_Height, m_TipWidth / (GLYPH_WIDTH * float(line.size())));
    }
    const engine::Handle<UILoadingScene> self = HandleOf(this);
    const auto loaded = [self] {
        if (UILoadingScene* s = self.Get()) s->OnLoadComplete();
    };
    SkeletonTextureManager* textures = SkeletonTextureManager::Instance();
    const std::string next = Target();
    // Only the incoming set is asked for here; the outgoing one is released later, in
    // OnAppearAnimEnded, since the old scene is still standing now.
    if (textures && next == PLAY_SCENE)
        textures->LoadIngameTexture(loaded);
    else if (textures && IsMap(next))
        textures->LoadProgMapTexture(loaded);
    else
        m_LoadResourceFinish = true; // a scene of neither set swaps no textures
    AdvertRequests::ShowAdBanner();
}

void UILoadingScene::OnAppearAnimEnded() {
    engine::World& world = GetWorld();
    const Refrigerator& fridge = Refrigerator::Instance();
    const std::string next = Target();
    world.StartRoutine(Object(), coUnloadScene(fridge.PreviousScene()));
    world.StartRoutine(Object(), LoadScene(next));
    const engine::Handle<UILoadingScene> self = HandleOf(this);
    const auto released = [self] {
        if (UILoadingScene* s = self.Get()) s->OnReleaseCompleted();
    };
    SkeletonTextureManager* textures = SkeletonTextureManager::Instance();
    if (textures && next == PLAY_SCENE)
        textures->ReleaseProgMapTexture(released);
    else if (textures && IsMap(next))
        textures->ReleaseIngameTexture(released);
    else
        m_ReleaseResourceFinish = true;
}

void UILoadingScene::OnDisAppearAnimEnded() {
    GetWorld().StartRoutine(Object(), coUnloadScene(SCENE));
}

void UILoadingScene::OnLoadComplete() {
    m_LoadResourceFinish = true;
}

void UILoadingScene::OnReleaseCompleted() {
    m_ReleaseResourceFinish = true;
}

void UILoadingScene::Update(float /*deltaTime*/) {
    const float elapsed = float(GetWorld().Time().time) - m_StartLoadTime;
    // `task` is null until LoadScene has run. The release flag is first set from
    // OnAppearAnimEnded, so nothing can activate before that, however early the textures are in.
    // `m_LoadDone` keeps coDoLater from being started twice.
    if (task && task->progress >= SCENE_LOADED && elapsed > MIN_LOAD_SECONDS && !m_LoadDone && m_LoadResourceFinish &&
        m_ReleaseResourceFinish) {
        m_LoadDone = true;
        task->allowSceneActivation = true;
        GetWorld().StartRoutine(Object(), coDoLater());
    }
    if (engine::GameObject* fill = m_ProgressFill.Get()) {
        const float load = task ? std::min(1.f, task->progress / SCENE_LOADED) : 0.f;
        const float time = task ? std::min(1.f, elapsed / MIN_LOAD_SECONDS) : 0.f;
        // The bar follows the slower of load and time: 0.5 loaded with 0.8 of the time gone shows
        // 0.5. Taking the larger of this and the last value keeps it from running backwards.
        m_Shown = std::max(m_Shown, m_LoadDone ? 1.f : std::min(load, time));
        ShowLoadingFill(*fill, m_Shown, m_FillWidth);
    }
}

engine::Routine UILoadingScene::LoadScene(std::string scene) {
    engine::World& world = GetWorld();
    // The minimum time counts from here, so the time the overlay took to appear is not part of it.
    m_StartLoadTime = float(world.Time().time);
    task = world.LoadSceneAsync(scene, engine::LoadMode::Additive);
    // Held back until Update sets it, so that the new scene does not start while textures are
    // still being swapped.
    task->allowSceneActivation = false;
    co_return;
}

// The name is taken by value because the routine waits before reading it, when the caller's string
// may be gone. A scene that is not loaded is passed over.
engine::Routine UILoadingScene::coUnloadScene(std::string sceneName) {
    co_await Yielders::EndOfFrame();
    engine::World& world = GetWorld();
    if (world.IsSceneLoaded(sceneName)) world.UnloadScene(sceneName);
    co_await Yielders::EndOfFrame();
}

engine::Routine UILoadingScene::coDoLater() {
    co_await Yielders::Get(SETTLE_SECONDS);
    engine::World& world = GetWorld();
    const std::string next = Target();
    // Activation may take further frames after it is allowed, and the scene may not be found at
    // first, so this looks again once a frame.
    for (;;) {
        const engine::Scene* scene = world.FindScene(next);
        if (scene && scene->IsActivated()) break;
        co_await Yielders::EndOfFrame();
    }
    world.SetActiveScene(next);
    // Textures that nothing holds any more went with their last holder; nothing is left to sweep.
    if (auto* animator = Object().GetComponent<engine::Animator>()) animator->Play(DISAPPEAR_STATE);
}

} // namespace wc
