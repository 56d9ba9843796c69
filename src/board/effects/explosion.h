#pragma once
// The burst of a piece that leaves the board, in the piece's colour; the long streak of a striped sweep; the big
// blast of two wrapped pieces swapped together. The object comes from pool "SingleExplosion"; whoever spawned it
// takes it back.
//
// The template gives it an animator with the states "Explosion1" (the burst), "Explosion2" (the big blast) and
// "explosionLong" (the streak), each ending in "Ended" with every picture hidden, and a skin per piece colour: the
// burst picture and the tint of the crumbs and of the streak. Every picture below the object is hidden together for
// the first frame of a play, so that no frame of the last play shows.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"

#include <array>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace wc {

class Explosion : public engine::Component {
public:
    static constexpr int SKIN_COUNT = 6; // one a piece colour

    // Template data: per piece colour the picture of the burst ("Burst" child) and the tint of the crumbs and the
    // streak (the children "Crumb…" and "Streak").
    std::array<std::string, SKIN_COUNT> m_SkinName;
    std::array<glm::vec4, SKIN_COUNT> m_SkinTint{};

    // A piece's burst in colour 0 to 5.
    void PlaySingleExplosion(int color);
    // The big blast of the wrapped-plus-wrapped combo.
    void PlayBigExplosion();
    // The streak of a row or column sweep in colour 0 to 5 (turned by its user for a column).
    void PlayLongExplosion(int color);

    // The skin shown: the colour of the last play that named one, -1 before.
    int Skin() const { return m_Skin; }

    void Awake() override;
    void OnEnable() override;

private:
    // Dresses the pictures in skin `color`; a colour outside 0 to 5 leaves them as they are.
    void SetSkin(int color);
    engine::Animator* TheAnimator() const;
    engine::Routine AvoidGlitching();

    std::vector<engine::Handle<engine::Drawable>> m_Renderer; // every picture of the effect
    int m_Skin = -1;
};

} // namespace wc
