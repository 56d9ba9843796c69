/*
 * Loads a picture in a routine. Setting an id merely raises a flag; the next Update replaces any
 * earlier load with a new one, which waits for the file, takes the decoded picture from the cache
 * and shows it.
 */
#include "services/friend_avatar.h"

#include "engine/world.h"
#include "services/avatar_texture_manager.h"
#include "services/varnok_controller.h"

#include <system_error>

namespace wc {

void FriendAvatar::Update(float /*deltaTime*/) {
    if (!needLoadAvatar) return;
    needLoadAvatar = false;
    // Without this an earlier wait could end later and put the former id's picture over the new
    // one.
    m_Loading.Stop();
    m_Loading = GetWorld().StartRoutine(Object(), LoadAvatar());
}

void FriendAvatar::SetFacebookID(std::string id) {
    m_FacebookID = std::move(id);
    needLoadAvatar = true;
}

void FriendAvatar::Show(const std::string& picture) {
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) sprite->m_Picture = picture;
}

engine::Routine FriendAvatar::LoadAvatar() {
    if (m_FacebookID == VarnokController::MY_AVATAR) Show(m_UnknowSprite);
    const VarnokController* controller = VarnokController::Instance();
    if (!controller) co_return;
    const std::filesystem::path path = controller->GetAvatarFilePathFromFacebookID(m_FacebookID);
    if (path.empty()) co_return; // an id that names no file: the object keeps what it shows
    // The wait has no time limit, and with the error code a failed check reads as "not there yet"
    // and does not throw.
    for (std::error_code error; !std::filesystem::exists(path, error);)
        co_await engine::EndOfFrame{};
    const std::optional<AvatarTexture> texture = AvatarTextureManager::LoadTexture(path);
    if (!texture || texture->width <= 0) co_return;
    Show(texture->picture);
    if (m_OnScreenImage) co_return;
    if (engine::SpriteRenderer* sprite = m_Sprite.Get()) sprite->m_NativeSize = true;
    // A picture 200 pixels wide gets scale 0.4 and its frame 2.5, and 0.4 times 2.5 leaves the
    // frame at 1.
    const float scale = PICTURE_PIXELS / float(texture->width);
    Object().SetLocalScale({scale, scale, scale});
    if (engine::GameObject* frame = Object().FindChild(FRAME)) {
        const float frameScale = FRAME_FACTOR / scale * FRAME_SCALE;
        frame->SetLocalScale({frameScale, frameScale, frameScale});
    }
}

} // namespace wc
