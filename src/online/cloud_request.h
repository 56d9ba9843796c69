#pragma once
// How every cloud service sends a request and hands its reply to a `CloudCallback`: the reply is read by the
// service's own reader into a `CloudResponse` (a reader that finds the reply not as described answers an error),
// and exactly one of the callback's operations runs, in a later `Poll`, while the ticket lives.
#include "online/backend.h"
#include "online/cloud_callback.h"
#include "online/result.h"

#include <functional>

namespace wc::online {

using CloudReader = std::function<Result<CloudResponse>(const HttpReply&)>;

// Sends `call` and answers `callback` through `read`.
Ticket SendCloudRequest(Backend& backend, const ApiCall& call, CloudReader read, CloudCallbackPtr callback);
// Answers `callback` with `error` in the next `Poll`, sending nothing.
Ticket FailCloudRequest(Backend& backend, Error error, CloudCallbackPtr callback);
// The error for a request that needs a signed-in user while nobody is.
Error NotSignedIn();

} // namespace wc::online
