/*
 * Makes the link's settings from the global configuration, ties the backend's polling to the
 * world's frames, and keeps a random identifier for the install.
 */
#include "services/online_link.h"

#include "core/global_config.h"
#include "engine/world.h"
#include "platform/settings_store.h"

#include <array>
#include <fmt/format.h>
#include <sodium.h>

namespace wc {

namespace {
constexpr std::size_t DEVICE_ID_BYTES = 16;
} // namespace

// The backend and the notifier are declared before the clients built over them, and must stay so.
// The notifier must not be null, since the push client is given a reference to it.
OnlineLink::OnlineLink(online::OnlineSettings settings, std::unique_ptr<online::Notifier> notifier)
    : m_Backend(std::move(settings)), m_Notifier(std::move(notifier)) {}

online::OnlineSettings OnlineLink::FromConfig() {
    online::OnlineSettings settings;
    settings.serverUrl = GlobalConfig::SERVER;
    settings.apiKey = online::Secret(GlobalConfig::CLOUD_ApiKey);
    settings.secretKey = online::Secret(GlobalConfig::CLOUD_SecretKey);
    return settings;
}

void OnlineLink::PollEveryFrame(engine::World& world, const engine::GameObject& owner) {
    // The poller holds a bare `this`, so the link must outlive the polling.
    world.AddFramePoller([this] { m_Backend.Poll(); }, owner);
}

std::string DeviceUniqueIdentifier(platform::SettingsStore& store) {
    std::string id = store.GetString(OnlineLink::DEVICE_ID_KEY);
    if (!id.empty()) return id;
    // A negative result alone means failure; the text is then empty and nothing is stored, so the
    // next call tries again.
    if (sodium_init() < 0) return {};
    std::array<unsigned char, DEVICE_ID_BYTES> bytes{};
    randombytes_buf(bytes.data(), bytes.size());
    id = OnlineLink::DEVICE_ID_PREFIX;
    for (const unsigned char b : bytes)
        id += fmt::format("{:02x}", b);
    store.SetString(OnlineLink::DEVICE_ID_KEY, id);
    return id;
}

} // namespace wc
