#pragma once
// What the board's short-lived effects look like and how they move: the templates of the pooled effects, the star
// of the star shower, the front of a candy bag and the sprite number. Every effect is small and quick, draws over
// the pieces only while it plays and ends hidden, in its animator's state "Ended" where it goes back to its pool by
// itself.
#include "engine/scene.h"
#include "engine/world.h"

#include <map>
#include <string>

namespace wc {

// By pool name: "ThunderCloud", "SingleExplosion", "FxIceBreak", "BoostFX", "BonusStar", "CheeringText"; and the
// star shower's star under `Board::STAR_SHOWER_TEMPLATE`.
std::map<std::string, engine::Template, std::less<>> EffectTemplates();

// Makes the candy bag's attachment `bag` (with its picture in child "Bag") a bag front in the skin of `colour`, with
// its burst.
void AddCandyBagFront(engine::World& world, engine::GameObject& bag, int colour);

// A number drawn with glyph pictures, of up to `slots` characters, `height` units high.
engine::Template ScoreTextTemplate(int slots = 4, float height = 0.4f);

} // namespace wc
