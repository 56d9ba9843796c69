#pragma once

#include <array>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::server {

// What an advert shows while it plays.
struct Creative {
    std::string title;
    std::string line;
    int seconds = 0;
};

// The answer to showing an advert: its outcome, and what it showed when it played (finished or skipped).
struct ShowAnswer {
    std::string outcome;
    std::optional<Creative> creative;
};

// The advert service the server plays, for the game's banner, interstitial and videos. Each load answers "loaded"
// and each show "finished", unless an administrator has scripted outcomes for that kind: those answer the next
// calls in order, then the defaults come back. Safe to use from any thread.
class AdDesk {
public:
    static constexpr std::array<std::string_view, 4> kKinds = {"banner", "interstitial", "video", "rewardedVideo"};
    static constexpr std::array<std::string_view, 2> kLoadOutcomes = {"loaded", "failed"};
    static constexpr std::array<std::string_view, 4> kShowOutcomes = {"finished", "skipped", "failed", "not ready"};

    // Whether the text is one of the kinds of advert.
    static bool IsKind(std::string_view kind);

    // Queues outcomes for the next loads and shows of the kind, after those already queued.
    void Script(std::string_view kind, const std::vector<std::string>& loads, const std::vector<std::string>& shows);
    // The outcome of loading an advert of the kind.
    std::string Load(std::string_view kind);
    // The outcome of showing an advert of the kind, with its creative.
    ShowAnswer Show(std::string_view kind);

private:
    struct Queues {
        std::deque<std::string> loads;
        std::deque<std::string> shows;
        std::size_t shown = 0; // picks the next creative
    };

    std::mutex mutex_;
    std::map<std::string, Queues, std::less<>> queues_;
};

} // namespace wc::server
