#include "busy_move.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/random.h"
#include "frame_floor.h"
#include "goals/mission_manager.h"
#include "legal_moves.h"
#include "scenes/game.h"
#include "scratch_data.h"

#include <algorithm>
#include <chrono>
#include <fmt/format.h>

namespace wc::bench {

namespace {

constexpr double FRAME_SECONDS = 1.0 / 60;
constexpr int MAX_WAIT_FRAMES = 60 * 60; // a minute of game time for the intro, a move or a reload
constexpr int WARM_UP_MOVES = 10;

// The busy level in the play scene, played move by move; the level starts again, untimed, when it ends.
class BusyPlay {
public:
    BusyPlay(const ScratchData& data, const char* argv0) : m_Game(GameOptions(data, 1, BUSY_LEVEL), true, argv0) {
        Board::UsePlayTest(m_Game.World(), {}); // play-test mode for its short presentation: the moves are ours
        m_Game.Boot();
    }

    // Whether the board stands and takes moves, after the level's intro.
    bool Ready() {
        return StepUntil([] { return TakesMoves(); });
    }

    // Plays one random legal move and answers the frames it took (0 when the level could not go on), its time
    // added to `spent`.
    int PlayMove(std::chrono::steady_clock::duration& spent) {
        Board* board = TheBoard();
        if (!board || !Playable(*board)) {
            if (!Reload()) return 0;
            board = TheBoard();
        }
        const auto moves = LegalMoves(*board);
        if (moves.empty()) return 0;
        engine::World& world = m_Game.World();
        const auto [a, b] = moves[std::size_t(world.GameRandom().Range(0, int(moves.size())))];
        const auto start = std::chrono::steady_clock::now();
        world.StartRoutine(board->Object(), board->SwapCell(*a, *b));
        int frames = 0;
        while (!TakesMoves() && frames < MAX_WAIT_FRAMES) {
            world.Step(FRAME_SECONDS);
            ++frames;
        }
        spent += std::chrono::steady_clock::now() - start;
        return frames;
    }

    std::string Describe() {
        const Board* board = TheBoard();
        return fmt::format("level {}, {}x{}", BUSY_LEVEL, board ? board->Width() : 0, board ? board->Height() : 0);
    }

private:
    static Board* TheBoard() {
        const GameManager* gm = GameManager::Instance();
        return gm ? gm->BoardInstance() : nullptr;
    }
    static bool TakesMoves() {
        const Board* board = TheBoard();
        return board && board->LevelStarted() && board->CanMove() && !board->IsBoardLockedDuringMove();
    }
    // Moves left, the level not over, and a swap to make.
    static bool Playable(Board& board) {
        const MissionManager* goals = GameManager::CurrentMissionMgr();
        return goals && goals->IsMovesLeft() && !board.LevelResult() && !LegalMoves(board).empty();
    }
    bool Reload() {
        Board* board = TheBoard();
        if (!board) return false;
        board->LoadLevel(BUSY_LEVEL, false);
        return Ready() && Playable(*TheBoard());
    }
    template <class Done> bool StepUntil(Done done) {
        for (int i = 0; i < MAX_WAIT_FRAMES && !done(); ++i)
            m_Game.World().Step(FRAME_SECONDS);
        return done();
    }

    Game m_Game;
};

struct Timed {
    double micros = 0; // per move
    long frames = 0;   // in all
    bool failed = false;
};

Timed TimeMoves(BusyPlay& play, int moves) {
    Timed timed;
    std::chrono::steady_clock::duration spent{};
    for (int i = 0; i < moves; ++i) {
        const int frames = play.PlayMove(spent);
        if (frames == 0) {
            timed.failed = true;
            return timed;
        }
        timed.frames += frames;
    }
    timed.micros = Microseconds(spent) / moves;
    return timed;
}

} // namespace

Figure MeasureBusyMove(const MovePlan& plan, const char* argv0) {
    Figure figure;
    figure.name = fmt::format("one move (busy level {})", BUSY_LEVEL);
    figure.unit = "us";
    // Play-test mode, which the board reads when it starts: the presentation is cut short, the rules are not.
    Refrigerator& fridge = Refrigerator::Instance();
    const bool wasPlaytest = fridge.PlaytestEnabled();
    fridge.SetPlaytestEnabled(true);
    const ScratchData data("busy");
    {
        BusyPlay play(data, argv0);
        if (!play.Ready()) {
            figure.skipped = fmt::format("level {} did not start", BUSY_LEVEL);
        } else if (const Timed warm = TimeMoves(play, WARM_UP_MOVES); warm.failed) {
            figure.skipped = fmt::format("level {} offered no move to play", BUSY_LEVEL);
        } else {
            double framesPerMove = double(warm.frames) / WARM_UP_MOVES;
            FrameFloor floor;
            floor.Run(FLOOR_WARM_UP_FRAMES);
            bool failed = false;
            const Best best = BestOfTurns(
                plan.runs,
                [&] {
                    const Timed t = TimeMoves(play, plan.moves);
                    failed = failed || t.failed;
                    if (t.frames > 0) framesPerMove = double(t.frames) / plan.moves;
                    return t.micros;
                },
                [&] {
                    const int frames = std::max(1, int(plan.moves * framesPerMove));
                    return floor.Run(frames) * frames / plan.moves;
                });
            if (failed) {
                figure.skipped = fmt::format("level {} offered no move to play", BUSY_LEVEL);
            } else {
                figure.name = fmt::format("one move ({}, play test, {:.1f} frames, vs as many headless floor frames)",
                                          play.Describe(), framesPerMove);
                figure.ours = best.ours;
                figure.floor = best.floor;
            }
        }
    }
    fridge.SetPlaytestEnabled(wasPlaytest);
    return figure;
}

} // namespace wc::bench
