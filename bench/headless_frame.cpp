#include "headless_frame.h"

#include "board.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"

#include <algorithm>
#include <coroutine>
#include <fmt/format.h>
#include <memory>
#include <vector>

namespace wc::bench {

namespace {

// Frames run before timing, so that the walks have filled up to their steady number.
constexpr int WARM_UP_FRAMES = 4 * WALK_FRAMES;
constexpr double HEADLESS_GOAL = 3; // within three times the floor

// --- ours: the engine ---

// A piece resting on its cell: after every frame's moves it eases back towards the cell's centre.
class AnchoredPiece final : public engine::Component {
public:
    explicit AnchoredPiece(glm::vec2 anchor) : Component(engine::Tick::LateUpdate), m_Anchor(anchor) {}

    void LateUpdate(float deltaTime) override {
        engine::GameObject& piece = Object();
        const glm::vec3 at = piece.LocalPosition();
        piece.SetLocalPosition(glm::vec3(EaseTowards({at.x, at.y}, m_Anchor, deltaTime), at.z));
    }

private:
    glm::vec2 m_Anchor{0};
};

// Walks a piece down one step a frame for `frames` frames; its anchor pulls it back meanwhile.
engine::Routine WalkDown(engine::GameObject& piece, int frames) {
    for (int i = 0; i < frames; ++i) {
        glm::vec3 at = piece.LocalPosition();
        at.y -= WALK_STEP;
        piece.SetLocalPosition(at);
        co_await engine::NextFrame{};
    }
}

// A headless world with the board loaded, and the frame loop that times it.
class EngineBoard {
public:
    EngineBoard() {
        m_World.RegisterScene("board", [this](engine::World& world, engine::Scene&) {
            for (int row = 0; row < BOARD_SIDE; ++row)
                for (int column = 0; column < BOARD_SIDE; ++column) {
                    engine::GameObject& piece = world.CreateObject("piece");
                    piece.SetLocalPosition(CellCentre(row, column));
                    piece.AddComponent<AnchoredPiece>(glm::vec2(CellCentre(row, column)));
                    m_Pieces.push_back(&piece);
                }
        });
        m_World.LoadScene("board");
    }

    // Runs `frames` frames, each starting one walk and stepping the world; answers microseconds per frame.
    double Run(int frames) {
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            engine::GameObject& piece = *m_Pieces[m_Next++ % m_Pieces.size()];
            m_World.StartRoutine(piece, WalkDown(piece, WALK_FRAMES));
            m_World.Step(FRAME_SECONDS);
        }
        return Microseconds(std::chrono::steady_clock::now() - start) / frames;
    }

private:
    engine::World m_World{{.seed = 1, .headless = true}};
    std::vector<engine::GameObject*> m_Pieces;
    std::size_t m_Next = 0;
};

// --- the floor: the same work with no engine ---

// The plainest coroutine that can wait a frame: it runs at once, and its frame goes when it returns.
struct FloorRoutine {
    struct promise_type {
        FloorRoutine get_return_object() { return {}; }
        std::suspend_never initial_suspend() noexcept { return {}; }
        std::suspend_never final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() {}
    };
};

// The routines waiting for the next frame, and the frame loop that resumes them.
struct FloorFrames {
    std::vector<std::coroutine_handle<>> waiting, resuming;

    void ResumeAll() {
        resuming.swap(waiting);
        for (const std::coroutine_handle<> h : resuming)
            h.resume();
        resuming.clear();
    }
};

struct FloorNextFrame {
    FloorFrames& frames;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const { frames.waiting.push_back(h); }
    void await_resume() const noexcept {}
};

// Late-updated behaviour behind a virtual call, as the engine's components are.
struct FloorTicker {
    virtual ~FloorTicker() = default;
    virtual void LateUpdate(float deltaTime) = 0;
};

struct FloorPiece final : FloorTicker {
    glm::vec2 position{0};
    glm::vec2 anchor{0};
    void LateUpdate(float deltaTime) override { position = EaseTowards(position, anchor, deltaTime); }
};

FloorRoutine FloorWalkDown(FloorFrames& frames, FloorPiece& piece, int count) {
    for (int i = 0; i < count; ++i) {
        piece.position.y -= WALK_STEP;
        co_await FloorNextFrame{frames};
    }
}

class FloorBoard {
public:
    FloorBoard() {
        for (int row = 0; row < BOARD_SIDE; ++row)
            for (int column = 0; column < BOARD_SIDE; ++column) {
                auto piece = std::make_unique<FloorPiece>();
                piece->position = piece->anchor = glm::vec2(CellCentre(row, column));
                m_Pieces.push_back(std::move(piece));
            }
    }
    FloorBoard(const FloorBoard&) = delete;
    FloorBoard& operator=(const FloorBoard&) = delete;
    ~FloorBoard() {
        // Walks still waiting own their frames: end them here rather than leak them.
        for (const std::coroutine_handle<> h : m_Frames.waiting)
            h.destroy();
    }

    double Run(int frames) {
        const float dt = float(FRAME_SECONDS);
        const auto start = std::chrono::steady_clock::now();
        for (int f = 0; f < frames; ++f) {
            FloorWalkDown(m_Frames, static_cast<FloorPiece&>(*m_Pieces[m_Next++ % m_Pieces.size()]), WALK_FRAMES);
            m_Frames.ResumeAll();
            for (const auto& piece : m_Pieces)
                piece->LateUpdate(dt);
        }
        const double perFrame = Microseconds(std::chrono::steady_clock::now() - start) / frames;
        KeepAlive(static_cast<FloorPiece&>(*m_Pieces.front()).position.y);
        return perFrame;
    }

private:
    std::vector<std::unique_ptr<FloorTicker>> m_Pieces;
    FloorFrames m_Frames;
    std::size_t m_Next = 0;
};

} // namespace

Figure MeasureHeadlessFrame(const HeadlessPlan& plan) {
    EngineBoard ours;
    FloorBoard floor;
    ours.Run(WARM_UP_FRAMES);
    floor.Run(WARM_UP_FRAMES);
    double bestOurs = 0, bestFloor = 0;
    // Taking turns, so that a slow spell of the machine falls on both rather than on one.
    for (int run = 0; run < plan.runs; ++run) {
        const double f = floor.Run(plan.frames);
        const double o = ours.Run(plan.frames);
        bestFloor = run == 0 ? f : std::min(bestFloor, f);
        bestOurs = run == 0 ? o : std::min(bestOurs, o);
    }
    Figure figure;
    // Each frame resumes the walks started in the last WALK_FRAMES frames, this one's included.
    figure.name = fmt::format("headless frame ({} anchored pieces, {} routines)", BOARD_CELLS, WALK_FRAMES);
    figure.unit = "us";
    figure.ours = bestOurs;
    figure.floor = bestFloor;
    figure.goal = HEADLESS_GOAL;
    return figure;
}

} // namespace wc::bench
