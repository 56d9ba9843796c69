/*
 * Turns picture paths into decoded textures, and fills or empties two material lists in
 * coroutines. The public load and release calls start `LoadRoutine` or `ReleaseRoutine` on the
 * manager's object; these work through pointers to its member lists, wait for the end of the frame
 * after a material they change, and call back at the end. `Awake` publishes the instance and keeps
 * the object across scene loads, so that a change of scene does not cut a routine short.
 */
#include "screens/texture_manager.h"

#include "core/yielders.h"
#include "engine/world.h"
#include "platform/content.h"

#include <fmt/format.h>
#include <limits>

namespace wc {

engine::Handle<SkeletonTextureManager> SkeletonTextureManager::m_sInstance;

std::string TextureAssetPath(std::string_view path) {
    return fmt::format("pictures/{}.png", path);
}

std::string TextureName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    // "maps/boss" gives "boss", and a path that ends in a slash gives an empty name.
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

std::shared_ptr<Texture> DecodeTexture(const platform::Content& content, std::string_view path, TextureWrap wrap) {
    const std::string asset = TextureAssetPath(path);
    const std::optional<std::vector<std::uint8_t>> bytes = content.ReadBytes(asset);
    // A missing asset and bytes that do not decode both end in null, so callers need a single
    // check.
    if (!bytes) return nullptr;
    std::optional<platform::Image> pixels = platform::DecodeImage(*bytes);
    if (!pixels) return nullptr;
    auto texture = std::make_shared<Texture>();
    texture->name = TextureName(path);
    texture->picture = asset;
    texture->pixels = std::move(*pixels);
    texture->wrap = wrap;
    return texture;
}

void SkeletonTextureManager::Awake() {
    m_sInstance = HandleOf(this);
    GetWorld().AtEnd([] { m_sInstance = {}; });
    GetWorld().KeepAcrossLoads(Object());
}

void SkeletonTextureManager::OnDestroy() {
    // Another manager may have taken the handle since; it is then left in place.
    if (m_sInstance.Get() == this) m_sInstance = {};
}

void SkeletonTextureManager::LoadProgMapTexture(TaskCompleteDelegate onComplete) {
    GetWorld().StartRoutine(Object(), LoadRoutine(&m_ProgMapMatList, &m_ProgMapTexturePath, std::move(onComplete)));
}
void SkeletonTextureManager::LoadIngameTexture(TaskCompleteDelegate onComplete) {
    GetWorld().StartRoutine(Object(), LoadRoutine(&m_IngameMatList, &m_IngameTexturePath, std::move(onComplete)));
}
void SkeletonTextureManager::ReleaseProgMapTexture(TaskCompleteDelegate onComplete) {
    GetWorld().StartRoutine(Object(), ReleaseRoutine(&m_ProgMapMatList, KEPT_PROG_MAP_MATERIAL, std::move(onComplete)));
}
void SkeletonTextureManager::ReleaseIngameTexture(TaskCompleteDelegate onComplete) {
    // The largest `size_t` matches no index in the list, so this set keeps no material.
    GetWorld().StartRoutine(
        Object(), ReleaseRoutine(&m_IngameMatList, std::numeric_limits<std::size_t>::max(), std::move(onComplete)));
}

std::shared_ptr<Texture> SkeletonTextureManager::LoadTextureFromBytesFile(std::string_view path) const {
    return DecodeTexture(*m_Content, path, TextureWrap::Repeat);
}

engine::Routine SkeletonTextureManager::LoadRoutine(std::vector<Material>* materials,
                                                    const std::vector<std::string>* paths,
                                                    TaskCompleteDelegate onComplete) {
    // The material list sets the length: with three materials and two paths the third ends without
    // a texture, and a surplus path is not read.
    for (std::size_t i = 0; i < materials->size(); ++i) {
        // The texture the material had goes when its last holder lets it go.
        (*materials)[i].mainTexture = i < paths->size() ? LoadTextureFromBytesFile((*paths)[i]) : nullptr;
        // The renderer has the picture ready before the scene that shows it draws its first frame.
        if (const auto& texture = (*materials)[i].mainTexture) GetWorld().WarmPicture(texture->picture);
        co_await Yielders::EndOfFrame();
    }
    // An empty list skips the loop and calls back without a wait.
    if (onComplete) onComplete();
}

engine::Routine SkeletonTextureManager::ReleaseRoutine(std::vector<Material>* materials, std::size_t kept,
                                                       TaskCompleteDelegate onComplete) {
    for (std::size_t i = 0; i < materials->size(); ++i) {
        Material& material = (*materials)[i];
        // Skipping also skips the wait: ten materials of which two have a texture to release take
        // two waits, not ten.
        if (i == kept || !material.mainTexture) continue; // passed over in the same step
        material.mainTexture.reset();
        co_await Yielders::EndOfFrame();
    }
    if (onComplete) onComplete();
}

} // namespace wc
