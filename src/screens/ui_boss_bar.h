#pragma once
// A tug bar of two coloured halves, green on the left and red on the right, meeting at the red share of the bar.
// The share eases towards its target and trembles a little around it, a random step each frame within a bound.
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class LayoutRect;

class UIBossBar : public engine::Component {
public:
    static constexpr float WIDTH = 9.84f; // the whole bar, in local units
    static constexpr float HEIGHT = 1.0f;
    static constexpr float FOLLOW_RATE = 5;

    UIBossBar(engine::Handle<LayoutRect> green, engine::Handle<LayoutRect> red)
        : engine::Component(engine::Tick::Update), m_Green(std::move(green)), m_Red(std::move(red)) {}

    void Start() override;
    void Update(float deltaTime) override;

    // The target share of the red half: red / (green + red); nothing when both are 0.
    void SetScore(int green, int red);
    float Current() const { return m_Current; }
    float Target() const { return m_Target; }
    float Offset() const { return m_Offset; }

    float m_Delta = 0.002f; // the tremble's step
    float m_Bound = 0.02f;  // and its limit either way

private:
    void Draw(float share);

    engine::Handle<LayoutRect> m_Green, m_Red;
    float m_Current = 0.5f, m_Target = 0.5f, m_Offset = 0;
};

} // namespace wc
