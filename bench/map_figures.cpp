#include "map_figures.h"

#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/input.h"
#include "engine/ui/control.h"
#include "platform/window.h"
#include "scenes/game.h"
#include "scratch_data.h"
#include "screens/boot_screen.h"
#include "screens/loading_scene.h"
#include "screens/map_controller.h"
#include "screens/map_scroll.h"
#include "timed_device.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <fmt/format.h>
#include <memory>
#include <string_view>
#include <vector>

namespace wc::bench {

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;
constexpr int BOOT_LIMIT_FRAMES = 60 * 60; // a minute of game time at most from the boot to the map taking taps
constexpr double FRAME_BUDGET_MS = 1000.0 / 60;
constexpr double SCROLL_GOAL = 2;               // the scroll's mean drawn frame within twice the drawn floor
constexpr std::size_t SLOWEST_STAGES_SHOWN = 3; // the steps of the frame named in a slow frame's account
constexpr std::string_view PLAY_BUTTON = "PlayButton";
constexpr std::string_view LOADING_SCENE = "LoadingScene";

// The process's CPU time so far, in milliseconds: every thread's, whatever the wall clock did.
double CpuMs() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The boot screen's Play when it shows and nothing lies over it, or nullptr.
engine::Control* ReachablePlay(engine::World& world) {
    for (engine::Control* c : world.Controls())
        if (c->Object().Name() == PLAY_BUTTON && c->IsActive() && c->Tappable() &&
            engine::Input::TopControlAt(world, engine::ScreenCentre(world, *c)) == c)
            return c;
    return nullptr;
}

// Whether the map takes taps: the boot screen and the overlay gone, the controller registered, level popups allowed.
bool MapTakesTaps(engine::World& world) {
    if (FirstScene::Current() || world.IsSceneLoaded(FirstScene::SCENE)) return false;
    if (UILoadingScene::Current() || world.IsSceneLoaded(LOADING_SCENE) || world.Loading()) return false;
    const GameManager* gm = GameManager::Instance();
    const UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr;
    return map && map->CanShowLevelPopup();
}

// The objects of every loaded scene, counted down their trees.
int CountObjects(const engine::GameObject& object) {
    int count = 1;
    for (const auto& child : object.Children())
        count += CountObjects(*child);
    return count;
}
int CountObjects(const engine::World& world) {
    int count = 0;
    for (const engine::Scene* scene : world.LoadedScenes())
        for (const auto& root : scene->Roots())
            count += CountObjects(*root);
    return count;
}

// --- the boot's floor: a plain tree of named objects, built and run ---

struct PlainPart {
    PlainPart() = default;
    virtual ~PlainPart() = default;
    PlainPart(const PlainPart&) = delete;
    PlainPart& operator=(const PlainPart&) = delete;
    virtual void Update(float dt) = 0;
};

struct PlainObject final : PlainPart {
    explicit PlainObject(std::string n) : name(std::move(n)) {}
    void Update(float dt) override {
        x += (target - x) * dt * 8;
        for (const auto& child : children)
            child->Update(dt);
    }
    std::string name;
    float x = 0, target = 1;
    std::vector<std::unique_ptr<PlainObject>> children;
};

constexpr int FLOOR_FAN_OUT = 16; // children under each plain object, about as bushy as the map's trees

// Builds a tree of `objects` plain objects, each with a name of its own, and runs `frames` frames over it; answers the
// CPU milliseconds it took.
double FloorBootMs(int objects, int frames) {
    const double start = CpuMs();
    {
        auto root = std::make_unique<PlainObject>("Root");
        std::vector<PlainObject*> open{root.get()};
        std::size_t next = 0;
        for (int i = 1; i < objects; ++i) {
            PlainObject* parent = open[next];
            parent->children.push_back(std::make_unique<PlainObject>(fmt::format("Object{}", i)));
            open.push_back(parent->children.back().get());
            if (int(parent->children.size()) == FLOOR_FAN_OUT) ++next;
        }
        for (int f = 0; f < frames; ++f)
            root->Update(FRAME_SECONDS);
        KeepAlive(root->children.empty() ? root->x : root->children.back()->x);
    }
    return CpuMs() - start;
}

struct BootTiming {
    double cpuMs = 0;
    int frames = 0;
    int objects = 0;
    std::string failed;
};

BootTiming HeadlessBoot(const char* argv0) {
    const ScratchData data("boot");
    Game game(GameOptions(data), true, argv0);
    game.World().SetScreenSize({DRAWN_WIDTH, DRAWN_HEIGHT});
    BootTiming timing;
    const double start = CpuMs();
    timing.frames = BootToMap(game, [&] { game.World().Step(FRAME_SECONDS); }, timing.failed);
    timing.cpuMs = CpuMs() - start;
    timing.objects = CountObjects(game.World());
    return timing;
}

// --- the scroll ---

struct ScrollTiming {
    double meanMs = 0;
    double slowestMs = 0;
    int slowestFrame = 0;
    std::string slowestCause;
    int frames = 0;
    int worlds = 0;
    std::string failed;
};

ScrollTiming DrawnScroll(const MapPlan& plan, const DrawnPlan& warmUp, const char* argv0) {
    ScrollTiming timing;
    const ScratchData data("map");
    Game game(GameOptions(data), false, argv0);
    platform::Window window("wobblecrest-bench map", DRAWN_WIDTH, DRAWN_HEIGHT, game.Content());
    if (!window.Valid()) {
        timing.failed = "no window";
        return timing;
    }
    TimedDevice device(window.Device());
    engine::World& world = game.World();
    world.SetScreenSize(device.OutputSize());
    world.SetRenderDevice(plan.drawBoot ? &device : nullptr);
    const auto frame = [&] { world.Step(FRAME_SECONDS); };
    BootToMap(game, frame, timing.failed);
    world.SetRenderDevice(&device);
    const UIProgMap* map = timing.failed.empty() ? GameManager::Instance()->UIProgMapInstance() : nullptr;
    ScrollPanel* panel = world.FindComponent<ScrollPanel>();
    if (timing.failed.empty() && (!map || !panel)) timing.failed = "the map has no scroll panel";
    if (!timing.failed.empty()) {
        world.SetRenderDevice(nullptr);
        return timing;
    }
    // From world 1 (the scroll's highest anchored y: the camera at its lowest) to the top of the last world, a
    // little further each frame, as a finger's long drag would take it.
    timing.worlds = map->WorldCount();
    const float from = panel->Highest(), to = panel->Lowest();
    timing.frames = std::max(1, plan.framesPerWorld * std::max(1, timing.worlds - 1));
    for (int f = 0; f < warmUp.warmUpFrames; ++f) // the map as it first shows, at world 1
        frame();
    world.SetProfiling(true);
    (void)device.TakeFrameNotes(); // what the boot loaded is not the scroll's
    std::chrono::steady_clock::duration total{}, slowest{};
    for (int f = 1; f <= timing.frames; ++f) {
        const float t = float(f) / float(timing.frames);
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, from + (to - from) * t});
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto spent = std::chrono::steady_clock::now() - start;
        total += spent;
        const std::string notes = device.TakeFrameNotes();
        if (spent > slowest) {
            slowest = spent;
            timing.slowestFrame = f;
            timing.slowestCause = world.LastFrameProfile().Slowest(SLOWEST_STAGES_SHOWN) + "; " + notes;
        }
    }
    world.SetProfiling(false);
    world.SetRenderDevice(nullptr);
    timing.meanMs = Milliseconds(total) / timing.frames;
    timing.slowestMs = Milliseconds(slowest);
    return timing;
}

} // namespace

int BootToMap(Game& game, const std::function<void()>& frame, std::string& why) {
    engine::World& world = game.World();
    game.Settings().SetInt(FirstScene::KEY_FIRST_TIME, 1); // a returning player: the map loads under the boot screen
    game.Boot();
    int frames = 0;
    bool tapped = false;
    while (frames < BOOT_LIMIT_FRAMES) {
        if (!tapped) {
            if (engine::Control* play = ReachablePlay(world)) {
                // A finger's tap: down in one frame, up in the next.
                const glm::vec2 at = engine::ScreenCentre(world, *play);
                world.GetInput().QueuePointer(engine::PointerPhase::Down, at);
                frame();
                world.GetInput().QueuePointer(engine::PointerPhase::Up, at);
                frame();
                frames += 2;
                tapped = true;
                continue;
            }
        } else if (MapTakesTaps(world)) {
            return frames;
        }
        frame();
        ++frames;
    }
    why = tapped ? "the map did not take taps within a minute of game time" : "the boot screen's Play did not show";
    return 0;
}

Figure MeasureBootToMap(const MapPlan& plan, const char* argv0) {
    Figure figure;
    figure.name = "boot to an interactive map, headless, CPU time";
    figure.unit = "ms";
    const BootTiming first = HeadlessBoot(argv0);
    if (!first.failed.empty()) {
        figure.skipped = first.failed;
        return figure;
    }
    BootTiming kept = first;
    // Ours and the floor take turns; the floor builds as many objects and runs as many frames as the first boot did.
    const Best best = BestOfTurns(
        plan.bootRuns,
        [&] {
            const BootTiming t = HeadlessBoot(argv0);
            if (t.failed.empty() && t.cpuMs < kept.cpuMs) kept = t;
            return t.failed.empty() ? t.cpuMs : first.cpuMs;
        },
        [&] { return FloorBootMs(first.objects, first.frames); });
    figure.name = fmt::format("boot to an interactive map ({} frames, {} objects), headless, CPU time", kept.frames,
                              kept.objects);
    figure.ours = std::min(first.cpuMs, best.ours);
    figure.floor = best.floor;
    return figure;
}

std::vector<Figure> MeasureMapScroll(const MapPlan& plan, const DrawnPlan& floorPlan, const char* argv0) {
    Figure mean, slowest;
    mean.name = "map scroll through every world, drawn frame";
    mean.unit = "ms";
    mean.goal = SCROLL_GOAL;
    slowest.name = "map scroll, slowest drawn frame vs 60 a second";
    slowest.unit = "ms";
    slowest.goal = 1;
    if (!StartDrawing()) {
        mean.skipped = slowest.skipped = "no display";
        return {mean, slowest};
    }
    std::string why;
    const double floorMs = DrawnFloorMs(floorPlan, why);
    ScrollTiming timing;
    if (why.empty()) {
        timing = DrawnScroll(plan, floorPlan, argv0);
        why = timing.failed;
    }
    StopDrawing();
    if (!why.empty()) {
        mean.skipped = slowest.skipped = why;
        return {mean, slowest};
    }
    mean.name = fmt::format("map scroll, world 1 to {} ({} frames, {}x{}), drawn frame", timing.worlds, timing.frames,
                            DRAWN_WIDTH, DRAWN_HEIGHT);
    mean.ours = timing.meanMs;
    mean.floor = floorMs;
    slowest.name = fmt::format("map scroll, slowest drawn frame (frame {} of {}) vs 60 a second", timing.slowestFrame,
                               timing.frames);
    slowest.ours = timing.slowestMs;
    slowest.floor = FRAME_BUDGET_MS;
    if (slowest.ours > FRAME_BUDGET_MS) slowest.note = "the slowest frame: " + timing.slowestCause;
    return {mean, slowest};
}

} // namespace wc::bench
