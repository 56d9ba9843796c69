#include "online/backend.h"

#include "online/reply_json.h"
#include "online/signature.h"

#include <algorithm>
#include <cctype>
#include <chrono>
#include <fmt/format.h>

namespace wc::online {

namespace {

bool IsPlainCharacter(char c) {
    return static_cast<unsigned char>(c) > 0x20 && c != 0x7f;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}

// Whether the path part of `pathAndQuery` holds a "." or ".." segment, which would name another path than it reads.
bool HasDotSegment(std::string_view pathAndQuery) {
    const std::string_view path = pathAndQuery.substr(0, pathAndQuery.find('?'));
    for (std::size_t start = 0; start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string_view segment = path.substr(start, end - start);
        if (segment == "." || segment == "..") return true;
        start = end + 1;
    }
    return false;
}

// Whether `path` can be sent to the server as it reads: plain characters, without dot segments.
bool IsServerPath(std::string_view path) {
    return path.starts_with('/') && std::ranges::all_of(path, IsPlainCharacter) && !HasDotSegment(path);
}

// Whether `path` is one the server's protocol can name: "/v1/...".
bool IsApiPath(std::string_view path) {
    return path.starts_with("/v1/") && IsServerPath(path);
}

// The server's own text for a reply that is not 2xx, or the bare status when the body is not the protocol's error.
Error ServerError(const HttpReply& reply) {
    const Result<Json> body = ReadObject(reply, "an error");
    const std::optional<std::string> text = body.Ok() ? StringMember(body.Value(), "error") : std::nullopt;
    return {ErrorKind::Server, reply.status, text ? OneLine(*text) : fmt::format("HTTP status {}", reply.status)};
}

// Passes 2xx replies on to `done` and turns any other status into the server's error.
HttpCallback TwoHundredsOnly(HttpCallback done) {
    return [done = std::move(done)](const Result<HttpReply>& result) {
        if (!done) return;
        if (result.Ok() && (result.Value().status < 200 || result.Value().status > 299)) {
            done(ServerError(result.Value()));
            return;
        }
        done(result);
    };
}

} // namespace

Error OfflineError() {
    return {ErrorKind::Offline, 0, "the game is offline: no server is configured"};
}

bool IsWebUrl(std::string_view url) {
    std::size_t rest = 0;
    if (StartsWithNoCase(url, "https://"))
        rest = 8;
    else if (StartsWithNoCase(url, "http://"))
        rest = 7;
    else
        return false;
    if (rest >= url.size() || url[rest] == '/' || url[rest] == '?' || url[rest] == '#') return false;
    return std::ranges::all_of(url, IsPlainCharacter) && url.find('\\') == std::string_view::npos;
}

Backend::Backend(OnlineSettings settings) : m_Settings(std::move(settings)) {
    while (m_Settings.serverUrl.ends_with('/'))
        m_Settings.serverUrl.pop_back();
}

Ticket Backend::Call(const ApiCall& call, HttpCallback done) {
    if (Offline()) return Fail(OfflineError(), std::move(done));
    if (!IsApiPath(call.pathAndQuery))
        return Fail({ErrorKind::Refused, 0, "not a path of the server"}, std::move(done));
    HttpRequest request = Signed(call.method, call.pathAndQuery, call.body, call.bearer);
    if (!call.body.empty()) request.headers.emplace_back("Content-Type", "application/json");
    if (call.maxReplyBytes != 0) request.maxReplyBytes = call.maxReplyBytes;
    return m_Http.Send(std::move(request), TwoHundredsOnly(std::move(done)));
}

Ticket Backend::Fetch(const std::string& url, HttpCallback done) {
    if (Offline()) return Fail(OfflineError(), std::move(done));
    const bool serverPath = url.starts_with('/') && !url.starts_with("//");
    if (!serverPath && !IsWebUrl(url))
        return Fail({ErrorKind::Refused, 0, "only http and https addresses are fetched"}, std::move(done));
    const std::string server = m_Settings.serverUrl + "/";
    if (serverPath || url.starts_with(server)) {
        const std::string path = serverPath ? url : url.substr(m_Settings.serverUrl.size());
        if (!IsServerPath(path)) return Fail({ErrorKind::Refused, 0, "not a path of the server"}, std::move(done));
        return m_Http.Send(Signed("GET", path, {}, nullptr), TwoHundredsOnly(std::move(done)));
    }
    HttpRequest request;
    request.url = url;
    request.connectTimeout = m_Settings.connectTimeout;
    request.totalTimeout = m_Settings.totalTimeout;
    request.maxReplyBytes = m_Settings.maxReplyBytes;
    return m_Http.Send(std::move(request), TwoHundredsOnly(std::move(done)));
}

Ticket Backend::Soon(std::function<void()> task) {
    return m_Http.Fail({}, [task = std::move(task)](const Result<HttpReply>&) {
        if (task) task();
    });
}

Ticket Backend::EveryPoll(std::function<void()> task) {
    return m_Tasks.Add(std::move(task));
}

void Backend::Poll() {
    m_Http.Poll();
    m_Tasks.Tell();
}

HttpRequest Backend::Signed(std::string method, const std::string& pathAndQuery, std::string body,
                            const Secret* bearer) const {
    const std::int64_t time = WallSeconds();
    HttpRequest request;
    request.url = m_Settings.serverUrl + pathAndQuery;
    request.headers = {
        {"X-Wobble-Key", m_Settings.apiKey.Reveal()},
        {"X-Wobble-Time", std::to_string(time)},
        {"X-Wobble-Signature", RequestSignature(m_Settings.secretKey, method, pathAndQuery, time, body)},
    };
    if (bearer && !bearer->Empty()) request.headers.emplace_back("Authorization", "Bearer " + bearer->Reveal());
    request.method = std::move(method);
    request.body = std::move(body);
    request.connectTimeout = m_Settings.connectTimeout;
    request.totalTimeout = m_Settings.totalTimeout;
    request.maxReplyBytes = m_Settings.maxReplyBytes;
    return request;
}

std::int64_t Backend::WallSeconds() const {
    if (m_Settings.wallSeconds) return m_Settings.wallSeconds();
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace wc::online
