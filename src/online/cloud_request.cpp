#include "online/cloud_request.h"

#include "online/cloud_callback.h"

namespace wc::online {

namespace {

// Runs exactly one of the callback's operations for `result`.
void Tell(CloudCallback& callback, const Result<CloudResponse>& result) {
    if (result.Ok())
        callback.OnSuccess(result.Value());
    else
        callback.OnException(result.Failure());
}

} // namespace

Ticket SendCloudRequest(Backend& backend, const ApiCall& call, CloudReader read, CloudCallbackPtr callback) {
    return backend.Call(call, [read = std::move(read), callback = std::move(callback)](const Result<HttpReply>& reply) {
        if (!callback) return;
        if (!reply.Ok()) {
            callback->OnException(reply.Failure());
            return;
        }
        Tell(*callback, read(reply.Value()));
    });
}

Ticket FailCloudRequest(Backend& backend, Error error, CloudCallbackPtr callback) {
    return backend.Fail(std::move(error), [callback = std::move(callback)](const Result<HttpReply>& reply) {
        if (callback) callback->OnException(reply.Failure());
    });
}

Error NotSignedIn() {
    return {ErrorKind::Refused, 0, "nobody is signed in to the cloud"};
}

namespace {

class FunctionCallback final : public CloudCallback {
public:
    FunctionCallback(std::function<void(const CloudResponse&)> onSuccess, std::function<void(const Error&)> onException)
        : m_OnSuccess(std::move(onSuccess)), m_OnException(std::move(onException)) {}
    void OnSuccess(const CloudResponse& response) override {
        if (m_OnSuccess) m_OnSuccess(response);
    }
    void OnException(const Error& error) override {
        if (m_OnException) m_OnException(error);
    }

private:
    std::function<void(const CloudResponse&)> m_OnSuccess;
    std::function<void(const Error&)> m_OnException;
};

} // namespace

CloudCallbackPtr MakeCloudCallback(std::function<void(const CloudResponse&)> onSuccess,
                                   std::function<void(const Error&)> onException) {
    return std::make_shared<FunctionCallback>(std::move(onSuccess), std::move(onException));
}

} // namespace wc::online
