#pragma once
// The two camera components of the scene changes: `LoadingCamera` on the loading overlay's camera, which stands where
// the camera of the scene being left stood, and `IngameCamera` on the play scene's camera, which fits the background
// to windows taller than the design.
//
// Every camera shows the design's whole width, so a window taller than the design's 16 by 9 already shows more above
// and below: h / w times 5.4 units from the centre. Beyond 1.8, the play scene's background grows with the view, so
// that its own art, not its edges carried on, fills the top and the bottom.
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class LoadingCamera : public engine::Component {
public:
    void Start() override;
};

class IngameCamera : public engine::Component {
public:
    static constexpr float TALL_ASPECT = 1.8f;              // h / w beyond which the background grows
    static constexpr float DESIGN_ASPECT = 1920.f / 1080.f; // the design's h / w

    explicit IngameCamera(engine::Handle<engine::GameObject> background) : m_Background(std::move(background)) {}
    void Awake() override;

    // The growth of the view for a window of that size: (h / w) / (16 / 9) beyond 1.8, else 1.
    static float TallScale(glm::ivec2 screen);

    engine::Handle<engine::GameObject> m_Background;
};

} // namespace wc
