#pragma once
// The spider that drops in on its thread where jam is about to spread (the pooled "Spider"): it lands on the cell
// with a squash, looks about and climbs back up as the jam takes the cell. Drawn over the pieces, clipped to the
// board like them.
#include "engine/scene.h"

#include <map>
#include <string>

namespace wc {

// The jam's pooled helpers by pool name.
std::map<std::string, engine::Template, std::less<>> JamTemplates();

} // namespace wc
