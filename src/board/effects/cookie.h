#pragma once
// Marks the pooled "Cookie" object: the cookie that the cookie mode flies from a broken cookie floor to its dish. It
// holds nothing; its flight is the object's `Flyer`.
#include "engine/object.h"

namespace wc {

class Cookie : public engine::Component {};

} // namespace wc
