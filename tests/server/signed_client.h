#pragma once

#include <cstdint>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

namespace wc::testing {

// One answer of the server.
struct Answer {
    int status = 0; // 0 when no answer came
    std::string body;
    std::string contentType;

    // The body as JSON (discarded when it is none).
    nlohmann::ordered_json Json() const { return nlohmann::ordered_json::parse(body, nullptr, false); }
};

// A plain HTTP client that signs its requests as the game does, for the tests and the load test. The keys it signs
// with and the clock it claims can be changed to see a request refused. One connection, kept alive; use it from one
// thread.
class SignedClient {
public:
    SignedClient(const std::string& host, int port, std::string apiKey, std::string secretKey);

    // Sends the body as it stands (any text), signed, with a bearer token when one is given.
    Answer Send(const std::string& method, const std::string& target, const std::string& body,
                const std::string& bearer = "");
    // POSTs the JSON value.
    Answer Post(const std::string& target, const nlohmann::ordered_json& body, const std::string& bearer = "") {
        return Send("POST", target, body.dump(), bearer);
    }
    // GETs the target.
    Answer Get(const std::string& target, const std::string& bearer = "") { return Send("GET", target, "", bearer); }

    std::string apiKey;
    std::string secretKey;
    std::int64_t clockShift = 0; // seconds added to the time the request claims

private:
    std::unique_ptr<httplib::Client> http_;
};

} // namespace wc::testing
