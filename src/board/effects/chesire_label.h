#pragma once
// The little number badge over a Cheshire (the moves it has left) or a gift box (its hits), and the level number on
// the map's buttons. The digits are a `ScoreText` child drawn with glyph pictures. Over a piece the number is held
// at one place at the badge's lower right every frame, whatever the piece's animations do to the badge.
#include "board/effects/score_text.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec3.hpp>

namespace wc {

class ChesireLabel : public engine::Component {
public:
    static constexpr float TOWARDS_VIEWER = 0.1f;             // the digits stand this much in front of the badge
    static constexpr glm::vec3 FORCED_AT{0.3f, -0.3f, -0.1f}; // where a piece's number is held

    explicit ChesireLabel(engine::Handle<ScoreText> scoreText = {})
        : engine::Component(engine::Tick::LateUpdate), m_ScoreText(std::move(scoreText)) {}

    void Start() override;
    void LateUpdate(float deltaTime) override;

    // Shows `n`.
    void SetTurnLeft(int n);
    // Whether the number is held at its place every frame.
    void SetForceReposition(bool force) { m_ForceReposition = force; }

    int TurnLeft() const;
    bool ForcesReposition() const { return m_ForceReposition; }
    ScoreText* GetScoreText() const { return m_ScoreText.Get(); }

private:
    engine::Handle<ScoreText> m_ScoreText;
    bool m_ForceReposition = false;
};

} // namespace wc
