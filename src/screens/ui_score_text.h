#pragma once
// The score bar's number: it counts up (or down) to the score it is given, a share of the way each frame, showing
// whole numbers, and rests once it has arrived.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

namespace wc {

class UIScoreText : public engine::Component {
public:
    static constexpr float FOLLOW_RATE = 10; // share of the distance a second

    explicit UIScoreText(engine::Handle<engine::TextRenderer> text)
        : engine::Component(engine::Tick::Update), m_Text(std::move(text)) {}

    void Start() override;
    void Update(float deltaTime) override;

    // The score to count to.
    void SetScore(int score);
    // The value shown now, before rounding.
    float Shown() const { return m_CurrentDisplay; }

    float m_CurrentDisplay = 0;
    float m_Target = 0;

private:
    void Show();
    engine::Handle<engine::TextRenderer> m_Text;
};

} // namespace wc
