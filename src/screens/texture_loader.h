#pragma once
// A picture component that shows one decoded picture by path, on a sprite in the world or on an image of the
// interface. Every loader of the same path shares one decoded texture through a class-wide cache with a reference
// count: an entry lives exactly as long as some loader holds it.
//
// A loader holds at most one reference, on the path of the picture it shows (which may differ from `m_Path` once
// that has been changed). `Refresh` takes the reference on the new path before it gives back the old one, and a path
// that has no picture leaves the old picture and its reference in place; destroying the loader gives back the one
// it holds.
#include "engine/object.h"
#include "screens/texture_manager.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wc {

enum class LoaderType { SPRITE = 0, IMAGE = 1 };

// One entry of the cache.
struct ExternalTexture {
    std::shared_ptr<Texture> texture;
    std::string path;
    int refCount = 0;
};

class MyImageLoader : public engine::Component {
public:
    // Pixels of a picture to one world unit.
    static constexpr float PIXELS_PER_UNIT = 100;

    void Start() override;
    void OnDestroy() override;

    // Shows the picture of the current `m_Path` again.
    void Refresh();
    // Takes the texture of `path` from the cache and shows it; a path without a picture changes nothing.
    void LoadTextureFromBytesFile(const std::string& path);
    // Takes the picture off the sprite or image.
    void Clear();
    // Whether this loader holds a reference in the cache.
    bool Loaded() const { return m_Loaded; }
    // The path it holds that reference on.
    const std::string& HeldPath() const { return m_HeldPath; }

    // The texture of `path`, counted once more; decoded into a new entry the first time; none when it is missing.
    static std::shared_ptr<Texture> GetTextureFromCache(std::string_view path);
    // Gives back one reference to the texture of `path`; the entry and its texture go with the last.
    static void RemoveTexture(std::string_view path);
    // The references held on `path`; 0 when it has no entry.
    static int RefCount(std::string_view path);
    // The number of entries in the cache.
    static std::size_t CacheSize() { return m_TextureList.size(); }

    LoaderType m_Type = LoaderType::SPRITE;
    std::string m_Path;        // below "Textures/"
    bool m_NativeSize = false; // an image takes the picture's own pixel size

private:
    static std::vector<ExternalTexture> m_TextureList;
    bool m_Loaded = false;
    std::string m_HeldPath;
};

} // namespace wc
