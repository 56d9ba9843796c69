#pragma once
// The play screen's two bars: the score bar under the moves box (its fill, its three stars and the number) and the
// booster bar of four round buttons along the bottom, below the board.
#include "engine/handle.h"
#include "engine/world.h"

#include <array>
#include <memory>

namespace wc {

class UIBooster;
class UIIngame;
class UIScoreBar;

namespace hud {

// Where the booster bar's buttons stand: under a nine-row board's bottom edge (about y = -7.7) and inside the
// design's bottom (y = -9.6), which every window shape shows.
inline constexpr float BOOSTER_BAR_Y = -8.62f;
inline constexpr float BOOSTER_SIZE = 1.42f;

engine::Handle<UIScoreBar> BuildScoreBar(engine::World& world, engine::GameObject& canvas);
// The four buttons call the display through `hud`, which is filled once the display is made.
std::array<engine::Handle<UIBooster>, 4> BuildBoosterBar(engine::World& world, engine::GameObject& canvas,
                                                         const std::shared_ptr<engine::Handle<UIIngame>>& hud);

} // namespace hud
} // namespace wc
