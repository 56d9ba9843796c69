#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>

namespace wc::server {

using Json = nlohmann::ordered_json; // documents keep their members in the order they came

// A call answered with something other than success: the status and the text of its `{"error":...}` body. The text
// never holds a secret.
class HttpError : public std::runtime_error {
public:
    HttpError(int status, const std::string& text) : std::runtime_error(text), status_(status) {}
    // The HTTP status of the answer.
    int Status() const { return status_; }

private:
    int status_;
};

inline constexpr int kBadRequest = 400;
inline constexpr int kUnauthorized = 401;
inline constexpr int kForbidden = 403;
inline constexpr int kNotFound = 404;
inline constexpr int kConflict = 409;
inline constexpr int kServerError = 500;

// The request's body as a JSON object; 400 when it is not one, or nests deeper than any call needs.
Json JsonBody(const httplib::Request& request);

// The string member of the object; 400 when it is missing or not a string.
std::string TextMember(const Json& object, const char* key);

// The string member of the object, or nothing when it is absent; 400 when it is there but not a string.
std::optional<std::string> OptionalTextMember(const Json& object, const char* key);

// The token of an `Authorization: Bearer TOKEN` header, or nothing.
std::optional<std::string> BearerToken(const httplib::Request& request);

// Answers with the JSON value.
void ReplyJson(httplib::Response& response, const Json& value, int status = 200);

// Answers with `{"error":TEXT}`.
void ReplyError(httplib::Response& response, int status, const std::string& text);

// The time as ISO 8601 in UTC, to the second ("2027-01-02T03:04:05Z").
std::string IsoTime(std::int64_t secondsSince1970);

} // namespace wc::server
