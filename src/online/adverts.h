#pragma once
// Adverts from the game's server, by kind: a banner, interstitials between screens, and plain and rewarded videos
// (their placements "video" and "rewardedVideo"). Each kind is loaded, then shown once; `IsReady` answers whether a
// kind has loaded and not yet been shown. Showing a kind that is not ready answers "not ready" without a request.
// Listeners hear the notices the game paces its adverts by: a banner or an interstitial that failed to load, and an
// interstitial that closed (shown to its end or skipped), which the game reports with `Dismissed` once the player has
// closed what the show put on the screen. A request that fails counts as the advert failing.
//
// The banner and interstitials are loaded by the game when it wants them. The video placements load themselves once
// `StartVideos` has been given the video game id: at once, again after every show, and again a while after a
// failed load, so that the game only asks whether a video is ready.
#include "online/backend.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::online {

// How long a video placement waits before it loads again after a failed load.
inline constexpr std::chrono::seconds VIDEO_RETRY_INTERVAL{10};

enum class AdKind { Banner, Interstitial, Video, RewardedVideo };
inline constexpr std::size_t AD_KIND_COUNT = 4;

enum class AdOutcome { Loaded, Failed, Finished, Skipped, NotReady };

enum class AdNotice { BannerFailedToLoad, InterstitialFailedToLoad, InterstitialClosed };

// What a shown advert shows, and for how long.
struct AdCreative {
    std::string title;
    std::string line;
    int seconds = 0;
};

// How a show ended: finished or skipped come with the creative.
struct AdShowResult {
    AdOutcome outcome = AdOutcome::Failed;
    std::optional<AdCreative> creative;
};

// The protocol's name of a kind ("banner", "rewardedVideo", ...): also the video placements' names.
std::string_view AdKindName(AdKind kind);
// The protocol's name of an outcome ("loaded", "not ready", ...).
std::string_view AdOutcomeName(AdOutcome outcome);

class Adverts {
public:
    explicit Adverts(Backend& backend);

    // Loads an advert of `kind` from `unit`; `Loaded` or `Failed` goes to `done` (which may be empty).
    Ticket Load(AdKind kind, const std::string& unit, std::function<void(AdOutcome)> done);
    // Starts the video placements with the video game id `gameId` as their unit: they load themselves from now on.
    void StartVideos(const std::string& gameId);
    // Shows the loaded advert of `kind`; how it ended goes to `done` (which may be empty).
    Ticket Show(AdKind kind, const std::string& unit, std::function<void(const AdShowResult&)> done);
    // Whether an advert of `kind` has loaded and not been shown.
    bool IsReady(AdKind kind) const;
    // The advert of `kind` that a show put on the screen has been closed by the player.
    void Dismissed(AdKind kind);
    // Hands every notice to `listener` until the ticket goes.
    Ticket Listen(std::function<void(AdNotice)> listener);

    // What the client shares with its requests in flight, which may outlive it (defined with the client's code).
    struct State;

private:
    Backend& m_Backend;
    std::shared_ptr<State> m_State;
};

} // namespace wc::online
