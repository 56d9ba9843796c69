#pragma once
// The picture of one social id (or "myAvatar" for the player) on a picture object: on the object's on-screen image
// when it is one, else on its sprite renderer. It shows the picture as soon as the picture file exists, decoded once
// for the run by `AvatarTextureManager`. On a sprite renderer the picture stands 80 pixels wide whatever its
// resolution, and the object's child "Frame" keeps its own size round it. An id that names no picture file leaves
// the object showing what it showed; a waiting load ends with its object.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <string>

namespace wc {

class FriendAvatar : public engine::Component {
public:
    static constexpr float PICTURE_PIXELS = 80; // the width a picture is shown at on a sprite renderer
    static constexpr float FRAME_SCALE = 0.4f;  // the frame's scale at a picture's own 80 pixels, divided by 2.5
    static constexpr float FRAME_FACTOR = 2.5f;
    static constexpr const char* FRAME = "Frame";

    // `sprite` shows the picture; `onScreenImage` says whether it is an on-screen image (sized by its layout) rather
    // than a sprite in the world.
    FriendAvatar(engine::Handle<engine::SpriteRenderer> sprite, bool onScreenImage, std::string unknownSprite)
        : engine::Component(engine::Tick::Update), m_UnknowSprite(std::move(unknownSprite)),
          m_Sprite(std::move(sprite)), m_OnScreenImage(onScreenImage) {}

    void Update(float deltaTime) override;

    // Shows the picture of `id` from the next frame on.
    void SetFacebookID(std::string id);
    // Waits for the picture file, then shows it.
    engine::Routine LoadAvatar();

    std::string m_FacebookID;
    bool needLoadAvatar = false;
    std::string m_UnknowSprite; // the placeholder picture

private:
    void Show(const std::string& picture);

    engine::Handle<engine::SpriteRenderer> m_Sprite;
    bool m_OnScreenImage;
    engine::RoutineHandle m_Loading;
};

} // namespace wc
