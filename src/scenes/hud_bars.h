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

// Where the booster bar's buttons stand: on the background's chocolate, under its frosting, and inside the design's
// bottom (y = -9.6), which every window shape shows.
inline constexpr float BOOSTER_BAR_Y = -8.62f;
inline constexpr float BOOSTER_SIZE = 1.42f;

// The room the display leaves the board, in the display's units (the design's, whatever the window): from just under
// the score bar's number down to the top of the frosting that the booster bar stands on, the design's whole width.
inline constexpr float BOARD_ROOM_TOP = 3.9f;
inline constexpr float BOARD_ROOM_BOTTOM = -6.9f;
inline constexpr float BOARD_ROOM_HALF_WIDTH = 5.4f;

engine::Handle<UIScoreBar> BuildScoreBar(engine::World& world, engine::GameObject& canvas);
// The four buttons call the display through `hud`, which is filled once the display is made.
std::array<engine::Handle<UIBooster>, 4> BuildBoosterBar(engine::World& world, engine::GameObject& canvas,
                                                         const std::shared_ptr<engine::Handle<UIIngame>>& hud);

} // namespace hud
} // namespace wc
