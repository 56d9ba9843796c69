/*
 * Shows one level's place in the player's progress through animator states and opens its popup on
 * a tap. The first `Update` starts `Refresh`, which reads stars and current level, picks the state
 * and, for a newly opened level, plays the unlock, releases the map's lock and opens the popup by
 * itself. A data sync stops that routine and starts it over. Taps take another path: `Update`
 * notes where the pointer went down, `TapLandsHere` judges the release, and `OnClick` hands the
 * level to the map.
 */
#include "screens/map_level_button.h"

#include "board/effects/chesire_label.h"
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/input.h"
#include "engine/ui/control.h"
#include "engine/world.h"
#include "screens/map_controller.h"
#include "screens/map_progress.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <utility>

namespace wc {

namespace {

constexpr std::array<std::pair<std::string_view, const char*>, 5> SKINS = {{{"ORDER", "mode1"},
                                                                            {"ICE_CREAM", "mode2"},
                                                                            {"COOKIE", "mode3"},
                                                                            {"BOSS", "mode4"},
                                                                            {"CHICKEN_RUN", "modeUpdate"}}};

constexpr float AVATAR_OPEN_DELAY = 0.2f, AVATAR_OPEN_SECONDS = 3, AVATAR_CLOSE_SECONDS = 1;

} // namespace

// The match is exact, and a mode not in the table, a blank one included, gives nullptr, on which
// `Start` leaves the button's look alone.
const char* LevelButton::SkinFor(std::string_view mode) {
    for (const auto& [name, skin] : SKINS)
        if (name == mode) return skin;
    return nullptr;
}

void LevelButton::SetSkin(const std::string& name) {
    m_Skin = name;
    engine::GameObject* art = m_Scene.m_SkeletonAnimator.Get();
    if (auto* face = art ? art->GetComponent<engine::SpriteRenderer>() : nullptr)
        face->m_Picture = fmt::format("pictures/map_button_{}.png", name);
}

std::string LevelButton::State() const {
    const engine::Animator* animator = m_Scene.m_Animator.Get();
    return animator ? animator->CurrentState() : std::string();
}

void LevelButton::Start() {
    // The look of the level's mode; a level past the end of the list looks like an order level.
    if (const GameManager* gm = GameManager::Instance(); gm && !m_IsEvent) {
        const auto& modes = gm->strsGameMode();
        // Level n reads entry n - 1, so with 40 entries level 40 reads the last one and level 41
        // takes this branch, which also keeps the index within the list. Level numbers must start
        // at 1.
        if (m_LevelNumber > int(modes.size())) {
            SetSkin("mode1");
        } else if (const char* skin = SkinFor(modes[std::size_t(m_LevelNumber - 1)])) {
            SetSkin(skin);
        }
    }
    if (ChesireLabel* label = m_Scene.m_LevelText.Get()) label->SetTurnLeft(m_LevelNumber);
    const engine::Handle<LevelButton> self = HandleOf(this);
    EventManager::StartListening(
        "DataSyncComplete",
        [self] {
            if (LevelButton* b = self.Get()) b->OnDataSync();
        },
        Object());
    EventManager::StartListening(
        "FriendListUpdated",
        [self] {
            if (LevelButton* b = self.Get()) b->OnFriendListUpdated();
        },
        Object());
    OnFriendListUpdated(); // friends read before this map was built stand on it at once
}

void LevelButton::Update(float /*deltaTime*/) {
    if (!init) {
        init = true;
        m_Refreshing = GetWorld().StartRoutine(Object(), Refresh());
    }
    const engine::Input& input = GetWorld().GetInput();
    // Noted wherever the press lands, not just on this button, because `TapLandsHere` needs the
    // start point to tell a tap from a drag.
    if (input.PointerDown()) {
        m_Touching = true;
        m_TouchPos = input.PointerScreen();
    }
    if (input.PointerUp() && m_Interactable && TapLandsHere()) OnClick(false);
}

bool LevelButton::TapLandsHere() const {
    const GameManager* gm = GameManager::Instance();
    UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr;
    if (!map || !map->CanShowLevelPopup()) return false;
    engine::World& world = GetWorld();
    const engine::Input& input = world.GetInput();
    // Level buttons are hit by distance, not as controls, so without this test a tap on the event
    // button would also count for a level lying behind it.
    if (const engine::Control* over = engine::Input::TopControlAt(world, input.PointerScreen());
        over && over->Object().Name() == EVENT_BUTTON)
        return false;
    const engine::Camera* camera = world.MainCamera();
    if (!camera) return false;
    const glm::vec3 point = camera->ViewFor(world.ScreenSize()).ScreenToWorld(input.PointerScreen());
    const glm::vec3 at = Object().Position();
    // Two measures in different spaces: the release must be near the button in world units, depth
    // left out, and near the press on the screen, so a drag that scrolls the map opens nothing.
    return glm::distance(glm::vec2(point), glm::vec2(at)) < TAP_RADIUS &&
           glm::distance(input.PointerScreen(), m_TouchPos) < TAP_SLOP;
}

// Expects a level already reached, as both callers deal with locked ones first. At current level
// 8, button 8 gets "0Idle" and button 5 with two stars gets "2".
std::string LevelButton::SettledState(int stars, int current) const {
    return current == m_LevelNumber ? "0Idle" : std::to_string(stars);
}

void LevelButton::Play(const std::string& state) {
    if (engine::Animator* animator = m_Scene.m_Animator.Get()) animator->Play(state);
}

engine::Routine LevelButton::Refresh() {
    co_await engine::EndOfFrame{};
    const int n = m_LevelNumber;
    const int stars = MapLevelStars(m_IsEvent, n);
    const int current = MapCurrentLevel(m_IsEvent);
    // Set for locked levels too; `OnClick` turns their taps away.
    m_Interactable = true;
    if (current < n) {
        Play("lock");
    } else if (MapHasNewLevel(m_IsEvent)) {
        // Say level 7 was just won and 8 is new. Button 7 comes here and, with three stars, plays
        // "0-3"; button 8 takes the next branch and unlocks; button 5 goes straight to its star
        // count. The clamp keeps the name within "0-1" to "0-3", even for 0 stars.
        if (current == n + 1) {
            co_await engine::WaitSeconds{WON_STARS_DELAY};
            Play(fmt::format("0-{}", std::clamp(stars, 1, 3)));
        } else if (current == n) {
            Play("lock");
            co_await engine::WaitSeconds{UNLOCK_DELAY};
            Play("unlock");
            co_await engine::WaitSeconds{UNLOCK_SECONDS};
            // The lock must go before `OnClick`, since `OnLevelSelect` drops calls while the map
            // is locked and the popup would not open.
            if (const GameManager* gm = GameManager::Instance())
                if (UIProgMap* map = gm->UIProgMapInstance()) map->Lock(false);
            OnClick(true);
            Play(fmt::format("{}Idle", stars));
        } else {
            Play(std::to_string(stars));
        }
    } else {
        Play(SettledState(stars, current));
    }
    m_Refresh = true;
    co_await engine::EndOfFrame{};
}

// Makes the same choices as `Refresh` in a single call, without its waits, so a change to the
// states there belongs here too. With no animator it returns early and `m_Refresh` stays false.
void LevelButton::Refresh2() {
    Object().SetActive(true);
    m_Refresh = false;
    if (!m_Scene.m_Animator.Get()) return;
    const int n = m_LevelNumber;
    const int stars = MapLevelStars(m_IsEvent, n);
    const int current = MapCurrentLevel(m_IsEvent);
    m_Interactable = true;
    if (current < n) {
        Play("lock");
    } else if (MapHasNewLevel(m_IsEvent)) {
        if (current == n + 1) {
            Play(fmt::format("0-{}", std::clamp(stars, 1, 3)));
        } else if (current == n) {
            Play("lock");
            Play("unlock");
            if (const GameManager* gm = GameManager::Instance())
                if (UIProgMap* map = gm->UIProgMapInstance()) map->Lock(false);
            OnClick(true);
            Play(fmt::format("{}Idle", stars));
        } else {
            Play(std::to_string(stars));
        }
    } else {
        Play(SettledState(stars, current));
    }
    m_Refresh = true;
}

void LevelButton::OnClick(bool isAuto) {
    if (MapCurrentLevel(m_IsEvent) < m_LevelNumber) return; // a locked level does nothing
    if (const GameManager* gm = GameManager::Instance())
        if (UIProgMap* map = gm->UIProgMapInstance()) map->OnLevelSelect(m_LevelNumber, isAuto);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayButtonClick();
}

void LevelButton::OnDataSync() {
    Object().SetActive(true);
    m_Refresh = false;
    // Stopped first, because two refreshes running together would both drive the animator and
    // could each open the popup.
    m_Refreshing.Stop();
    m_Refreshing = GetWorld().StartRoutine(Object(), Refresh());
}

void LevelButton::OnFriendListUpdated() {
    engine::GameObject* picture = m_Scene.m_FriendAvatar.Get();
    if (!picture || !m_FriendsOnLevel) return;
    const std::vector<std::string> friends = m_FriendsOnLevel(m_LevelNumber);
    picture->SetActive(!friends.empty());
    // One picture stands for all friends on the level, so the first in the list is shown; the
    // emptiness test must come before `front`, which is undefined on an empty vector.
    if (!friends.empty() && m_ShowFriend) m_ShowFriend(friends.front());
}

engine::Routine LevelButton::coOnExpandAvatar() {
    engine::Animator* animator = m_Scene.m_Animator.Get();
    if (!animator) co_return;
    animator->SetEnabled(true);
    co_await engine::WaitSeconds{AVATAR_OPEN_DELAY};
    // The animator is fetched again after each wait because it may be gone by then, and the
    // earlier pointer would dangle. The whole run takes 0.2 + 3 + 1 = 4.2 seconds.
    if (engine::Animator* a = m_Scene.m_Animator.Get()) a->Play("avatarMenuSpreadOut");
    co_await engine::WaitSeconds{AVATAR_OPEN_SECONDS};
    if (engine::Animator* a = m_Scene.m_Animator.Get()) a->Play("avatarMenuSpreadOff");
    co_await engine::WaitSeconds{AVATAR_CLOSE_SECONDS};
    if (engine::Animator* a = m_Scene.m_Animator.Get()) a->SetEnabled(false);
}

} // namespace wc
