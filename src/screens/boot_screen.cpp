/*
 * Takes the player from the first frame to either the map or level 1. Start asks for the map
 * textures, and their completion either begins the map's load or, for a first-time player, sets
 * `canShowButton` directly. Update polls the load and the hooks each frame until ShowButton can
 * swap the loading bar for Play. SwitchScene then branches on the same stored flag that chose the
 * path at the start.
 */
#include "screens/boot_screen.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "platform/settings_store.h"
#include "screens/loading_scene.h"
#include "screens/scene_switch.h"
#include "screens/texture_manager.h"

#include <algorithm>

namespace wc {

engine::Handle<FirstScene> FirstScene::m_sCurrent;

namespace {
constexpr const char* PLAY_SCENE = "PlayScene";
} // namespace

void FirstScene::Awake() {
    m_sCurrent = HandleOf(this);
    // The static handle outlives the world, so it is emptied with it.
    GetWorld().AtEnd([] { m_sCurrent = {}; });
}

void FirstScene::OnDestroy() {
    // Cleared only while it still names this screen, so that a late destruction can't wipe out a
    // newer screen's entry.
    if (m_sCurrent.Get() == this) m_sCurrent = {};
}

void FirstScene::Start() {
    // Listeners end with this screen.
    m_ShowLoadingListener = EventManager::StartListening("ShowLoading", [this] { OnShowLoading(); }, Object());
    m_HideLoadingListener = EventManager::StartListening("HideLoading", [this] { OnHideLoading(); }, Object());
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->PlayOpenSound();
        sound->PlayMainMenuBG();
    }
    GetWorld().Time().targetFrameRate = TARGET_FRAME_RATE; // the window paces frames itself, vertical sync aside
    m_StartLoadTime = float(GetWorld().Time().time);
    // The textures may come in after this screen has gone, so the callback holds a handle and
    // looks the screen up again instead of keeping `this`.
    const engine::Handle<FirstScene> self = HandleOf(this);
    if (SkeletonTextureManager* textures = SkeletonTextureManager::Instance())
        textures->LoadProgMapTexture([self] {
            if (FirstScene* s = self.Get()) s->OnLoadProgmapTextureComplete();
        });
    else
        OnLoadProgmapTextureComplete(); // nothing to load
}

bool FirstScene::ReturningPlayer() const {
    // A store without the key reads 0, which means a first-time player.
    return m_Store->GetInt(KEY_FIRST_TIME, 0) != 0;
}

void FirstScene::OnLoadProgmapTextureComplete() {
    if (ReturningPlayer()) {
        m_LoadProgMapTextureDone = true;
        LoadScene();
    } else {
        canShowButton = true;
    }
}

void FirstScene::LoadScene() {
    task = GetWorld().LoadSceneAsync(MAIN_MAP, engine::LoadMode::Additive);
    task->allowSceneActivation = true; // the map runs underneath as soon as it is built
}

void FirstScene::Update(float /*deltaTime*/) {
    const float now = float(GetWorld().Time().time);
    // `canShowButton` is never taken back, so ShowButton runs on every later frame too. That
    // repeats the attempt until the map's controller stands and keeps the social button in step
    // with the login; ShowButton must therefore bear being repeated.
    if (canShowButton && m_SyncOver && m_SyncOver()) ShowButton();
    // A load that has finished reads 1: the map stands underneath.
    const float progress = task ? (task->isDone ? 1.f : task->progress) : 0.f;
    // `m_LoadDone` lets this pass once. A map at 0.95 after 1.5 seconds still waits for the time
    // to go beyond 2 seconds.
    if (task && progress >= MAP_LOADED && now - m_StartLoadTime > MIN_SHOW_SECONDS && !m_LoadDone &&
        m_LoadProgMapTextureDone) {
        m_LoadDone = true;
        canShowButton = true;
    }
    if (engine::GameObject* fill = m_LoadingFill.Get()) ShowLoadingFill(*fill, Readiness(), m_FillWidth);
}

float FirstScene::Readiness() const {
    if (!ReturningPlayer()) return canShowButton ? 1.f : 0.5f;
    const float elapsed = float(GetWorld().Time().time) - m_StartLoadTime;
    const float map = task ? (task->isDone ? 1.f : task->progress / MAP_LOADED) : 0.f;
    // The slower of the two sets the bar: progress 0.45 gives 0.45 / 0.9 = 0.5, and 1.5 seconds
    // give 0.75, so the bar shows 0.5. The clamp is needed because both shares run past 1.
    return std::clamp(std::min(map, elapsed / MIN_SHOW_SECONDS), 0.f, 1.f);
}

void FirstScene::ShowButton() {
    // A returning player's Play hands the screen to the map's controller, which must stand by then.
    if (ReturningPlayer() && !(m_MapRegistered && m_MapRegistered())) return;
    if (engine::GameObject* play = m_PlayButton.Get()) play->SetActive(true);
    if (engine::GameObject* social = m_FacebookButton.Get())
        social->SetActive(m_SocialLoginOffered && m_SocialLoginOffered());
    if (engine::GameObject* bar = m_LoadingBar.Get()) bar->SetActive(false);
}

bool FirstScene::Ready() const {
    const engine::GameObject* play = m_PlayButton.Get();
    return m_Leaving || (play && play->ActiveSelf());
}

void FirstScene::OnPlay() {
    // SwitchScene has the same guard, but this one also keeps a repeated tap from sounding the
    // cue.
    if (m_Leaving) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    SwitchScene();
}

void FirstScene::OnLoginFacebook() {
    if (m_Leaving) return;
    if (m_LoginFacebook) m_LoginFacebook();
}

void FirstScene::OnShowLoading() {
    if (engine::GameObject* panel = m_PanelLoading.Get()) panel->SetActive(true);
}
void FirstScene::OnHideLoading() {
    if (engine::GameObject* panel = m_PanelLoading.Get()) panel->SetActive(false);
}

void FirstScene::SwitchScene() {
    if (m_Leaving) return;
    // Set before anything else, because the screen still stands until the frame's end or longer
    // and could be tapped again.
    m_Leaving = true;
    engine::World& world = GetWorld();
    if (ReturningPlayer()) {
        world.UnloadScene(SCENE); // the map underneath stays; this screen goes at the frame's end
        if (m_UnlockMap) m_UnlockMap(UNLOCK_MAP_SECONDS);
        return;
    }
    GameManager* gm = GameManager::Instance();
    // From here on ReturningPlayer answers true, so the branch above must be chosen before this
    // write.
    m_Store->SetInt(KEY_FIRST_TIME, 1);
    if (gm) gm->enterProgMap = true;
    Refrigerator& fridge = Refrigerator::Instance();
    // The loading overlay places its camera here in its Awake, so the position has to be stored
    // before the switch, as do the level and the event flag.
    if (const engine::Camera* camera = world.MainCamera()) fridge.previousCameraPos = camera->Object().Position();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    fridge.SetLevelToPlay(1);
    fridge.SetIsEvent(false);
    wc::SwitchScene(world, PLAY_SCENE, SwitchMode::OnTop);
}

} // namespace wc
