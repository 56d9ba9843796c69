// The administrators' sends, in a file of their own: the player's program never calls them, so it never links them.
#include "services/push_callback.h"
#include "services/push_sample.h"

#include <memory>

namespace wc {

void PushSample::sendPushToUser(const std::string& userName, const std::string& msg) {
    m_Requests.Keep(m_Links.service->SendToUser(userName, msg, std::make_shared<Callback>()));
}

void PushSample::sendPushToAll(const std::string& msg) {
    m_Requests.Keep(m_Links.service->SendToAll(msg, std::make_shared<Callback>()));
}

} // namespace wc
