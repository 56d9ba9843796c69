#pragma once
// The callback of the push service's requests: it only logs the reply, one line for each thing it says, and keeps
// its text in `response` for the run. The device token is never in a reply, so it never reaches the log.
#include "online/cloud_callback.h"

#include <string>

namespace wc {

class Callback : public online::CloudCallback {
public:
    // The text of the last reply or error of the run; empty before the first.
    static std::string response;

    // Logs the stored device, or the messages sent.
    void OnSuccess(const online::CloudResponse& responsePush) override;
    // Logs the error.
    void OnException(const online::Error& ex) override;
};

} // namespace wc
