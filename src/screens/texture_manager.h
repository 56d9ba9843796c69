#pragma once
// Pictures kept as raw image files and decoded while the game runs, and the one manager of the run that fills the
// two texture sets of the skeletal characters: the map set (the map scenes) and the in-level set (the board scene).
//
// A byte asset "Textures/NAME" is the content's picture "pictures/NAME.png". The loading overlay loads the set of the
// scene it goes to and releases the set of the one it leaves; both go one material per frame and end with a
// completion callback, so a whole set never holds up a frame. The manager lives on a run-long object of the boot
// scene and must exist before the boot screen starts.
#include "engine/object.h"
#include "engine/routine.h"
#include "platform/image_codec.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace wc::platform {
class Content;
}

namespace wc {

enum class TextureWrap { Repeat, Clamp };

// One decoded picture: its pixels, the name it goes by and the content picture it was decoded from (which the
// renderer draws).
struct Texture {
    std::string name; // the last segment of its path
    std::string picture;
    platform::Image pixels;
    TextureWrap wrap = TextureWrap::Repeat;
};

// The content path of the byte asset "Textures/" + `path`.
std::string TextureAssetPath(std::string_view path);
// The last segment of a picture path (after the last "/"), the whole path when it has none.
std::string TextureName(std::string_view path);
// Decodes the byte asset of `path` into a new texture; none when the asset is missing or is no picture.
std::shared_ptr<Texture> DecodeTexture(const platform::Content& content, std::string_view path, TextureWrap wrap);

// A material of a skeletal character: the texture it draws with, none while its set is released.
struct Material {
    std::string name;
    std::shared_ptr<Texture> mainTexture;
};

class SkeletonTextureManager : public engine::Component {
public:
    // Called once a load or release has gone through all its materials; may be empty.
    using TaskCompleteDelegate = std::function<void()>;
    // The material of the map set that a release keeps (a picture the boot screen and the maps share).
    static constexpr std::size_t KEPT_PROG_MAP_MATERIAL = 3;

    // The content must outlive the manager.
    explicit SkeletonTextureManager(const platform::Content& content) : m_Content(&content) {}

    // The manager of the run, or nullptr before the boot scene made it.
    static SkeletonTextureManager* Instance() { return m_sInstance.Get(); }

    void Awake() override;
    void OnDestroy() override;

    // Starts filling the map set, one material a frame; `onComplete` comes the frame after the last.
    void LoadProgMapTexture(TaskCompleteDelegate onComplete = {});
    // Starts filling the in-level set.
    void LoadIngameTexture(TaskCompleteDelegate onComplete = {});
    // Starts emptying the map set, one textured material a frame; its fourth material keeps its texture.
    void ReleaseProgMapTexture(TaskCompleteDelegate onComplete = {});
    // Starts emptying the in-level set.
    void ReleaseIngameTexture(TaskCompleteDelegate onComplete = {});
    // A new texture of the picture "Textures/" + `path`; none when the asset is missing.
    std::shared_ptr<Texture> LoadTextureFromBytesFile(std::string_view path) const;
    // Whether the skeleton of that material index is to be loaded: always.
    static bool IsNeedToLoadSpine(int /*index*/) { return true; }
    const platform::Content& Content() const { return *m_Content; }

    std::vector<Material> m_ProgMapMatList;
    std::vector<std::string> m_ProgMapTexturePath; // the picture of each map material, same order
    std::vector<Material> m_IngameMatList;
    std::vector<std::string> m_IngameTexturePath;

private:
    engine::Routine LoadRoutine(std::vector<Material>* materials, const std::vector<std::string>* paths,
                                TaskCompleteDelegate onComplete);
    engine::Routine ReleaseRoutine(std::vector<Material>* materials, std::size_t kept, TaskCompleteDelegate onComplete);

    static engine::Handle<SkeletonTextureManager> m_sInstance;
    const platform::Content* m_Content;
};

} // namespace wc
