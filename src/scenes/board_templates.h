#pragma once
// What a board stands on in every scene that has one (the play scene and the level editor's): the pictures of every
// piece kind, floor and fixture, and the board's templates made from them.
#include "board/board.h"
#include "board/cell_look.h"
#include "board/fixture_look.h"
#include "board/tile_look.h"
#include "engine/world.h"

namespace wc {

// The pictures of every piece kind, floor and fixture: shared by the scenes' objects for as long as the world runs.
struct PlayLooks {
    TileLook tile;
    CellLook cell;
    FixtureLook fixture;
};

PlayLooks MakeLooks();
// The board's templates: cells, pieces, borders, fixtures, the selection frame and the pooled effects of a level
// (the modes' own pooled templates are the play scene's to add).
Board::Templates BoardTemplates(const PlayLooks& looks);
// Loads the pictures a piece swaps in when it changes kind mid-level, before the first special appears.
void WarmPiecePictures(engine::World& world, const TileLook& look);

} // namespace wc
