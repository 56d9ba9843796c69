#include "online/adverts.h"

#include "online/listener_list.h"
#include "online/reply_json.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc::online {

namespace {

constexpr std::array<std::string_view, AD_KIND_COUNT> KIND_NAMES = {"banner", "interstitial", "video", "rewardedVideo"};
constexpr std::array<std::string_view, 5> OUTCOME_NAMES = {"loaded", "failed", "finished", "skipped", "not ready"};

std::optional<AdOutcome> OutcomeNamed(std::string_view name) {
    for (std::size_t i = 0; i < OUTCOME_NAMES.size(); ++i)
        if (OUTCOME_NAMES[i] == name) return static_cast<AdOutcome>(i);
    return std::nullopt;
}

std::string AdPath(AdKind kind, std::string_view action) {
    return fmt::format("/v1/ads/{}/{}", AdKindName(kind), action);
}

// The outcome of a reply, when it is one of `allowed`.
std::optional<AdOutcome> ReadOutcome(const Json& object, std::initializer_list<AdOutcome> allowed) {
    const auto name = StringMember(object, "outcome");
    const auto outcome = name ? OutcomeNamed(*name) : std::nullopt;
    if (!outcome || std::ranges::find(allowed, *outcome) == allowed.end()) return std::nullopt;
    return outcome;
}

// A show's reply: {"outcome":O} with {"creative":{"title":T,"line":L,"seconds":N}} for finished and skipped.
std::optional<AdShowResult> ReadShow(const Result<HttpReply>& reply) {
    if (!reply.Ok()) return std::nullopt;
    const Result<Json> object = ReadObject(reply.Value(), "an advert's show");
    if (!object.Ok()) return std::nullopt;
    const auto outcome =
        ReadOutcome(object.Value(), {AdOutcome::Finished, AdOutcome::Skipped, AdOutcome::Failed, AdOutcome::NotReady});
    if (!outcome) return std::nullopt;
    AdShowResult result{*outcome, std::nullopt};
    if (*outcome != AdOutcome::Finished && *outcome != AdOutcome::Skipped) return result;
    const auto creative = object.Value().find("creative");
    if (creative == object.Value().end() || !creative->is_object()) return std::nullopt;
    auto title = StringMember(*creative, "title");
    auto line = StringMember(*creative, "line");
    const auto seconds = IntegerMember(*creative, "seconds");
    constexpr std::int64_t LONGEST_ADVERT_SECONDS = 600;
    if (!title || !line || !seconds || *seconds < 0 || *seconds > LONGEST_ADVERT_SECONDS) return std::nullopt;
    result.creative = AdCreative{std::move(*title), std::move(*line), static_cast<int>(*seconds)};
    return result;
}

} // namespace

struct Adverts::State {
    explicit State(Backend& b) : backend(b) {}

    Backend& backend;
    std::array<bool, AD_KIND_COUNT> ready{};
    ListenerList<AdNotice> listeners;
    std::string videoUnit; // the video game id once the videos have started; they then load themselves
    Tickets videoLoads;
    Ticket videoRetries;
    std::array<std::optional<std::chrono::steady_clock::time_point>, AD_KIND_COUNT> retryAt{};

    bool& Ready(AdKind kind) { return ready.at(static_cast<std::size_t>(kind)); }
};

namespace {

constexpr std::array<AdKind, 2> VIDEO_KINDS = {AdKind::Video, AdKind::RewardedVideo};

// Loads `kind` from `unit` for `state`; the outcome is kept, told and handed to `done`.
Ticket LoadFor(const std::shared_ptr<Adverts::State>& state, AdKind kind, const std::string& unit,
               std::function<void(AdOutcome)> done) {
    const ApiCall call{.method = "POST", .pathAndQuery = AdPath(kind, "load"), .body = JsonText({{"unit", unit}})};
    return state->backend.Call(
        call, [kind, weak = std::weak_ptr(state), done = std::move(done)](const Result<HttpReply>& reply) {
            std::optional<AdOutcome> outcome;
            if (!reply.Ok()) {
                spdlog::info("adverts: {} did not load: {}", AdKindName(kind), Describe(reply.Failure()));
            } else if (const Result<Json> object = ReadObject(reply.Value(), "an advert's load"); object.Ok()) {
                outcome = ReadOutcome(object.Value(), {AdOutcome::Loaded, AdOutcome::Failed});
            }
            if (!outcome) outcome = AdOutcome::Failed;
            if (const auto alive = weak.lock()) {
                alive->Ready(kind) = *outcome == AdOutcome::Loaded;
                if (*outcome == AdOutcome::Failed && kind == AdKind::Banner)
                    alive->listeners.Tell(AdNotice::BannerFailedToLoad);
                if (*outcome == AdOutcome::Failed && kind == AdKind::Interstitial)
                    alive->listeners.Tell(AdNotice::InterstitialFailedToLoad);
            }
            if (done) done(*outcome);
        });
}

// Loads a video placement of its own accord; a failure is tried again after `VIDEO_RETRY_INTERVAL`.
void LoadVideo(const std::shared_ptr<Adverts::State>& state, AdKind kind) {
    state->videoLoads.Keep(LoadFor(state, kind, state->videoUnit, [kind, weak = std::weak_ptr(state)](AdOutcome o) {
        if (const auto alive = weak.lock(); alive && o == AdOutcome::Failed)
            alive->retryAt.at(static_cast<std::size_t>(kind)) = std::chrono::steady_clock::now() + VIDEO_RETRY_INTERVAL;
    }));
}

// Loads again the video placements whose retry is due.
void RetryVideos(const std::shared_ptr<Adverts::State>& state) {
    const auto now = std::chrono::steady_clock::now();
    for (const AdKind kind : VIDEO_KINDS) {
        auto& due = state->retryAt.at(static_cast<std::size_t>(kind));
        if (!due || now < *due) continue;
        due.reset();
        LoadVideo(state, kind);
    }
}

} // namespace

std::string_view AdKindName(AdKind kind) {
    return KIND_NAMES.at(static_cast<std::size_t>(kind));
}
std::string_view AdOutcomeName(AdOutcome outcome) {
    return OUTCOME_NAMES.at(static_cast<std::size_t>(outcome));
}

Adverts::Adverts(Backend& backend) : m_Backend(backend), m_State(std::make_shared<State>(backend)) {}

bool Adverts::IsReady(AdKind kind) const {
    return m_State->Ready(kind);
}

Ticket Adverts::Listen(std::function<void(AdNotice)> listener) {
    return m_State->listeners.Add(std::move(listener));
}

Ticket Adverts::Load(AdKind kind, const std::string& unit, std::function<void(AdOutcome)> done) {
    return LoadFor(m_State, kind, unit, std::move(done));
}

void Adverts::Dismissed(AdKind kind) {
    if (kind == AdKind::Interstitial) m_State->listeners.Tell(AdNotice::InterstitialClosed);
}

void Adverts::StartVideos(const std::string& gameId) {
    m_State->videoUnit = gameId;
    m_State->videoRetries = m_Backend.EveryPoll([weak = std::weak_ptr(m_State)] {
        if (const auto alive = weak.lock()) RetryVideos(alive);
    });
    for (const AdKind kind : VIDEO_KINDS)
        LoadVideo(m_State, kind);
}

Ticket Adverts::Show(AdKind kind, const std::string& unit, std::function<void(const AdShowResult&)> done) {
    if (!IsReady(kind)) {
        return m_Backend.Soon([done = std::move(done)] {
            if (done) done({AdOutcome::NotReady, std::nullopt});
        });
    }
    // A banner stays loaded while it is shown and hidden again; any other advert is used up by its show.
    if (kind != AdKind::Banner) m_State->Ready(kind) = false;
    const ApiCall call{.method = "POST", .pathAndQuery = AdPath(kind, "show"), .body = JsonText({{"unit", unit}})};
    return m_Backend.Call(
        call, [kind, state = std::weak_ptr(m_State), done = std::move(done)](const Result<HttpReply>& reply) {
            if (!reply.Ok()) spdlog::info("adverts: {} was not shown: {}", AdKindName(kind), Describe(reply.Failure()));
            const AdShowResult result = ReadShow(reply).value_or(AdShowResult{AdOutcome::Failed, std::nullopt});
            if (const auto alive = state.lock()) {
                const bool video = std::ranges::find(VIDEO_KINDS, kind) != VIDEO_KINDS.end();
                if (video && !alive->videoUnit.empty()) LoadVideo(alive, kind);
            }
            if (done) done(result);
        });
}

} // namespace wc::online
