#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace wc::server {

// The side of the pictures the social network draws, which is the size the game asks for.
inline constexpr int kUserPictureSide = 256;

// A social user's own picture, as PNG bytes: a shaded disc in a colour that follows from the id, on a clear ground,
// so that every friend on the map is told apart at a glance and the same id always looks the same.
std::vector<std::uint8_t> DrawUserPicture(std::string_view userId);

} // namespace wc::server
