/*
 * Looks up a decoded picture by path in a static list, decodes it on a miss, and puts its name and
 * size on the object's sprite renderer. `Start` goes through `Refresh` to
 * `LoadTextureFromBytesFile`, which swaps the loader's reference, and `OnDestroy` gives it back.
 * Code that calls `GetTextureFromCache` directly must balance it with `RemoveTexture`.
 */
#include "screens/texture_loader.h"

#include "engine/drawable.h"
#include "engine/world.h"

#include <algorithm>

namespace wc {

std::vector<ExternalTexture> MyImageLoader::m_TextureList;

namespace {

std::vector<ExternalTexture>::iterator Entry(std::vector<ExternalTexture>& list, std::string_view path) {
    return std::find_if(list.begin(), list.end(), [path](const ExternalTexture& e) { return e.path == path; });
}

} // namespace

void MyImageLoader::Start() {
    Refresh();
}

void MyImageLoader::OnDestroy() {
    if (m_Loaded) RemoveTexture(m_HeldPath);
    m_Loaded = false;
}

void MyImageLoader::Refresh() {
    LoadTextureFromBytesFile(m_Path);
}

void MyImageLoader::LoadTextureFromBytesFile(const std::string& path) {
    // The new reference first: refreshing the same path never lets its texture go in between.
    const std::shared_ptr<Texture> texture = GetTextureFromCache(path);
    if (!texture) return; // the old picture stays, and so does its reference
    if (m_Loaded) RemoveTexture(m_HeldPath);
    m_HeldPath = path;
    m_Loaded = true;
    auto* sprite = Object().GetComponent<engine::SpriteRenderer>();
    if (!sprite) return;
    sprite->m_Picture = texture->picture;
    // A sprite of the whole picture, centred, at its own pixel size; an image keeps its place's size unless told.
    const glm::vec2 own = glm::vec2(texture->pixels.width, texture->pixels.height) / PIXELS_PER_UNIT;
    // A 200 by 100 picture becomes 2 by 1 units.
    if (m_Type == LoaderType::SPRITE || m_NativeSize) sprite->m_Size = own;
}

void MyImageLoader::Clear() {
    // The reference stays held, so the cache entry remains until another picture loads or the
    // loader is destroyed.
    if (auto* sprite = Object().GetComponent<engine::SpriteRenderer>()) sprite->m_Picture.clear();
}

std::shared_ptr<Texture> MyImageLoader::GetTextureFromCache(std::string_view path) {
    if (auto it = Entry(m_TextureList, path); it != m_TextureList.end()) {
        ++it->refCount;
        return it->texture;
    }
    const SkeletonTextureManager* manager = SkeletonTextureManager::Instance();
    // Without a manager there is no content to read from, which ends like a missing picture.
    std::shared_ptr<Texture> texture = manager ? DecodeTexture(manager->Content(), path, TextureWrap::Clamp) : nullptr;
    if (!texture) return nullptr;
    // The static list would outlast the world, so the first entry arranges for it to be emptied at
    // the world's end.
    if (m_TextureList.empty())
        if (engine::World* world = engine::World::Current()) world->AtEnd([] { m_TextureList.clear(); });
    m_TextureList.push_back({texture, std::string(path), 1});
    return texture;
}

void MyImageLoader::RemoveTexture(std::string_view path) {
    auto it = Entry(m_TextureList, path);
    if (it == m_TextureList.end()) return;
    if (--it->refCount <= 0) m_TextureList.erase(it);
}

int MyImageLoader::RefCount(std::string_view path) {
    auto it = Entry(m_TextureList, path);
    return it == m_TextureList.end() ? 0 : it->refCount;
}

} // namespace wc
