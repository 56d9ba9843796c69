/*
 * Turns a picture path into a decoded picture by way of one map that holds failures as well as
 * successes. A miss reads the file under a size limit, decodes it and hands the pixels to the
 * current world, if there is one; the map keeps just the name and the size. The first touch of the
 * map while a world exists also books its clearing at that world's end.
 */
#include "services/avatar_texture_manager.h"

#include "engine/world.h"
#include "platform/image_codec.h"
#include "platform/small_file.h"

#include <span>
#include <spdlog/spdlog.h>

namespace wc {

namespace {
constexpr std::uintmax_t PICTURE_LIMIT = 8u << 20; // a profile picture is far smaller
constexpr const char* PICTURE_PREFIX = "avatar/";
bool g_EndsWithRun = false;
} // namespace

std::map<std::string, std::optional<AvatarTexture>, std::less<>>& AvatarTextureManager::Dict() {
    static std::map<std::string, std::optional<AvatarTexture>, std::less<>> m_AvatarDict;
    // The flag keeps this to one booking per world. It is lowered only after the clearing, because
    // the end action calls Dict() itself and could otherwise book again while the world ends.
    if (engine::World* world = engine::World::Current(); world && !g_EndsWithRun) {
        g_EndsWithRun = true;
        world->AtEnd([] {
            Dict().clear();
            g_EndsWithRun = false;
        });
    }
    return m_AvatarDict;
}

std::size_t AvatarTextureManager::Count() {
    return Dict().size();
}

std::optional<AvatarTexture> AvatarTextureManager::LoadTexture(const std::filesystem::path& path) {
    auto& dict = Dict();
    const std::string key = path.string();
    // A found entry may be an empty optional: that file failed before, and the answer is none
    // without another read.
    if (const auto it = dict.find(key); it != dict.end()) return it->second;
    std::optional<AvatarTexture> texture;
    const platform::SmallFile read = platform::ReadSmallFile(path, PICTURE_LIMIT);
    std::optional<engine::Image> image;
    if (const std::optional<std::string>& bytes = read.bytes)
        image = platform::DecodeImage(
            std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()));
    if (image && image->width > 0 && image->height > 0) {
        texture = AvatarTexture{PICTURE_PREFIX + path.filename().string(), image->width, image->height};
        if (engine::World* world = engine::World::Current()) world->SupplyPicture(texture->picture, std::move(*image));
    } else {
        spdlog::warn("the picture {} could not be read", path.filename().string());
    }
    dict.emplace(key, texture);
    return texture;
}

} // namespace wc
