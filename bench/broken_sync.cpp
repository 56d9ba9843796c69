/*
 * Boots the game as a new player in a real window against three faulty local servers in turn, and
 * makes the slowest frame of each boot a figure. The entry point opens SDL once, writes the
 * settings that server and game share, and has each server running before the boot that talks to
 * it. A boot steps the world at 60 paced frames a second until the sync has finished and Play can
 * be tapped, measuring from the first request on. A run that cannot be measured carries its reason
 * in its timing and ends as a skipped figure.
 */
#include "broken_sync.h"

#include "drawn_frame.h"
#include "engine/input.h"
#include "engine/ui/control.h"
#include "platform/window.h"
#include "scenes/game.h"
#include "scratch_data.h"
#include "services/varnok_controller.h"
#include "tests/support/cutting_proxy.h"
#include "tests/support/server_process.h"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <httplib.h>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <thread>

namespace wc::bench {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr float FRAME_SECONDS = 1.f / 60;
// Rounded up from 16,666.67 microseconds, so the pacing falls only 20 microseconds behind in 60
// frames.
constexpr auto FRAME_PERIOD = std::chrono::microseconds(16'667);
constexpr double FRAME_BUDGET_MS = 1000.0 / 60;
constexpr std::size_t SLOWEST_STAGES_SHOWN = 3;
constexpr std::string_view PLAY_BUTTON = "PlayButton";
constexpr const char* SERVER_PROGRAM = "wobblecrest-server";
constexpr const char* RECORD_FIND = "/PlayerProfile/find";
// Keys and passwords of this run alone, in the settings' own forms.
const std::string API_KEY(64, 'c');
const std::string SECRET_KEY(64, 'd');
constexpr const char* ACCOUNT_PASSWORD = "271828";

// Whether the boot screen's Play shows with nothing over it.
bool PlayShows(engine::World& world) {
    // Being active and tappable is not enough: the hit test at the button's centre must answer
    // this very control, which fails while something else lies on top there.
    for (engine::Control* c : world.Controls())
        if (c->Object().Name() == PLAY_BUTTON && c->IsActive() && c->Tappable() &&
            engine::Input::TopControlAt(world, engine::ScreenCentre(world, *c)) == c)
            return true;
    return false;
}

// What one boot measured. A non-empty `failed` makes the figure a skipped one, and the numbers are
// then ignored.
struct SyncTiming {
    double slowestMs = 0;
    std::string slowestCause;
    int frames = 0;         // frames from the first request to the sync's end
    double realSeconds = 0; // the same span in real time
    std::string failed;
};

SyncTiming Failed(std::string why) {
    SyncTiming timing;
    timing.failed = std::move(why);
    return timing;
}

// A new player's boot, drawn and paced, against `server`; `requestsSent` says whether the sync has sent its first
// request yet. (A returning player's map loads under the boot screen meanwhile, which is the map's own cost.)
SyncTiming PacedBoot(const std::string& server, const std::function<bool()>& requestsSent, const SyncPlan& plan,
                     const fs::path& gameConfig, const char* argv0) {
    SyncTiming timing;
    // The order of these locals matters because they are destroyed in reverse: the window goes
    // before the game whose content it was given, and the game before the scratch data its options
    // were made from.
    const ScratchData data("sync");
    RunOptions options = GameOptions(data);
    options.server = server;
    options.config = gameConfig;
    Game game(options, false, argv0);
    platform::Window window("wobblecrest-bench sync", DRAWN_WIDTH, DRAWN_HEIGHT, game.Content());
    if (!window.Valid()) {
        timing.failed = "no window";
        return timing;
    }
    engine::World& world = game.World();
    world.SetScreenSize(window.Device().OutputSize());
    world.SetRenderDevice(&window.Device());
    // Boot runs before the clock starts, so its time counts neither as a frame nor towards the
    // limit.
    game.Boot();
    world.SetProfiling(true);
    const Clock::time_point start = Clock::now();
    Clock::time_point firstRequest{}, next = start;
    bool under = false;
    // The controller may not exist yet in the first frames, so a null instance counts as not
    // finished.
    const auto synced = [] {
        const VarnokController* cloud = VarnokController::Instance();
        return cloud && cloud->m_Finish;
    };
    while (!(synced() && PlayShows(world))) {
        // The limit runs from the start of the loop, not from the first request, so a game that
        // never sends one is stopped too.
        if (Clock::now() - start > std::chrono::duration<double>(plan.limitSeconds)) {
            timing.failed = fmt::format("the sync did not end within {} s", plan.limitSeconds);
            break;
        }
        const Clock::time_point before = Clock::now();
        world.Step(FRAME_SECONDS);
        const double spent = Milliseconds(Clock::now() - before);
        // Checked after the step, so the frame in which the first request is noticed is itself
        // measured, and the real-time span starts at that frame's beginning. Earlier frames are
        // drawn and paced but leave no trace in the timing.
        if (!under && requestsSent()) {
            under = true;
            firstRequest = before;
        }
        if (under) {
            ++timing.frames;
            if (spent > timing.slowestMs) {
                timing.slowestMs = spent;
                timing.slowestCause = world.LastFrameProfile().Slowest(SLOWEST_STAGES_SHOWN);
            }
        }
        // The deadline advances from the last deadline, not from now, so lost time is caught up.
        // If the first frame takes 50 ms and the next ones 1 ms each, the second and third start
        // without a sleep and the fourth ends by sleeping until about 66.7 ms.
        next += FRAME_PERIOD;
        std::this_thread::sleep_until(next);
    }
    timing.realSeconds = under ? std::chrono::duration<double>(Clock::now() - firstRequest).count() : 0;
    // A time-out keeps its own message; this one is for a loop that ended normally without any
    // request seen, where there would be no frame to report.
    if (timing.failed.empty() && !under) timing.failed = "the game sent no request";
    world.SetProfiling(false);
    // The window, and its device with it, is destroyed before the game, so the world must let go
    // of the pointer here.
    world.SetRenderDevice(nullptr);
    return timing;
}

// The settings of the run's server and of the game that talks to it, in `folder`.
void WriteSettings(const fs::path& folder) {
    // Both files carry the same two keys, so the game's requests match what this server was given.
    // Each stream is a temporary that closes at the end of its statement, so the files are
    // complete before a server or game reads them.
    const nlohmann::json server = {{"apiKey", API_KEY}, {"secretKey", SECRET_KEY}, {"admins", nlohmann::json::array()}};
    std::ofstream(folder / "server.json") << server.dump();
    const nlohmann::json game = {{"CLOUD_ApiKey", API_KEY},
                                 {"CLOUD_SecretKey", SECRET_KEY},
                                 {"CLOUD_Password", ACCOUNT_PASSWORD},
                                 {"CLOUD_MailDomain", "players.test"}};
    std::ofstream(folder / "game.json") << game.dump();
}

// The real server, its settings in `folder` and its store in `store`, behind a proxy that cuts the record's find as
// `cut` says.
SyncTiming ThroughCut(testing::CuttingProxy::Cut cut, const SyncPlan& plan, const fs::path& folder,
                      const fs::path& store, const char* argv0) {
    const fs::path program = fs::path(argv0).parent_path() / SERVER_PROGRAM;
    if (!fs::exists(program)) return Failed(fmt::format("no {} beside the benchmark", SERVER_PROGRAM));
    fs::create_directories(store);
    // Declared before the proxy, so the server outlives the proxy that forwards to its port. Both
    // live until PacedBoot has returned.
    const testing::ServerProcess server(program.string(), store, folder / "server.json");
    if (server.Url().empty()) return Failed("the server did not start");
    testing::CuttingProxy proxy(server.Port(), RECORD_FIND, cut);
    return PacedBoot(
        fmt::format("http://127.0.0.1:{}", proxy.Port()), [&proxy] { return proxy.Requests() > 0; }, plan,
        folder / "game.json", argv0);
}

// A server that answers every request with a reply cut short.
SyncTiming Garbage(const SyncPlan& plan, const fs::path& folder, const char* argv0) {
    httplib::Server nonsense;
    // Atomic because the handlers count on the server's threads while the frame loop reads.
    std::atomic<int> requests{0};
    const auto garbage = [&requests](const httplib::Request&, httplib::Response& response) {
        ++requests;
        // The object breaks off after its first key, so the reply arrives as ordinary JSON content
        // and fails only when it is parsed.
        response.set_content("{\"userName\":", "application/json");
    };
    nonsense.Post(".*", garbage);
    nonsense.Get(".*", garbage);
    // Binding comes before the thread starts, so the port is already known when the game's address
    // is built.
    const int port = nonsense.bind_to_any_port("127.0.0.1");
    std::thread serving([&nonsense] { nonsense.listen_after_bind(); });
    SyncTiming timing = PacedBoot(
        fmt::format("http://127.0.0.1:{}", port), [&requests] { return requests > 0; }, plan, folder / "game.json",
        argv0);
    // Listening blocks its thread until the stop, so joining first would wait for ever. The join
    // also keeps `requests` alive for as long as a handler could count in it.
    nonsense.stop();
    serving.join();
    return timing;
}

Figure AsFigure(std::string_view how, const SyncTiming& timing) {
    Figure figure;
    figure.name = fmt::format("sync against a server that {}, slowest drawn frame vs 60 a second", how);
    figure.unit = "ms";
    // The goal is a multiple of the floor: 1 asks the slowest frame to fit within a single frame's
    // 16.67 ms.
    figure.goal = 1;
    if (!timing.failed.empty()) {
        figure.skipped = timing.failed;
        return figure;
    }
    figure.name = fmt::format("sync against a server that {} ({} frames, {:.1f} s to its end), slowest drawn frame "
                              "vs 60 a second",
                              how, timing.frames, timing.realSeconds);
    figure.ours = timing.slowestMs;
    figure.floor = FRAME_BUDGET_MS;
    if (figure.ours > FRAME_BUDGET_MS) figure.note = "the slowest frame: " + timing.slowestCause;
    return figure;
}

} // namespace

std::vector<Figure> MeasureBrokenSync(const SyncPlan& plan, const char* argv0) {
    const std::vector<std::string_view> ways = {"dies at the record's find", "stalls at the record's find",
                                                "answers garbage"};
    // A failed start has already shut SDL's video down again, so this path returns without
    // StopDrawing.
    if (!StartDrawing()) {
        std::vector<Figure> skipped;
        skipped.reserve(ways.size());
        for (const std::string_view how : ways)
            skipped.push_back(AsFigure(how, Failed("no display")));
        return skipped;
    }
    const ScratchData folder("sync-servers");
    WriteSettings(folder.Dir());
    std::vector<Figure> figures;
    const fs::path& dir = folder.Dir();
    // Each run has its own store folder, so the second server does not find what the first boot
    // left behind.
    figures.push_back(AsFigure(ways[0], ThroughCut(testing::CuttingProxy::Cut::Close, plan, dir, dir / "dies", argv0)));
    figures.push_back(
        AsFigure(ways[1], ThroughCut(testing::CuttingProxy::Cut::Stall, plan, dir, dir / "stalls", argv0)));
    figures.push_back(AsFigure(ways[2], Garbage(plan, folder.Dir(), argv0)));
    StopDrawing();
    return figures;
}

} // namespace wc::bench
