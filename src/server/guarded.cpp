/*
 * Turns a route handler into one that checks the request's signature first and answers for
 * whatever the handler throws. CheckSigned reports a refusal as an HttpError, so a bad signature
 * leaves through the same catch as a handler's own errors, with status 401.
 */
#include "server/http_io.h"
#include "server/routes.h"
#include "server/signature.h"

#include <spdlog/spdlog.h>

namespace wc::server {
namespace {

void CheckSigned(const ServerContext& context, const httplib::Request& request) {
    const std::string time = request.get_header_value("X-Wobble-Time");
    const SignedRequest signedRequest{
        .method = request.method, .target = request.target, .time = time, .body = request.body};
    const std::optional<std::string> refusal = CheckSignature(
        signedRequest, request.get_header_value("X-Wobble-Key"), request.get_header_value("X-Wobble-Signature"),
        context.settings.apiKey, context.settings.secretKey, context.clock());
    if (refusal) throw HttpError(kUnauthorized, *refusal);
}

} // namespace

// The wrapper keeps a reference to the context, which must therefore outlive the server's routes.
httplib::Server::Handler Guarded(ServerContext& context, RouteHandler handler) {
    return [&context, handler = std::move(handler)](const httplib::Request& request, httplib::Response& response) {
        try {
            CheckSigned(context, request);
            handler(request, response);
        } catch (const HttpError& error) {
            // HttpError and the JSON exceptions both derive from std::exception, so they must be
            // caught before it or their answers would become 500.
            ReplyError(response, error.Status(), error.what());
        } catch (const nlohmann::json::exception&) {
            ReplyError(response, kBadRequest, "a value has the wrong JSON type");
        } catch (const std::exception& error) {
            // The path is logged rather than the target, which keeps query values such as the
            // inbox's deviceToken out of this line.
            spdlog::error("{} {}: {}", request.method, request.path, error.what());
            ReplyError(response, kServerError, "the server failed to answer");
        }
    };
}

} // namespace wc::server
