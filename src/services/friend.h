#pragma once
// A friend on the social network as the controller keeps them: the social id (also the key of their cloud record
// and the name of their picture file), the name and picture address the graph gave, and their cloud record once it
// has been fetched (none until then, or when they have none).
#include "services/player_profile.h"

#include <optional>
#include <string>

namespace wc {

struct Friend {
    std::string id;
    std::string name;
    int level = -1; // set when the friend is read; the record's level is what counts
    std::string pic_url;
    std::optional<PlayerProfile> profile;
};

} // namespace wc
