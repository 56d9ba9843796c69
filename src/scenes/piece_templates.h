#pragma once
// The templates a piece makes for its kinds: the attachments with their pictures and animations (jelly fountain,
// spider, cream cake, candy bag, trapped fairy, chicken, gift box, butterfly), the counter label and the butterfly's
// burst. They are drawn clipped to the board like the pieces, and the label over them.
#include "board/tile_look.h"

namespace wc {

// Fills the attachment templates, the counter label and the burst of a piece's look.
void AddPieceTemplates(TileLook& look);

} // namespace wc
