#include "frame_floor.h"

#include "figure.h"

#include <chrono>
#include <coroutine>
#include <vector>

namespace wc::bench {

namespace {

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

} // namespace

struct FrameFloor::Loop {
    std::vector<std::unique_ptr<FloorTicker>> pieces;
    FloorFrames frames;
    std::size_t next = 0;
};

FrameFloor::FrameFloor() : m_Loop(std::make_unique<Loop>()) {
    for (int row = 0; row < BOARD_SIDE; ++row)
        for (int column = 0; column < BOARD_SIDE; ++column) {
            auto piece = std::make_unique<FloorPiece>();
            piece->position = piece->anchor = glm::vec2(CellCentre(row, column));
            m_Loop->pieces.push_back(std::move(piece));
        }
}

FrameFloor::~FrameFloor() {
    // Walks still waiting own their frames: end them here rather than leak them.
    for (const std::coroutine_handle<> h : m_Loop->frames.waiting)
        h.destroy();
}

double FrameFloor::Run(int frames) {
    Loop& loop = *m_Loop;
    const float dt = float(FRAME_SECONDS);
    const auto start = std::chrono::steady_clock::now();
    for (int f = 0; f < frames; ++f) {
        FloorWalkDown(loop.frames, static_cast<FloorPiece&>(*loop.pieces[loop.next++ % loop.pieces.size()]),
                      WALK_FRAMES);
        loop.frames.ResumeAll();
        for (const auto& piece : loop.pieces)
            piece->LateUpdate(dt);
    }
    const double perFrame = Microseconds(std::chrono::steady_clock::now() - start) / frames;
    KeepAlive(static_cast<FloorPiece&>(*loop.pieces.front()).position.y);
    return perFrame;
}

} // namespace wc::bench
