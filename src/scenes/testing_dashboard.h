#pragma once
// The play test's dashboard on the play screen: a small dark card at the top, over the display and under its popups,
// with a line of text for each of the play test's figures. Hidden until a play test shows it.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/world.h"

namespace wc {

class TestingDashboard;

// Builds the dashboard under the display's canvas and answers it, for the board.
engine::Handle<TestingDashboard> BuildTestingDashboard(engine::World& world, engine::GameObject& canvas);

} // namespace wc
