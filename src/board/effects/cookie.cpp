/*
 * Checks at compile time that the header gives a complete `Cookie` type.
 */
#include "board/effects/cookie.h"

namespace wc {

static_assert(sizeof(Cookie) > 0, "the cookie marker is a component of its own");

} // namespace wc
