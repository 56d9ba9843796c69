#pragma once
// Keeps the map's drawing to what the camera can see: each world's scenery ("Background": its ground, sweets and
// trail) is switched on only while the world is within a screen of the camera, so scrolling through 42 worlds
// draws two or three of them at a time. The level buttons are the marker's to cull.
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class MapSceneryCull : public engine::Component {
public:
    static constexpr float MARGIN = 4; // world units beyond the screen's edge still drawn

    explicit MapSceneryCull(engine::Handle<engine::GameObject> worlds)
        : engine::Component(engine::Tick::LateUpdate), m_Worlds(std::move(worlds)) {}

    void LateUpdate(float deltaTime) override;
    // Switches each world's scenery on or off for the camera as it stands.
    void Cull();

private:
    engine::Handle<engine::GameObject> m_Worlds;
};

} // namespace wc
