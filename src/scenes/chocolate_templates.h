#pragma once
// What the chocolate looks like as it comes: the pooled pour of a chocolate piece or ball ("FxNutella"), which
// floods the cells under the pieces and throws a few drops, and the cell's state in which a floor just turned to
// chocolate settles in.
#include "engine/animator.h"
#include "engine/scene.h"

#include <map>
#include <string>

namespace wc {

// By pool name: "FxNutella".
std::map<std::string, engine::Template, std::less<>> ChocolateTemplates();
// A cell's state "chocolateAppear": its floor, just poured, spreads out from the middle and settles.
void AddChocolateFloorStates(engine::Animator& animator);

} // namespace wc
