#pragma once
// The praise after a good move: "Sweet", "Delicious", "Wonderful" or "Fantastic", by the move's score, popping up
// over the board with its cue. The object comes from pool "CheeringText"; the board shows it for two seconds and
// takes it back.
#include "engine/animator.h"
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <string>

namespace wc {

class CheeringText : public engine::Component {
public:
    static constexpr int PRAISE_COUNT = 4;

    // Template data: the four praise pictures, from the smallest praise to the greatest, and the picture that shows
    // the chosen one.
    std::array<std::string, PRAISE_COUNT> m_SpriteList;
    engine::Handle<engine::SpriteRenderer> m_TextImage;

    // Chooses the praise for a move worth `score` (up to 20, to 35, to 50, above), sounds its cue and pops it up
    // ("Action").
    void SetScore(int score);

    // The praise a score earns: 0 to 3.
    static int PraiseFor(int score);
    // The praise shown by the last `SetScore`, -1 before.
    int Shown() const { return m_Shown; }

private:
    int m_Shown = -1;
};

} // namespace wc
