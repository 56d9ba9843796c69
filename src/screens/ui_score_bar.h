#pragma once
// The score bar under the moves box: a fill that grows with the score towards the level's three star thresholds, a
// star mark revealed at each threshold reached, and the number under it.
//
// The fill's width at score 0 and at each threshold is set by the scene (`m_StarRot`); between two thresholds the
// width is shared out in proportion to the score. The goal keeper hands in the thresholds when the level is set up
// and every new total after that. The fill and the number follow their targets a share of the way each frame and
// rest once there.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>

namespace wc {

class LayoutRect;
class UIScoreText;

class UIScoreBar : public engine::Component {
public:
    static constexpr float FOLLOW_RATE = 10;        // share of the distance a second
    static constexpr float STAR_POP_SECONDS = 0.5f; // a star mark scales up in this time
    static constexpr float STAR_EFFECT_DELAY = 0.5f;

    struct Scene {
        std::array<float, 4> m_StarRot{};
        engine::Handle<LayoutRect> m_MidImage;
        std::array<engine::Handle<engine::GameObject>, 3> m_StarList;
        std::array<engine::Handle<engine::GameObject>, 3> m_StarEffect;
        engine::Handle<UIScoreText> m_ScoreText;
    };
    explicit UIScoreBar(Scene scene) : engine::Component(engine::Tick::Update), m_Scene(std::move(scene)) {}

    void Start() override;
    void Update(float deltaTime) override;

    // The three thresholds of the level's stars.
    void SetStarScore(int s1, int s2, int s3);
    // A new total: the fill's target, the stars it reaches and the number.
    void SetScore(int score);

    // The fill width the bar is heading for, and the one it shows.
    float Target() const { return m_Target; }
    float Current() const { return m_Current; }
    // The highest star shown so far, -1 for none.
    int CurrentStar() const { return m_CurrentStart; }
    const std::array<int, 3>& StarScore() const { return m_StarScore; }

private:
    void UnlockStar(int i);
    engine::Routine ShowEffectLater(int i);

    Scene m_Scene;
    std::array<int, 3> m_StarScore{};
    int m_CurrentStart = -1;
    float m_Target = 0;
    float m_Current = 0;
};

} // namespace wc
