// The controller's pictures: the player's and the friends' picture files in the data folder, and their downloads.
#include "core/event_manager.h"
#include "engine/world.h"
#include "platform/image_codec.h"
#include "services/varnok_controller.h"

#include <span>
#include <spdlog/spdlog.h>
#include <system_error>

namespace wc {

namespace {

constexpr const char* PICTURE_EXTENSION = ".png";

// The download's bytes decoded, or none for a failed download or bytes that are no picture.
std::optional<platform::Image> Decoded(const online::Result<online::Download>& result) {
    if (!result.Ok()) return std::nullopt;
    const std::vector<unsigned char>& bytes = result.Value().bytes;
    std::optional<platform::Image> image =
        platform::DecodeImage(std::span<const std::uint8_t>(bytes.data(), bytes.size()));
    if (!image || image->width <= 0 || image->height <= 0) return std::nullopt;
    return image;
}

// Writes the picture beside its file and then puts it in place, so that a reader never finds half a file and a
// failed write leaves none.
bool WritePicture(const std::filesystem::path& file, const platform::Image& image) {
    std::filesystem::path part = file;
    part += ".part";
    std::error_code error;
    if (platform::WritePng(part, image)) {
        std::filesystem::rename(part, file, error);
        if (!error) return true;
    }
    std::filesystem::remove(part, error);
    return false;
}

} // namespace

std::filesystem::path VarnokController::GetMyAvatarFilePath() const {
    return m_DataFolder / (std::string(MY_AVATAR) + PICTURE_EXTENSION);
}

std::filesystem::path VarnokController::GetAvatarFilePathFromFacebookID(const std::string& id) const {
    if (id == MY_AVATAR) return GetMyAvatarFilePath();
    if (!online::IsSocialId(id) || m_DataFolder.empty()) return {};
    return m_DataFolder / (id + PICTURE_EXTENSION);
}

engine::Routine VarnokController::LoadMyAvatar() {
    const std::string url = m_Social->PictureUrl(m_Social->CurrentUserId());
    if (url.empty() || m_DataFolder.empty()) co_return;
    auto done = std::make_shared<std::optional<online::Result<online::Download>>>();
    online::Ticket ticket = m_Downloads->Image(url, [done](const online::Result<online::Download>& r) { *done = r; });
    while (!*done)
        co_await engine::EndOfFrame{};
    const std::optional<online::Result<online::Download>>& result = *done;
    if (!result) co_return;
    const std::optional<platform::Image> image = Decoded(*result);
    if (!image) {
        spdlog::warn("the player's picture could not be downloaded");
        co_return;
    }
    if (!WritePicture(GetMyAvatarFilePath(), *image)) {
        spdlog::warn("the player's picture could not be written");
        co_return;
    }
    EventManager::TriggerEvent("MyAvatarLoaded");
}

engine::Routine VarnokController::GetFriendAvatar() {
    for (std::size_t i = 0; i < m_FriendList.size(); ++i) {
        const std::filesystem::path path = GetAvatarFilePathFromFacebookID(m_FriendList[i].id);
        std::error_code error;
        if (path.empty() || std::filesystem::exists(path, error)) continue;
        const std::string url = m_FriendList[i].pic_url;
        if (!online::IsWebUrl(url)) continue; // pictures come over http or https alone
        auto done = std::make_shared<std::optional<online::Result<online::Download>>>();
        online::Ticket ticket =
            m_Downloads->Image(url, [done](const online::Result<online::Download>& r) { *done = r; });
        while (!*done)
            co_await engine::EndOfFrame{};
        const std::optional<online::Result<online::Download>>& result = *done;
        if (!result) continue;
        const std::optional<platform::Image> image = Decoded(*result);
        // An error image is a narrow one: the friend is tried again at the next read.
        if (image && image->width >= MIN_FRIEND_PICTURE_WIDTH && !WritePicture(path, *image))
            spdlog::warn("a friend's picture could not be written");
    }
}

} // namespace wc
