/*
 * Swaps two colour bombs on a freshly booted level and times every frame until the board takes
 * moves again. One routine plays the combo for both modes: the caller passes in how to advance a
 * frame, and the drawn mode adds a device that notes what drawing loaded. The headless combo is
 * played several times beside the bare frame loop and the best is kept; the drawn one is played
 * once, after its own floor. Three figures come back in a fixed order, and one that could not be
 * measured carries the reason.
 */
#include "combo_frame.h"

#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "frame_floor.h"
#include "platform/window.h"
#include "scenes/game.h"
#include "scratch_data.h"
#include "timed_device.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>
#include <functional>
#include <memory>

namespace wc::bench {

namespace {

constexpr float FRAME_SECONDS = 1.f / 60;
constexpr int READY_FRAMES = 60 * 10; // the level's intro, before the board takes moves
constexpr int COMBO_FRAMES = 60 * 60; // a minute at most for the combo, its cascades and its refills
constexpr double FRAME_BUDGET_MS = 1000.0 / 60;
constexpr int MEASURED_LEVEL_NUMBER = 1;
constexpr std::size_t SLOWEST_STAGES_SHOWN = 3; // the steps of the frame named in a slow frame's account

// The numbers count only while `failed` is empty. `slowestFrame` starts at 0, the first frame
// after the swap.
struct ComboTiming {
    double meanMicros = 0; // per frame, from the swap to the board taking moves again
    double slowestMicros = 0;
    int slowestFrame = 0;     // counted from the swap
    std::string slowestCause; // the slowest frame's longest steps, and what its drawing loaded
    int frames = 0;
    std::string failed;
};

// Two neighbouring cells with pieces, nearest the board's middle, made colour bombs; none when there are none.
std::pair<Cell*, Cell*> PlaceBombs(Board& board) {
    const int midRow = board.Height() / 2, midCol = board.Width() / 2;
    std::pair<Cell*, Cell*> best{nullptr, nullptr};
    // Larger than any distance on a board, so the first pair found replaces it.
    int bestDistance = 1 << 20;
    for (int r = 0; r < board.Height(); ++r)
        for (int c = 0; c + 1 < board.Width(); ++c) {
            // The left cell stands for the pair, and the loop stops one column short so that its
            // right neighbour exists. Both need a piece, since both are turned into bombs below.
            if (!board.IsBoardPositionValidAndContainTile(r, c) || !board.IsBoardPositionValidAndContainTile(r, c + 1))
                continue;
            // Steps along rows and columns from the middle. On a full 9 by 9 board the middle is
            // row 4, column 4, so the pair is columns 4 and 5 of row 4, at distance 0. Ties keep
            // the first pair in reading order: with no piece at row 4, column 4, the pair starting
            // at row 3, column 4 wins at distance 1.
            const int distance = std::abs(r - midRow) + std::abs(c - midCol);
            if (distance < bestDistance) {
                bestDistance = distance;
                best = {board.GetCellByRowAndColumn(r, c), board.GetCellByRowAndColumn(r, c + 1)};
            }
        }
    if (best.first) {
        best.first->GetTile()->SetTile(TileType::BOMB, 0);
        best.second->GetTile()->SetTile(TileType::BOMB, 0);
    }
    return best;
}

// Boots the game on the level, waits for the board, swaps two bombs and times every frame until the board takes
// moves again. `frame` advances (and, in a window, draws) one frame; `device`, when there is one, notes what each
// frame's drawing loaded.
ComboTiming PlayCombo(Game& game, const std::function<void()>& frame, TimedDevice* device = nullptr) {
    ComboTiming timing;
    game.Boot();
    // Looked up again on each call, because the game manager and its board may not exist until
    // some frames after the boot.
    const auto board = [] {
        const GameManager* gm = GameManager::Instance();
        return gm ? gm->BoardInstance() : nullptr;
    };
    for (int i = 0; i < READY_FRAMES && !(board() && board()->LevelStarted() && board()->CanMove()); ++i)
        frame();
    Board* b = board();
    if (!b || !b->LevelStarted()) {
        timing.failed = "the level did not start";
        return timing;
    }
    const auto [a, c] = PlaceBombs(*b);
    if (!a) {
        timing.failed = "no two neighbouring pieces";
        return timing;
    }
    // The swap is started as a routine on the board itself, without any input, so its work is done
    // in the timed frames that follow.
    game.World().StartRoutine(b->Object(), b->SwapCell(*a, *c));
    game.World().SetProfiling(true);
    if (device) (void)device->TakeFrameNotes(); // what the intro loaded is not the combo's
    std::chrono::steady_clock::duration total{}, slowest{};
    // The end is tested after a frame, never before the first, so at least one frame is timed and
    // the mean below cannot divide by zero.
    while (timing.frames < COMBO_FRAMES) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        const auto spent = std::chrono::steady_clock::now() - start;
        total += spent;
        // Taken after every frame, slow or not, so that notes never pile up and get blamed on a
        // later frame. It sits after the clock is read, which keeps its own cost out of the
        // timing.
        const std::string notes = device ? device->TakeFrameNotes() : std::string();
        if (spent > slowest) {
            slowest = spent;
            timing.slowestFrame = timing.frames;
            // Read at once, since the profile is that of the last frame and the next step replaces
            // it.
            timing.slowestCause = game.World().LastFrameProfile().Slowest(SLOWEST_STAGES_SHOWN);
            if (!notes.empty()) timing.slowestCause += "; " + notes;
        }
        ++timing.frames;
        if (b->CanMove() && !b->IsBoardLockedDuringMove()) break;
    }
    timing.meanMicros = Microseconds(total) / timing.frames;
    timing.slowestMicros = Microseconds(slowest);
    return timing;
}

// Each call boots a new game on its own scratch data, so nothing carries over from one run to the
// next.
ComboTiming Headless(const char* argv0, std::uint64_t seed) {
    const ScratchData data("combo");
    Game game(GameOptions(data, seed, MEASURED_LEVEL_NUMBER), true, argv0);
    return PlayCombo(game, [&] { game.World().Step(FRAME_SECONDS); });
}

ComboTiming Drawn(const char* argv0, std::uint64_t seed) {
    const ScratchData data("combo");
    Game game(GameOptions(data, seed, MEASURED_LEVEL_NUMBER), false, argv0);
    platform::Window window("wobblecrest-bench combo", DRAWN_WIDTH, DRAWN_HEIGHT, game.Content());
    if (!window.Valid()) {
        ComboTiming failed;
        failed.failed = "no window";
        return failed;
    }
    // Stands between the world and the window's device. It is destroyed before the game, which is
    // why the world's pointer is cleared before returning.
    TimedDevice device(window.Device());
    game.World().SetScreenSize(device.OutputSize());
    game.World().SetRenderDevice(&device);
    ComboTiming timing = PlayCombo(game, [&] { game.World().Step(FRAME_SECONDS); }, &device);
    game.World().SetRenderDevice(nullptr);
    return timing;
}

} // namespace

std::vector<Figure> MeasureBombCombo(const ComboPlan& plan, const DrawnPlan& floorPlan, const char* argv0) {
    Figure headless, drawn, slowest;
    headless.name = "bomb + bomb combo, headless frame";
    headless.unit = "us";
    drawn.name = "bomb + bomb combo, drawn frame";
    drawn.unit = "ms";
    drawn.goal = 2;
    slowest.name = "bomb + bomb combo, slowest drawn frame vs 60 a second";
    slowest.unit = "ms";
    slowest.goal = 1;

    ComboTiming best;
    FrameFloor floor;
    floor.Run(FLOOR_WARM_UP_FRAMES);
    double floorMicros = 0;
    for (int run = 0; run < plan.runs; ++run) {
        // Seeds run from 1 upwards, one for each run, so the runs differ from each other but
        // repeat from one benchmark to the next.
        const ComboTiming t = Headless(argv0, std::uint64_t(run) + 1);
        if (!t.failed.empty()) {
            headless.skipped = t.failed;
            // One failed run skips the headless figure even when earlier runs succeeded; the drawn
            // figures are still tried.
            break;
        }
        const double f = floor.Run(std::max(1, t.frames));
        // The lowest floor and the best combo are kept separately and may come from different
        // runs: combo means of 52, 48 and 50 with floors of 20, 22 and 19 give 48 against 19.
        floorMicros = run == 0 ? f : std::min(floorMicros, f);
        if (run == 0 || t.meanMicros < best.meanMicros) best = t;
    }
    if (headless.skipped.empty()) {
        headless.name =
            fmt::format("bomb + bomb combo (level {}, {} frames), headless frame", MEASURED_LEVEL_NUMBER, best.frames);
        headless.ours = best.meanMicros;
        headless.floor = floorMicros;
    }

    if (!StartDrawing()) {
        drawn.skipped = slowest.skipped = "no display";
        return {headless, drawn, slowest};
    }
    std::string why;
    const double floorMs = DrawnFloorMs(floorPlan, why);
    ComboTiming window;
    // The game is not drawn when the floor already failed; either reason ends up in `why` and
    // skips both drawn figures.
    if (why.empty()) {
        window = Drawn(argv0, 1);
        why = window.failed;
    }
    // Comes before the check on `why`, so that SDL is shut down on the failing path too.
    StopDrawing();
    if (!why.empty()) {
        drawn.skipped = slowest.skipped = why;
        return {headless, drawn, slowest};
    }
    drawn.name = fmt::format("bomb + bomb combo (level {}, {} frames, {}x{}), drawn frame", MEASURED_LEVEL_NUMBER,
                             window.frames, DRAWN_WIDTH, DRAWN_HEIGHT);
    // The timing is in microseconds and these figures are in milliseconds: 2,500 becomes 2.5.
    drawn.ours = window.meanMicros / 1000;
    drawn.floor = floorMs;
    slowest.name = fmt::format("bomb + bomb combo, slowest drawn frame (frame {} of {}) vs 60 a second",
                               window.slowestFrame, window.frames);
    slowest.ours = window.slowestMicros / 1000;
    slowest.floor = FRAME_BUDGET_MS;
    if (slowest.ours > FRAME_BUDGET_MS) slowest.note = "the slowest frame: " + window.slowestCause;
    return {headless, drawn, slowest};
}

} // namespace wc::bench
