/*
 * Parses the challenge's reward text, fills the panel's one cell from it, starts the challenge
 * level and keeps the map button's animation in step with its badge. The panel gathers the
 * finished flag from the store and the text from its callback, then hands both to the cell, which
 * splits the text itself. Playing goes the other way: the level choice is written into the shared
 * `Refrigerator` first, and the scene switch follows.
 */
#include "screens/ui_challenge.h"

#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "platform/settings_store.h"
#include "screens/map_controller.h"
#include "screens/scene_switch.h"
#include "screens/style_text.h"
#include "screens/ui_panel_result.h"

#include <charconv>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <utility>

namespace wc {

namespace {

constexpr int COIN_PICTURE = 0;

// The kinds a reward names, with the index of their picture; any other kind shows the coin.
constexpr std::pair<std::string_view, int> KIND_PICTURES[] = {
    {"COIN", 0}, {"BOOST1", 1}, {"BOOST2", 2}, {"BOOST3", 3}, {"BOOST4", 4}};

int PictureOf(std::string_view kind) {
    for (const auto& [name, index] : KIND_PICTURES)
        if (name == kind) return index;
    return COIN_PICTURE;
}

} // namespace

// --- the reward cell ---

UIChallengeItem::Shown UIChallengeItem::Read(std::string_view rewards) {
    // The first dash splits the text, so "COIN--5" leaves "-5" as its amount and is refused below.
    const auto dash = rewards.find('-');
    if (dash == std::string_view::npos) return {};
    const std::string_view amountText = rewards.substr(dash + 1);
    int amount = 0;
    // Digits only: no sign, no space, no second dash, nothing after the number.
    if (amountText.empty() || amountText.find_first_not_of("0123456789") != std::string_view::npos) return {};
    // With digits alone left, the failure still possible is a number too large for an int:
    // "99999999999" ends as picture 0 with no amount.
    const auto [end, error] = std::from_chars(amountText.data(), amountText.data() + amountText.size(), amount);
    if (error != std::errc() || end != amountText.data() + amountText.size()) return {};
    // "BOOST2-3" gives picture 2 and amount 3. "GEM-7" keeps its amount 7 under the coin picture.
    return {PictureOf(rewards.substr(0, dash)), amount};
}

void UIChallengeItem::Setup(std::string_view rewards, bool finish) {
    const Shown shown = Read(rewards);
    if (shown.amount < 0) spdlog::warn("challenge: the reward '{}' is no kind and amount: showing no amount", rewards);
    if (engine::SpriteRenderer* icon = m_Scene.m_Icon.Get()) {
        // The index stays within the list, since `PictureOf` returns 0 to 4 and the list holds
        // five pictures.
        icon->m_Picture = m_Scene.m_ListSprite[std::size_t(shown.picture)];
        icon->m_NativeSize = true;
    }
    // Earned wins over the amount. An unreadable amount leaves this empty, which also wipes any
    // text the cell showed before.
    std::string text;
    if (finish)
        text = EARNED_TEXT;
    else if (shown.amount >= 0)
        text = fmt::format("x{}", shown.amount);
    if (StyleText* quantity = m_Scene.m_TextQuanlity.Get()) quantity->SetText(std::move(text));
    if (engine::GameObject* tick = m_Scene.m_Tick.Get()) tick->SetActive(finish);
}

// --- the panel ---

void UIChallenge::Setup() {
    const bool finished = m_Scene.m_Store && m_Scene.m_Store->GetInt(UIPanelResult::CHALLENGE_DONE_KEY, 0) != 0;
    const std::string reward = m_Scene.m_ChallengeReward ? m_Scene.m_ChallengeReward() : std::string();
    if (UIChallengeItem* item = m_Scene.m_Item.Get()) item->Setup(reward, finished);
}

void UIChallenge::PlayChallenge() {
    // Nothing sets the flag back, so one component starts the level once in its lifetime.
    if (m_Leaving) return;
    m_Leaving = true;
    engine::World& world = GetWorld();
    Refrigerator& fridge = Refrigerator::Instance();
    if (const engine::Camera* camera = world.MainCamera()) fridge.previousCameraPos = camera->Object().Position();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
    // Level and event flag go into the shared object before the switch, so the play scene finds
    // them set when it reads them.
    fridge.SetLevelToPlay(CHALLENGE_LEVEL);
    fridge.SetIsEvent(false);
    SwitchScene(world, PLAY_SCENE, SwitchMode::OnTop);
    if (const GameManager* gm = GameManager::Instance())
        if (UIProgMap* map = gm->UIProgMapInstance()) map->IsLockBackButton(true);
}

// --- the map's button ---

void UIButtonChallenge::Start() {
    if (const engine::GameObject* panel = m_Panel.Get())
        if (auto* challenge = panel->GetComponent<UIChallenge>()) m_UIChallenge = engine::MakeHandle(*challenge);
}

void UIButtonChallenge::Update(float /*deltaTime*/) {
    const engine::GameObject* badge = m_ImageNoti.Get();
    const bool waiting = badge && badge->ActiveSelf();
    // Playing on a change alone keeps the state from being started again each frame. `OnEnable`
    // sets -1, which equals neither 0 nor 1, so the first update after enabling picks a state.
    if (int(waiting) == m_Shown) return;
    m_Shown = int(waiting);
    if (auto* animator = Object().GetComponent<engine::Animator>())
        animator->Play(waiting ? WAITING_STATE : IDLE_STATE);
}

} // namespace wc
