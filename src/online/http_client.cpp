/*
 * Runs HTTP transfers over one libcurl multi handle and answers each through a callback guarded by
 * a shared ticket state. Send builds a Transfer and hands its easy handle to the multi handle;
 * Poll drops cancelled work, lets libcurl advance, moves what has ended out of the member lists
 * and only then calls back. Requests that could not be set up take a second queue through Fail, so
 * callers hear of them in the same way. A handle leaves the multi handle before its Transfer is
 * destroyed.
 */
#include "online/http_client.h"

#include <algorithm>
#include <curl/curl.h>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc::online {

namespace {

// libcurl's global state, made once for the process before the first transfer.
void StartCurl() {
    // The static local runs the initialisation once, at the first client; a failure is not
    // retried, but is logged for each client made.
    static const bool started = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    if (!started) spdlog::error("online: libcurl could not start");
}

CURLM* Multi(void* multi) {
    return static_cast<CURLM*>(multi);
}

// Calls `done` with `result` unless its ticket was dropped; marks the ticket answered either way.
void Answer(detail::TicketState& state, const HttpCallback& done, const Result<HttpReply>& result) {
    // A dropped ticket returns before `finished` is set. For a live one `finished` is set before
    // the callback, so code run from `done` already sees the ticket as answered.
    if (state.cancelled) return;
    state.finished = true;
    if (!done) return;
    // An exception from one callback is logged here, so the remaining answers of the same Poll
    // still go out.
    try {
        done(result);
    } catch (const std::exception& e) {
        spdlog::error("online: a reply's callback failed: {}", OneLine(e.what()));
    }
}

// Our error for what libcurl ended a transfer with. Only libcurl's fixed texts are used: its detailed ones can quote
// the address, and an address may carry a token in its query.
Error TransferError(CURLcode code, bool tooLarge) {
    // Write stops an oversized reply by returning 0, which libcurl reports as a write error, so
    // the flag is needed to tell it from a broken connection. The other code comes when the size
    // is known to be over the limit.
    if (tooLarge || code == CURLE_FILESIZE_EXCEEDED)
        return {ErrorKind::TooLarge, 0, "the reply is longer than the request allows"};
    if (code == CURLE_OPERATION_TIMEDOUT) return {ErrorKind::TimedOut, 0, curl_easy_strerror(code)};
    return {ErrorKind::Network, 0, curl_easy_strerror(code)};
}

} // namespace

// One request under way. libcurl keeps raw pointers to this object and to its body text, so it is
// neither copied nor moved and lives behind a unique_ptr until its handle is done.
struct HttpClient::Transfer {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    HttpRequest request; // kept whole: libcurl reads the body from it as it sends
    std::string reply;
    bool tooLarge = false;
    HttpCallback done;
    std::shared_ptr<detail::TicketState> state;

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        // The handle refers to the header list, so it goes first. Both calls accept null, which
        // covers a Transfer whose Prepare failed early.
        curl_easy_cleanup(easy);
        curl_slist_free_all(headers);
    }

    static std::size_t Write(char* data, std::size_t size, std::size_t count, void* self) {
        auto& transfer = *static_cast<Transfer*>(self);
        const std::size_t bytes = size * count;
        // Checked before appending, so the buffer never exceeds the limit: with 4194304 allowed, a
        // reply of exactly that many bytes passes and one more byte ends the transfer.
        if (transfer.reply.size() + bytes > transfer.request.maxReplyBytes) {
            transfer.tooLarge = true;
            return 0; // ends the transfer
        }
        transfer.reply.append(data, bytes);
        return bytes;
    }

    // Sets up the easy handle; false when libcurl refuses the request as it stands.
    bool Prepare() {
        easy = curl_easy_init();
        if (!easy) return false;
        for (const auto& [name, value] : request.headers)
            headers = curl_slist_append(headers, fmt::format("{}: {}", name, value).c_str());
        headers = curl_slist_append(headers, "Expect:"); // no 100-continue round trip for larger bodies
        bool ok = true;
        // After the first refused option `ok` stays false and the later ones are skipped. The
        // value's type reaches libcurl unchanged, which matters because its variadic call expects
        // exactly long, curl_off_t or a pointer.
        const auto set = [&](CURLoption option, auto value) {
            ok = ok && curl_easy_setopt(easy, option, value) == CURLE_OK;
        };
        set(CURLOPT_URL, request.url.c_str());
        set(CURLOPT_PROTOCOLS_STR, "http,https");
        set(CURLOPT_FOLLOWLOCATION, 0L);
        set(CURLOPT_PATH_AS_IS, 1L); // the path goes out as it was signed
        set(CURLOPT_NOSIGNAL, 1L);
        set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(request.connectTimeout.count()));
        set(CURLOPT_TIMEOUT_MS, static_cast<long>(request.totalTimeout.count()));
        set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxReplyBytes));
        set(CURLOPT_HTTPHEADER, headers);
        set(CURLOPT_WRITEFUNCTION, &Transfer::Write);
        set(CURLOPT_WRITEDATA, static_cast<void*>(this));
        set(CURLOPT_PRIVATE, static_cast<void*>(this));
        // Any other method, or a GET with a body, goes out under its own name with the body
        // attached. The explicit size lets a body hold zero bytes and lets an empty POST send a
        // length of 0.
        if (request.method == "GET" && request.body.empty()) {
            set(CURLOPT_HTTPGET, 1L);
        } else {
            set(CURLOPT_CUSTOMREQUEST, request.method.c_str());
            set(CURLOPT_POSTFIELDS, request.body.c_str());
            set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request.body.size()));
        }
        return ok;
    }
};

struct HttpClient::Queued {
    Error error;
    HttpCallback done;
    std::shared_ptr<detail::TicketState> state;
};

HttpClient::HttpClient() {
    StartCurl();
    m_Multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Each handle is detached while both it and the multi handle still exist; only then are the
    // transfers freed, and the multi handle last.
    for (const auto& transfer : m_Transfers)
        curl_multi_remove_handle(Multi(m_Multi), transfer->easy);
    m_Transfers.clear();
    curl_multi_cleanup(Multi(m_Multi));
}

Ticket HttpClient::Send(HttpRequest request, HttpCallback done) {
    auto transfer = std::make_unique<Transfer>();
    transfer->request = std::move(request);
    transfer->done = std::move(done);
    transfer->state = std::make_shared<detail::TicketState>();
    // Evaluated left to right: no handle is added unless the multi handle exists and every option
    // was taken. On failure the callback moves on to Fail and the Transfer is freed on return.
    if (!m_Multi || !transfer->Prepare() || curl_multi_add_handle(Multi(m_Multi), transfer->easy) != CURLM_OK)
        return Fail({ErrorKind::Refused, 0, "the request could not be set up"}, std::move(transfer->done));
    Ticket ticket(transfer->state);
    m_Transfers.push_back(std::move(transfer));
    return ticket;
}

Ticket HttpClient::Fail(Error error, HttpCallback done) {
    auto state = std::make_shared<detail::TicketState>();
    // Needs nothing from libcurl, so a failure is still delivered when the multi handle could not
    // be made.
    m_Failures.push_back({std::move(error), std::move(done), state});
    return Ticket(std::move(state));
}

void HttpClient::Poll() {
    DropCancelled();
    // Only what is queued now is answered in this poll: whatever the callbacks below send or fail waits for the next.
    const std::vector<Queued> failures = std::exchange(m_Failures, {});
    std::vector<std::unique_ptr<Transfer>> finished;
    std::vector<CURLcode> codes;
    if (m_Multi) {
        int running = 0;
        curl_multi_perform(Multi(m_Multi), &running);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(Multi(m_Multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            const auto found =
                std::ranges::find_if(m_Transfers, [&](const auto& t) { return t->easy == message->easy_handle; });
            if (found == m_Transfers.end()) continue;
            // The result is copied before the handle is removed, because the message does not
            // survive the removal. `codes` and `finished` grow together, so index i means the same
            // transfer in both.
            codes.push_back(message->data.result);
            curl_multi_remove_handle(Multi(m_Multi), (*found)->easy);
            // Ended transfers leave m_Transfers before any callback runs: a callback may call
            // Send, and that can reallocate the vector.
            finished.push_back(std::move(*found));
            m_Transfers.erase(found);
        }
    }
    // Failures are answered first, in the order queued. Answer checks each ticket again, so a
    // callback can still cancel one that is waiting later in this loop.
    for (const Queued& failure : failures)
        Answer(*failure.state, failure.done, failure.error);
    for (std::size_t i = 0; i < finished.size(); ++i)
        Finish(*finished[i], codes[i]);
}

void HttpClient::Finish(Transfer& transfer, int curlCode) {
    const auto code = static_cast<CURLcode>(curlCode);
    if (code != CURLE_OK) {
        Answer(*transfer.state, transfer.done, TransferError(code, transfer.tooLarge));
        return;
    }
    // Any status counts as a reply here, a 404 too; judging it is left to the caller. The content
    // type points into the easy handle and is null when the server named none, hence the copy.
    long status = 0;
    curl_easy_getinfo(transfer.easy, CURLINFO_RESPONSE_CODE, &status);
    const char* type = nullptr;
    curl_easy_getinfo(transfer.easy, CURLINFO_CONTENT_TYPE, &type);
    Answer(*transfer.state, transfer.done,
           HttpReply{static_cast<int>(status), std::move(transfer.reply), type ? std::string(type) : std::string()});
}

void HttpClient::DropCancelled() {
    std::erase_if(m_Transfers, [this](const std::unique_ptr<Transfer>& transfer) {
        if (!transfer->state->cancelled) return false;
        // Must come before the erase, which destroys the Transfer and its easy handle. The
        // callback goes with it, uncalled.
        curl_multi_remove_handle(Multi(m_Multi), transfer->easy);
        return true;
    });
    std::erase_if(m_Failures, [](const Queued& failure) { return failure.state->cancelled; });
}

std::size_t HttpClient::InFlight() const {
    // Entries being answered by a running Poll have already left both lists and are not counted.
    return m_Transfers.size() + m_Failures.size();
}

} // namespace wc::online
