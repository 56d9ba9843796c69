#pragma once
// The callback that every cloud request of the controller carries, tagged with the request's id. The online layer
// calls one of its two operations when the request ends, on the main thread and only while the request's ticket
// lives; the callback marks itself finished (and whether it succeeded) and hands the reply to the controller by the
// table of request ids. The waiting routine reads `finished` once a frame.
#include "engine/handle.h"
#include "online/cloud_callback.h"
#include "services/request_id.h"

#include <optional>
#include <string>

namespace wc {

class VarnokController;

class CloudRequestCallBack final : public online::CloudCallback {
public:
    CloudRequestCallBack(RequestID id, engine::Handle<VarnokController> controller)
        : m_RequestID(id), m_Controller(std::move(controller)) {}

    void OnSuccess(const online::CloudResponse& response) override;
    void OnException(const online::Error& e) override;

    bool finished = false;
    bool success = false;
    std::optional<std::string> profileString; // a friend's record, when one was found
    RequestID m_RequestID;

private:
    engine::Handle<VarnokController> m_Controller;
};

} // namespace wc
