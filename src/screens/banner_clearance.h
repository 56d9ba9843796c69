#pragma once
// Keeps a control of the play screen's foot clear of the advert banner: while the banner shows, the object rises by
// the banner's height, and it settles back once the banner has gone. Whether the banner shows is read each frame
// through the hook the scene wires in.
#include "engine/object.h"

#include <functional>

namespace wc {

class BannerClearance : public engine::Component {
public:
    static constexpr float RISE_RATE = 12; // a share of the way a second: about a fifth of a second to rise

    BannerClearance(std::function<bool()> bannerShown, float lift)
        : engine::Component(engine::Tick::LateUpdate), m_BannerShown(std::move(bannerShown)), m_Lift(lift) {}

    void Awake() override;
    void LateUpdate(float deltaTime) override;

    // How far the object stands above its own place now.
    float Raised() const { return m_Raised; }

private:
    std::function<bool()> m_BannerShown;
    float m_Lift;
    float m_BaseY = 0;
    float m_Raised = 0;
};

} // namespace wc
