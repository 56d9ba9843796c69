#include "server/ad_desk.h"

#include <algorithm>

namespace wc::server {
namespace {

// Our own little adverts, for bakeries and cafés that do not exist.
struct Reel {
    const char* title;
    const char* line;
};
constexpr std::array<Reel, 4> kReels = {{{"Crumbhollow Bakery", "Warm scones every morning, jam on the side."},
                                         {"The Frosted Whisk", "Twelve kinds of cupcake and a very patient cat."},
                                         {"Sugarloaf Tea Rooms", "Tea for two, cake for three."},
                                         {"Meringue & Mallow", "Light as a cloud, sweet as a Sunday."}}};

// How long each kind plays; a banner stays on screen and has no running time.
int SecondsOf(std::string_view kind) {
    if (kind == "interstitial") return 5;
    if (kind == "video") return 15;
    if (kind == "rewardedVideo") return 30;
    return 0;
}

std::string Next(std::deque<std::string>& queue, std::string_view fallback) {
    if (queue.empty()) return std::string(fallback);
    std::string outcome = std::move(queue.front());
    queue.pop_front();
    return outcome;
}

} // namespace

bool AdDesk::IsKind(std::string_view kind) {
    return std::find(kKinds.begin(), kKinds.end(), kind) != kKinds.end();
}

void AdDesk::Script(std::string_view kind, const std::vector<std::string>& loads,
                    const std::vector<std::string>& shows) {
    const std::scoped_lock lock(mutex_);
    Queues& queues = queues_[std::string(kind)];
    queues.loads.insert(queues.loads.end(), loads.begin(), loads.end());
    queues.shows.insert(queues.shows.end(), shows.begin(), shows.end());
}

std::string AdDesk::Load(std::string_view kind) {
    const std::scoped_lock lock(mutex_);
    return Next(queues_[std::string(kind)].loads, kLoadOutcomes[0]);
}

ShowAnswer AdDesk::Show(std::string_view kind) {
    const std::scoped_lock lock(mutex_);
    Queues& queues = queues_[std::string(kind)];
    ShowAnswer answer{.outcome = Next(queues.shows, kShowOutcomes[0]), .creative = std::nullopt};
    if (answer.outcome == "finished" || answer.outcome == "skipped") {
        const Reel& reel = kReels[queues.shown++ % kReels.size()];
        answer.creative = Creative{.title = reel.title, .line = reel.line, .seconds = SecondsOf(kind)};
    }
    return answer;
}

} // namespace wc::server
