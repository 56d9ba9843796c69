/*
 * Signs each request with the client's current key, secret and shifted clock, then sends it over
 * the one HTTP client made at construction. The keys and the shift are read anew on every send, so
 * a test can change them between two requests.
 */
#include "tests/server/signed_client.h"

#include "server/server_context.h"
#include "server/signature.h"

namespace wc::testing {

SignedClient::SignedClient(const std::string& host, int port, std::string key, std::string secret)
    : apiKey(std::move(key)), secretKey(std::move(secret)), http_(std::make_unique<httplib::Client>(host, port)) {
    http_->set_keep_alive(true);
    http_->set_url_encode(false); // the target goes out exactly as it was signed
    http_->set_tcp_nodelay(true);
}

Answer SignedClient::Send(const std::string& method, const std::string& target, const std::string& body,
                          const std::string& bearer) {
    // The clock is read once and the same text goes into both header and signature; two readings
    // could fall in different seconds and disagree.
    const std::string time = std::to_string(server::WallClock() + clockShift);
    httplib::Headers headers = {
        {"X-Wobble-Key", apiKey},
        {"X-Wobble-Time", time},
        {"X-Wobble-Signature",
         server::SignatureOf({.method = method, .target = target, .time = time, .body = body}, secretKey)}};
    // The bearer token is not among the signed fields, so changing it leaves the signature as it
    // was.
    if (!bearer.empty()) headers.emplace("Authorization", "Bearer " + bearer);
    httplib::Request request;
    request.method = method;
    request.path = target;
    request.headers = std::move(headers);
    request.body = body;
    if (!body.empty()) request.set_header("Content-Type", "application/json");
    httplib::Response response;
    httplib::Error error = httplib::Error::Success;
    // A failure to get any response gives the default Answer with status 0, which sets it apart
    // from a refusal by the server.
    if (!http_->send(request, response, error)) return {};
    return Answer{
        .status = response.status, .body = response.body, .contentType = response.get_header_value("Content-Type")};
}

} // namespace wc::testing
