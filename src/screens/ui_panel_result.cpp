/*
 * Settles a finished level once and then lets the player leave. SetResult takes the first result
 * and runs Record, inside the game manager's joint save when there is one. Record stores the best
 * values, reads the frontier, pays and opens the next level when the win was on that frontier,
 * fills the panel and starts the star and advert routines. The Refrigerator carries the level, the
 * event flag and the outcome between scenes. Next, Home and Replay share one latch, so only the
 * first tap switches scene.
 */
#include "screens/ui_panel_result.h"

#include "board/board.h"
#include "core/analytics.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "platform/settings_store.h"
#include "screens/advert_requests.h"
#include "screens/scene_switch.h"
#include "screens/style_text.h"
#include "screens/ui_popup.h"

#include <algorithm>
#include <charconv>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr const char* PLAY_SCENE = "PlayScene";
constexpr const char* MAIN_MAP = "ProgMap";
constexpr const char* EVENT_MAP = "ProgMapEvent1";
constexpr int CHALLENGE_LEVEL = 0;
constexpr int BOOSTER_KINDS = 4;

void Click() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

const char* MapOf(bool isEvent) {
    return isEvent ? EVENT_MAP : MAIN_MAP;
}

} // namespace

// Shared by all result panels and not owned. While it is null, a won challenge pays nothing.
platform::SettingsStore* UIPanelResult::m_Settings = nullptr;

void UIPanelResult::UseSettings(engine::World& world, platform::SettingsStore& store) {
    m_Settings = &store;
    // Clearing the pointer at the world's end keeps it from outliving the store and reaching a
    // later world.
    world.AtEnd([] { m_Settings = nullptr; });
}

// Coins for winning the frontier level: level 20 gives 3, level 15 gives 2 and level 7 gives 1.
// Tens are tested first because they are multiples of five as well.
int UIPanelResult::FrontierReward(int level) {
    if (level % 10 == 0) return 3;
    if (level % 5 != 0) return 1;
    return 2;
}

// Reads a kind, a dash and an amount: "COIN-50" gives booster 0 with amount 50, and "BOOST2-3"
// gives booster 2 with amount 3. Booster 0 stands for coins, so the payer can tell the two apart
// by that field.
std::optional<UIPanelResult::ChallengeReward> UIPanelResult::ParseChallengeReward(std::string_view text) {
    const auto dash = text.find('-');
    if (dash == std::string_view::npos) return std::nullopt;
    const std::string_view kind = text.substr(0, dash), amount = text.substr(dash + 1);
    ChallengeReward reward;
    if (kind == "COIN") {
        reward.booster = 0;
    } else if (kind.size() == 6 && kind.starts_with("BOOST") && kind[5] >= '1' && kind[5] < '1' + BOOSTER_KINDS) {
        // The condition above admits only '1' to '4', so the subtraction yields an id from 1 to 4.
        reward.booster = kind[5] - '0';
    } else {
        return std::nullopt;
    }
    // Digits only: no sign, no space, no second dash, nothing after the number.
    if (amount.empty() || amount.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
    // A string of digits can still be too large for the amount; from_chars then reports an error
    // and the whole reward is refused.
    const auto [end, error] = std::from_chars(amount.data(), amount.data() + amount.size(), reward.amount);
    if (error != std::errc() || end != amount.data() + amount.size()) return std::nullopt;
    return reward;
}

// Pays at most once while the done flag stays set in the store.
void UIPanelResult::PayChallengeReward(GameManager& gm, platform::SettingsStore& store, std::string_view text) {
    if (store.GetInt(CHALLENGE_DONE_KEY, 0) != 0) return;
    if (const auto reward = ParseChallengeReward(text)) {
        // A huge reward fills the wallet or the stock up and no further.
        if (reward->booster == 0)
            gm.AddCoin(reward->amount);
        else
            gm.AddBoost(reward->booster, reward->amount);
    } else {
        spdlog::warn("the challenge's reward '{}' is not a reward: nothing is paid", text);
    }
    // Set even when the text could not be read, so a later win neither pays nor warns again until
    // the flag is cleared.
    store.SetInt(CHALLENGE_DONE_KEY, 1);
}

void UIPanelResult::OnEnable() {
    // The panel may be switched on directly rather than through its popup; the check avoids
    // showing a popup that is already open.
    if (UIPopup* popup = Object().GetComponent<UIPopup>(); popup && !popup->IsOpen()) popup->Show();
}

void UIPanelResult::SetResult(int mode, bool win, int score, int star) {
    // A repeated call would pay, count and log the same level again, so everything after the first
    // is dropped.
    if (m_HasResult) return;
    m_HasResult = true;
    // Everything the end of a level stores lands in one go: a crash part-way never leaves the coins paid and the
    // level still to pass, to be paid again when it is won again.
    if (GameManager* gm = GameManager::Instance())
        gm->SaveTogether([&] { Record(mode, win, score, star); });
    else
        Record(mode, win, score, star);
}

// The order matters: records come first, because the best score shown later is read back from
// them, and the frontier is read before it is moved on.
void UIPanelResult::Record(int mode, bool win, int score, int star) {
    GameManager* gm = GameManager::Instance();
    MissionManager* goals = GameManager::CurrentMissionMgr();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    Refrigerator& fridge = Refrigerator::Instance();
    // The board knows which level was really played; the level asked for is used only when there
    // is no board.
    const int level = board ? board->CurrentLevel() : fridge.LevelToPlay();
    const bool isEvent = fridge.IsEvent();
    // Level 0 is the challenge only outside the event.
    const bool isChallenge = level == CHALLENGE_LEVEL && !isEvent;
    // The mission manager's own figures win over the arguments, which serve when there is no
    // manager.
    const int savedScore = goals ? goals->GetScore() : score;
    const int savedStars = goals ? goals->GetStar() : star;
    // The board that stood in for a level it could not read is won at once by its empty goal: that is no result.
    const bool counts = !(goals && goals->IsStandIn());
    if (!counts)
        spdlog::warn("{} was played on the board that stands in for a missing or broken level: no result is stored, "
                     "nothing is paid and no level opens",
                     isChallenge ? std::string("the challenge") : fmt::format("level {}", level));

    // A won level's records, best values kept, and the frontier the level is measured against.
    int frontier = 0;
    if (gm && counts) {
        if (!isEvent) {
            if (win) {
                gm->SetLevelResult(level, savedStars);
                gm->SetLevelScore(level, savedScore);
            }
            // Read after a loss too, though only a win uses it. It stays 0 when the result does
            // not count.
            frontier = gm->GetCurrentLevel();
        } else {
            if (win) {
                gm->SetLevelResultEvent(level, savedStars);
                gm->SetLevelScoreEvent(level, savedScore);
            }
            frontier = fridge.SaveLevelEvent();
        }
    }
    fridge.SetIsLastLevelWin(win);
    if (gm) ++gm->endGameCount;
    if (StyleText* name = m_Scene.m_LevelText.Get())
        name->SetText(isChallenge ? "Challenge" : fmt::format("Level {}", level));
    // Hidden by default, so only the branch that pays coins below shows it.
    if (engine::GameObject* reward = m_Scene.m_Reward.Get()) reward->SetActive(false);

    const Analytics::Parameters parameters = {{"level", std::to_string(level)}};
    if (win) {
        if (engine::GameObject* face = m_Scene.m_WinObject.Get()) face->SetActive(true);
        if (engine::GameObject* face = m_Scene.m_LoseObject.Get()) face->SetActive(false);
        Analytics::LogEvent("level_completed", parameters);
        // The challenge opens nothing and pays no level reward, whatever the frontier reads; nor does the last level
        // there is a file for, so that no player reaches a level that has none.
        const auto file = [isEvent](int n) { return fmt::format("{}{}", isEvent ? "ev_" : "", n); };
        // If files "40" and "41" are looked up and only "40" exists, level 40 is the last. Event
        // levels use the "ev_" names instead.
        const bool lastShipped = gm && gm->HasMap(file(level)) && !gm->HasMap(file(level + 1));
        if (gm && counts && !isChallenge && level == frontier && lastShipped)
            spdlog::info("level {} is the last there is: it opens no level", level);
        // Only a win on the frontier pays and opens. With the frontier at 10, winning level 10
        // pays 3 coins and moves it to 11; winning level 4 again changes neither.
        if (gm && counts && !isChallenge && level == frontier && !lastShipped) {
            if (!isEvent) {
                const int coins = FrontierReward(level);
                if (engine::TextRenderer* text = m_Scene.m_RewardText.Get()) text->m_Text = fmt::format("+{}", coins);
                if (engine::GameObject* reward = m_Scene.m_Reward.Get()) reward->SetActive(true);
                gm->AddCoin(coins);
                gm->SetCurrentLevel(level + 1);
            } else {
                // The event has its own frontier and pays no coins for moving it.
                gm->SetCurrentLevelEvent(level + 1);
            }
            fridge.SetHaveNewLevel(true);
        }
        ShowModePicture(m_Scene.m_LoseSprite, mode);
        engine::TextRenderer* scoreText = m_Scene.m_ScoreText.Get();
        engine::TextRenderer* bestText = m_Scene.m_BestScoreText.Get();
        if (!isChallenge) {
            // Read after the score was stored above, so a new record is already included. Without
            // a game manager this run's score is the only one known.
            const int best = !gm ? savedScore : isEvent ? gm->GetLevelScoreEvent(level) : gm->GetLevelScore(level);
            if (scoreText) scoreText->m_Text = fmt::format("Your score: {}", savedScore);
            if (bestText) bestText->m_Text = fmt::format("Your best score: {}", best);
            if (engine::GameObject* bar = m_Scene.m_StarBar.Get()) bar->SetActive(true);
            GetWorld().StartRoutine(Object(), coStarEffect(star));
        } else {
            if (scoreText) scoreText->m_Text.clear();
            if (bestText) bestText->m_Text = "Win challenge!";
            if (engine::GameObject* bar = m_Scene.m_StarBar.Get()) bar->SetActive(false);
            if (gm && m_Settings && counts)
                PayChallengeReward(*gm, *m_Settings, m_Scene.m_ChallengeReward ? m_Scene.m_ChallengeReward() : "");
        }
    } else {
        Analytics::LogEvent("level_failed", parameters);
        if (isEvent) {
            // A lost event level cannot be played again in place: its Replay goes home to the event map.
            engine::GameObject* o = Object().FindInSubtree(REPLAY_CAPTION_PATH[0]);
            // The first name is searched for in the whole subtree, the rest as direct children one
            // step at a time. A missing step ends the walk with null and the caption stays as it
            // was.
            for (std::size_t i = 1; o && i < std::size(REPLAY_CAPTION_PATH); ++i)
                o = o->FindChild(REPLAY_CAPTION_PATH[i]);
            if (StyleText* caption = o ? o->GetComponent<StyleText>() : nullptr) caption->SetText("Home");
        }
        if (engine::GameObject* face = m_Scene.m_WinObject.Get()) face->SetActive(false);
        if (engine::GameObject* face = m_Scene.m_LoseObject.Get()) face->SetActive(true);
        ShowModePicture(m_Scene.m_WinSprite, mode);
    }
    // Friends' scores need the social layer, which the game does not have: the panel shows none.
    GetWorld().StartRoutine(Object(), coAskForAdvert());
}

void UIPanelResult::ShowModePicture(const std::array<std::string, MODE_COUNT>& pictures, int mode) {
    engine::SpriteRenderer* image = m_Scene.m_ModeImage.Get();
    if (!image) return;
    // A mode out of range clears the picture instead of reading past the array.
    const bool known = mode >= 0 && mode < MODE_COUNT;
    image->m_Picture = known ? pictures[std::size_t(mode)] : std::string();
    image->m_NativeSize = true;
}

// Grows the earned stars one after another. With 2 stars the third stays at zero scale.
engine::Routine UIPanelResult::coStarEffect(int stars) {
    // Shrunk before the first wait, so the stars are not seen at full size and then vanish.
    for (const auto& star : m_Scene.m_Stars)
        if (engine::GameObject* o = star.Get()) o->SetLocalScale({0, 0, 1});
    co_await engine::NextFrame{}; // the panel's own objects switch on after it
    for (int i = 0; i < std::min(stars, STAR_COUNT); ++i) {
        engine::GameObject* star = m_Scene.m_Stars[std::size_t(i)].Get();
        // A star the scene did not set is skipped together with its wait and its sounds.
        if (!star) continue;
        GetWorld().GetTweens().Scale(*star, {STAR_SCALE, STAR_SCALE, 1}, STAR_GROW_SECONDS, engine::Ease::OutBounce);
        co_await engine::WaitSeconds{STAR_GROW_SECONDS};
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayStarEffect();
            sound->PlayStarUp();
        }
    }
}

engine::Routine UIPanelResult::coAskForAdvert() {
    // Holds the advert back so that the result is on screen first.
    co_await engine::WaitSeconds{ADVERT_DELAY};
    AdvertRequests::ShowInterstitial(false);
}

// True for the first caller only. Each button must ask before it does anything else, since the
// latch is never released here.
bool UIPanelResult::TakeLeave() {
    // The scene is left on the first tap; the panel may still stand while the overlay comes up.
    if (m_HasLeft) return false;
    m_HasLeft = true;
    return true;
}

void UIPanelResult::LeaveToMap() {
    Click();
    SwitchScene(GetWorld(), MapOf(Refrigerator::Instance().IsEvent()), SwitchMode::OnlyScene);
}

void UIPanelResult::OnNext() {
    if (!TakeLeave()) return;
    LeaveToMap();
}

void UIPanelResult::OnHome() {
    if (!TakeLeave()) return;
    LeaveToMap();
}

void UIPanelResult::OnReplay() {
    if (!TakeLeave()) return;
    Refrigerator& fridge = Refrigerator::Instance();
    // An event level is not restarted from here: the tap leads to the map, as Next and Home do.
    if (fridge.IsEvent()) {
        LeaveToMap();
        return;
    }
    engine::World& world = GetWorld();
    // Kept before the play scene comes up on top and before the main camera can change.
    if (const engine::Camera* camera = world.MainCamera()) fridge.previousCameraPos = camera->Object().Position();
    Click();
    const GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    // Sets the challenge explicitly; for other levels the level already held in the Refrigerator
    // is played again.
    if (board && board->CurrentLevel() == CHALLENGE_LEVEL) fridge.SetLevelToPlay(CHALLENGE_LEVEL);
    fridge.SetIsEvent(false);
    SwitchScene(world, PLAY_SCENE, SwitchMode::OnTop);
}

} // namespace wc
