#include "services/online_link.h"

#include "core/global_config.h"
#include "engine/world.h"

namespace wc {

OnlineLink::OnlineLink(online::OnlineSettings settings, std::unique_ptr<online::Notifier> notifier)
    : m_Backend(std::move(settings)), m_Notifier(std::move(notifier)) {}

online::OnlineSettings OnlineLink::FromConfig() {
    online::OnlineSettings settings;
    settings.serverUrl = GlobalConfig::SERVER_ADDRESS;
    settings.apiKey = online::Secret(GlobalConfig::CLOUD_ApiKey);
    settings.secretKey = online::Secret(GlobalConfig::CLOUD_SecretKey);
    return settings;
}

void OnlineLink::PollEveryFrame(engine::World& world, const engine::GameObject& owner) {
    world.AddFramePoller([this] { m_Backend.Poll(); }, owner);
}

} // namespace wc
