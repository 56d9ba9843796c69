/*
 * Moves the marker along a MapPath, loads the player's picture, and switches level buttons off
 * outside the camera's band. MoveToNextLevel only sets up a glide, which Update then carries on a
 * step per frame; MoveToPrize and coResetLevel step theirs in their own loops. All three share
 * `current`, `target` and `vec`, so only one glide can use them at a time.
 */
#include "screens/map_player_avatar.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/world.h"
#include "platform/image_codec.h"
#include "platform/small_file.h"
#include "screens/map_level_button.h"
#include "screens/map_path.h"

#include <algorithm>
#include <span>
#include <spdlog/spdlog.h>
#include <system_error>

namespace wc {

namespace {
constexpr std::uintmax_t PICTURE_LIMIT = 8u << 20; // a profile picture is far smaller
}

void PlayerAvatar::Start() {
    // The listener keeps a handle, not `this`, and checks it at each event, since the component
    // may be gone by then.
    const engine::Handle<PlayerAvatar> self = HandleOf(this);
    EventManager::StartListening(
        "MyAvatarLoaded",
        [self] {
            if (PlayerAvatar* a = self.Get()) a->OnMyAvatarLoaded();
        },
        Object());
    m_Loading = GetWorld().StartRoutine(Object(), RefreshAvatar());
}

// An empty path gives 0 without reaching std::clamp, whose upper bound would be -1, below its
// lower.
int PlayerAvatar::Held(int index) const {
    const MapPath* path = m_Spline.Get();
    const int count = path ? path->NodeCount() : 0;
    return count == 0 ? 0 : std::clamp(index, 0, count - 1);
}

void PlayerAvatar::PlaceAt(float parameter) {
    if (const MapPath* path = m_Spline.Get(); path && path->NodeCount() > 0) {
        const glm::vec3 at = path->Point(parameter);
        Object().SetPosition({at.x, at.y, Object().Position().z});
    }
}

void PlayerAvatar::SetLevel(int level) {
    m_CurrentLevel = Held(level);
    if (const MapPath* path = m_Spline.Get()) PlaceAt(path->Parameter(m_CurrentLevel));
}

// Level 5 with `move` stands on node 3 (level 4), waits, then glides to node 4; without it the
// marker goes straight to node 4.
engine::Routine PlayerAvatar::SetLevel(int level, bool move) {
    if (move) {
        SetLevel(level - 2);
        co_await engine::WaitSeconds{MOVE_DELAY};
        MoveToNextLevel();
    } else {
        SetLevel(level - 1);
    }
}

void PlayerAvatar::MoveToNextLevel() {
    const MapPath* path = m_Spline.Get();
    // Without a node to go to the marker stays where it stands.
    if (!path || !path->HasNode(m_CurrentLevel + 1)) return;
    m_IsMoving = true;
    start = path->Parameter(m_CurrentLevel);
    // The index advances as the glide begins, so m_CurrentLevel names the destination while the
    // marker is still on its way.
    m_CurrentLevel += 1;
    target = path->Parameter(m_CurrentLevel);
    current = start;
    vec = 0;
}

void PlayerAvatar::Update(float deltaTime) {
    if (m_IsMoving) {
        PlaceAt(current);
        current = SmoothDamp(current, target, vec, SMOOTH_SECONDS, deltaTime);
        // The smoothing only nears its target: close enough is there, and the glide ends.
        if (current >= target || target - current < ARRIVED) {
            current = target;
            PlaceAt(current);
            m_IsMoving = false;
        }
    }
    Cull();
}

// With the camera at y 10, buttons from -10 to 30 are in the band, both edges included. A button
// whose m_Refresh is still false is skipped wherever it stands, and Refresh2 is called only on an
// inactive one, so a button already showing is left alone.
void PlayerAvatar::Cull() {
    const MapPath* path = m_Spline.Get();
    const engine::Camera* camera = GetWorld().MainCamera();
    if (!path || !camera) return;
    const float cameraY = camera->Object().Position().y;
    for (const MapPath::Node& node : path->Nodes()) {
        LevelButton* button = node.level.Get();
        if (!button || !button->m_Refresh) continue;
        engine::GameObject& o = button->Object();
        const float y = o.Position().y;
        if (y < cameraY - CULL_BAND || y > cameraY + CULL_BAND) {
            if (o.ActiveSelf()) o.SetActive(false);
        } else if (!o.ActiveSelf()) {
            button->Refresh2();
        }
    }
}

engine::Routine PlayerAvatar::RefreshAvatar() {
    if (!m_IsLoggedIn || !m_IsLoggedIn()) co_return;
    const std::filesystem::path file = m_PictureFolder / MY_AVATAR_FILE;
    // Looks again each frame for as long as the file is absent. This form of exists returns false
    // on an error instead of throwing, so a failed lookup means another wait too.
    for (std::error_code error; !std::filesystem::exists(file, error);)
        co_await engine::EndOfFrame{};
    ShowPicture(file);
}

bool PlayerAvatar::ShowPicture(const std::filesystem::path& file) {
    const platform::SmallFile read = platform::ReadSmallFile(file, PICTURE_LIMIT);
    std::optional<platform::Image> image;
    if (const std::optional<std::string>& bytes = read.bytes)
        image = platform::DecodeImage(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (!image) {
        spdlog::warn("the player's picture {} could not be read; the marker keeps its own", file.string());
        return false;
    }
    // The picture is supplied under its name before the renderer is pointed at that name.
    GetWorld().SupplyPicture(PICTURE_NAME, platform::FitWithin(*image, AVATAR_PIXELS));
    if (engine::SpriteRenderer* avatar = m_Avatar.Get()) {
        avatar->m_Picture = PICTURE_NAME;
        avatar->m_NativeSize = true; // a picture of AVATAR_PIXELS stands a unit tall at half scale
        avatar->Object().SetLocalScale({AVATAR_SCALE, AVATAR_SCALE, 1});
    }
    return true;
}

void PlayerAvatar::OnMyAvatarLoaded() {
    // The earlier routine is stopped first, so that two never wait for the file side by side.
    m_Loading.Stop();
    m_Loading = GetWorld().StartRoutine(Object(), RefreshAvatar());
}

engine::Routine PlayerAvatar::MoveToPrize(int level, bool /*move*/) {
    SetLevel(level - 2);
    co_await engine::WaitSeconds{PRIZE_DELAY};
    const MapPath* path = m_Spline.Get();
    if (!path) co_return;
    target = path->Parameter(Held(level - 1));
    current = path->Parameter(m_CurrentLevel);
    vec = 0;
    while (current < target - PRIZE_SHORT) {
        PlaceAt(current);
        current = SmoothDamp(current, target, vec, SMOOTH_SECONDS, GetWorld().Time().deltaTime);
        co_await engine::NextFrame{};
    }
}

engine::Routine PlayerAvatar::coResetLevel() {
    const MapPath* path = m_Spline.Get();
    if (path) {
        current = path->Parameter(m_CurrentLevel);
        target = path->Parameter(0);
        vec = 0;
        // This glide runs downwards, so the test mirrors the one in Update. SetLevel(0) then
        // covers the last bit of the way and resets the index.
        while (target < current - ARRIVED) {
            PlaceAt(current);
            current = SmoothDamp(current, target, vec, SMOOTH_SECONDS, GetWorld().Time().deltaTime);
            co_await engine::NextFrame{};
        }
        SetLevel(0);
    }
    if (GameManager* gm = GameManager::Instance()) gm->SetCurrentLevelEvent(1);
}

} // namespace wc
