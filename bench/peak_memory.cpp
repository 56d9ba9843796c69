/*
 * Measures the game's peak memory by running this same program again as a child and reading its
 * output. The parent side starts one child for the map and one for the level, parses their lines
 * into a report and picks named points out of it as figures. The child side opens a window, steps
 * the game frame by frame and prints a point at each stage it reaches. The two sides share nothing
 * but that text, so the words and the order of the numbers must agree between printing and
 * parsing.
 */
#include "peak_memory.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "drawn_frame.h"
#include "engine/random.h"
#include "legal_moves.h"
#include "map_figures.h"
#include "platform/window.h"
#include "scenes/game.h"
#include "scratch_data.h"
#include "screens/map_controller.h"
#include "screens/map_scroll.h"

#include <SDL.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <malloc.h>
#include <memory>
#include <sstream>
#include <string>
#include <system_error>

namespace wc::bench {

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;
constexpr double GOAL_MB = 150;
constexpr int READY_FRAMES = 60 * 10;    // the level's intro, before the board takes moves
constexpr int MAX_MOVE_FRAMES = 60 * 60; // a move still under way after a minute is given up on
constexpr int MEASURED_LEVEL_NUMBER = 1;
constexpr std::array<std::string_view, 3> DRIVERS_WITHOUT_DISPLAY = {"offscreen", "dummy", "evdev"};

// A line of /proc/self/status in kB ("VmHWM", "VmRSS"), or 0.
long StatusKb(std::string_view key) {
    std::ifstream status("/proc/self/status");
    // The colon test makes the key match a whole name, and the size test keeps the index inside
    // the line. "VmRSS:   122880 kB" gives 122880: the stream skips the blanks and stops at the
    // unit.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key) && line.size() > key.size() && line[key.size()] == ':') {
            std::istringstream in(line.substr(key.size() + 1));
            long kb = 0;
            in >> kb;
            return kb;
        }
    return 0;
}

// What the heap holds now, in kB: the allocator's blocks in use, its own mapped ones among them.
long HeapKb() {
    const struct mallinfo2 info = mallinfo2();
    return long((info.uordblks + info.hblkhd) / 1024);
}

// Peak, resident, heap, mapped files: RunChild reads the numbers back in this order. The flush
// sends the line to the pipe at once, so a child that dies later still leaves the points it had
// reached.
void PrintPoint(std::string_view name) {
    fmt::print("point {} {} {} {} {}\n", name, StatusKb("VmHWM"), StatusKb("VmRSS"), HeapKb(), StatusKb("RssFile"));
    std::fflush(stdout);
}

std::string RendererName(SDL_Window* window) {
    SDL_RendererInfo info{};
    SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0) return "none";
    return info.name;
}

// The map's worlds, from its controller.
int MapWorlds() {
    const GameManager* gm = GameManager::Instance();
    const UIProgMap* map = gm ? gm->UIProgMapInstance() : nullptr;
    return map ? map->WorldCount() : 1;
}

// Shows the map as a returning player's boot does, then scrolls it from world 1 to the last.
int MeasureMap(const MemoryPlan& plan, Game& game, engine::RenderDevice& device) {
    engine::World& world = game.World();
    const auto frame = [&] { world.Step(FRAME_SECONDS); };
    // With drawAll false the boot steps without a device, so nothing is drawn until the real one
    // is set below for the shown frames.
    world.SetRenderDevice(plan.drawAll ? &device : nullptr);
    std::string why;
    BootToMap(game, frame, why);
    world.SetRenderDevice(&device);
    if (!why.empty()) {
        fmt::print("failed {}\n", why);
        return 1;
    }
    for (int f = 0; f < plan.shownFrames; ++f)
        frame();
    PrintPoint("shown");
    if (plan.framesPerWorld <= 0) return 0;
    ScrollPanel* panel = world.FindComponent<ScrollPanel>();
    if (!panel) {
        fmt::print("failed the map has no scroll panel\n");
        return 1;
    }
    const float from = panel->Highest(), to = panel->Lowest();
    // With 4 frames a world and 5 worlds the scroll takes 4 * 4 = 16 frames. A single world would
    // give 0, raised to 1 so that the panel still goes to its end. Counting from 1 to `frames`
    // makes the last step land on `to`.
    const int frames = std::max(1, plan.framesPerWorld * (MapWorlds() - 1));
    for (int f = 1; f <= frames; ++f) {
        panel->SetAnchoredPosition({panel->AnchoredPosition().x, from + (to - from) * float(f) / float(frames)});
        frame();
    }
    PrintPoint("scrolled");
    return 0;
}

// Plays level 1: its intro, then random legal moves until each is over.
int MeasureLevel(const MemoryPlan& plan, Game& game, engine::RenderDevice& device) {
    engine::World& world = game.World();
    world.SetRenderDevice(plan.drawAll ? &device : nullptr);
    game.Boot();
    const auto board = [] {
        const GameManager* gm = GameManager::Instance();
        return gm ? gm->BoardInstance() : nullptr;
    };
    const auto ready = [&] { return board() && board()->LevelStarted() && board()->CanMove(); };
    for (int i = 0; i < READY_FRAMES && !ready(); ++i)
        world.Step(FRAME_SECONDS);
    if (!ready()) {
        fmt::print("failed the level did not start\n");
        return 1;
    }
    Board& b = *board();
    for (int move = 0; move < plan.levelMoves; ++move) {
        const auto moves = LegalMoves(b);
        if (moves.empty()) break;
        const auto [x, y] = moves[std::size_t(world.GameRandom().Range(0, int(moves.size())))];
        world.StartRoutine(b.Object(), b.SwapCell(*x, *y));
        // A move is over when the board takes moves and is not locked. One still under way after
        // 3600 steps is left as it is, and the loop goes on to look for the next.
        for (int f = 0; f < MAX_MOVE_FRAMES && !(b.CanMove() && !b.IsBoardLockedDuringMove()); ++f)
            world.Step(FRAME_SECONDS);
    }
    world.SetRenderDevice(&device);
    for (int f = 0; f < plan.shownFrames; ++f)
        world.Step(FRAME_SECONDS);
    PrintPoint("played");
    return 0;
}

struct Point {
    double hwmMb = 0, rssMb = 0, heapMb = 0, filesMb = 0;
};
struct ChildReport {
    std::string renderer;
    std::vector<std::pair<std::string, Point>> points;
    std::string failed;
};

ChildReport RunChild(std::string_view what, bool quick) {
    ChildReport report;
    std::error_code error;
    // The link is resolved here, in the parent: in the shell that popen starts, /proc/self/exe
    // would name the shell. The path stands in single quotes in the command so that spaces do not
    // split it.
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) {
        report.failed = "cannot find the benchmark's own program";
        return report;
    }
    const std::string command = fmt::format("'{}' --peak-memory {}{}", self.string(), what, quick ? " --quick" : "");
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        report.failed = "cannot start the child process";
        return report;
    }
    std::string out;
    std::array<char, 512> buffer{};
    while (std::fgets(buffer.data(), int(buffer.size()), pipe))
        out += buffer.data();
    // pclose waits for the child and gives its status, which is used only in the message for a
    // child that printed neither a point nor a reason.
    const int status = pclose(pipe);
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "renderer") {
            in >> report.renderer;
        } else if (word == "point") {
            std::string name;
            long hwm = 0, rss = 0, heap = 0, files = 0;
            in >> name >> hwm >> rss >> heap >> files;
            // Kilobytes become megabytes: "point shown 153600 122880 71680 35840" is a peak of 150
            // MB, with 120 resident, 70 in the heap and 35 in mapped files.
            report.points.emplace_back(
                name, Point{double(hwm) / 1024, double(rss) / 1024, double(heap) / 1024, double(files) / 1024});
        } else if (word == "failed" || word == "skipped") {
            std::getline(in >> std::ws, report.failed);
        }
    }
    if (report.failed.empty() && report.points.empty())
        report.failed = fmt::format("the child process gave no reading (status {})", status);
    return report;
}

Figure PeakFigure(std::string name, const ChildReport& report, std::string_view point, bool quick) {
    Figure figure;
    figure.unit = "MB";
    figure.goal = 1;
    figure.floor = GOAL_MB;
    figure.name = std::move(name);
    // A reason for failure outweighs the points already read: a map child that printed "shown" and
    // then found no scroll panel has both its figures skipped.
    if (!report.failed.empty()) {
        figure.skipped = report.failed;
        return figure;
    }
    for (const auto& [at, p] : report.points)
        if (at == point) {
            figure.name += fmt::format(" ({} renderer)", report.renderer);
            figure.ours = p.hwmMb;
            // With 120 MB resident, 70 in the heap and 35 in files, the rest is 15 MB. Heap blocks
            // not yet touched count as heap but not as resident, so the difference can fall below
            // zero and is held at 0.
            figure.note = fmt::format("resident now {:.0f} MB: the heap {:.0f} MB, mapped files (the program and its "
                                      "libraries) {:.0f} MB, the rest {:.0f} MB",
                                      p.rssMb, p.heapMb, p.filesMb, std::max(0.0, p.rssMb - p.heapMb - p.filesMb));
            return figure;
        }
    figure.skipped = quick ? std::string("not in a quick run") : fmt::format("no reading {}", point);
    return figure;
}

} // namespace

int RunPeakMemoryChild(std::string_view what, const MemoryPlan& plan, const char* argv0) {
    if (what != "map" && what != "level") {
        fmt::print("failed no such measurement: {}\n", what);
        return 2;
    }
    // The game holds its sounds as a player's does, also on a machine with no sound card (the null output).
    setenv("ALSOFT_DRIVERS", "null", 0);
    // SDL's software renderer, unpaced.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        fmt::print("skipped no display\n");
        return 0;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    // SDL can start its video subsystem with a driver that shows nothing, so the success above
    // does not prove a display.
    if (!driver ||
        std::ranges::find(DRIVERS_WITHOUT_DISPLAY, std::string_view(driver)) != DRIVERS_WITHOUT_DISPLAY.end()) {
        fmt::print("skipped no display\n");
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return 0;
    }
    int code = 0;
    {
        // This scope ends before SDL is shut down, and the order of declaration sets the order of
        // destruction: the window goes first, then the game whose content it was given, then the
        // scratch folder.
        const ScratchData data(fmt::format("peak-{}", what));
        RunOptions options = GameOptions(data);
        if (what == "level") options.level = MEASURED_LEVEL_NUMBER;
        Game game(options, false, argv0);
        platform::Window window("wobblecrest-bench memory", DRAWN_WIDTH, DRAWN_HEIGHT, game.Content());
        if (!window.Valid()) {
            fmt::print("failed no window\n");
            code = 1;
        } else {
            fmt::print("renderer {}\n", RendererName(window.Handle()));
            game.World().SetScreenSize(window.Device().OutputSize());
            code = what == "map" ? MeasureMap(plan, game, window.Device()) : MeasureLevel(plan, game, window.Device());
            // The window, and its device with it, goes before the game does, so the world must let
            // go of the device here.
            game.World().SetRenderDevice(nullptr);
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return code;
}

std::vector<Figure> MeasurePeakMemory(bool quick) {
    // The map first, then the level, each in a process of its own.
    const ChildReport map = RunChild("map", quick);
    const ChildReport level = RunChild("level", quick);
    return {PeakFigure("peak resident memory, map shown", map, "shown", quick),
            PeakFigure("peak resident memory, map scrolled through every world", map, "scrolled", quick),
            PeakFigure(fmt::format("peak resident memory, level {} played", MEASURED_LEVEL_NUMBER), level, "played",
                       quick)};
}

} // namespace wc::bench
