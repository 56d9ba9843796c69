#include "headless_frame.h"

#include "board.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/world.h"
#include "frame_floor.h"

#include <fmt/format.h>
#include <vector>

namespace wc::bench {

namespace {

constexpr double HEADLESS_GOAL = 3; // within three times the floor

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

} // namespace

Figure MeasureHeadlessFrame(const HeadlessPlan& plan) {
    EngineBoard ours;
    FrameFloor floor;
    ours.Run(FLOOR_WARM_UP_FRAMES);
    floor.Run(FLOOR_WARM_UP_FRAMES);
    const Best best =
        BestOfTurns(plan.runs, [&] { return ours.Run(plan.frames); }, [&] { return floor.Run(plan.frames); });
    Figure figure;
    // Each frame resumes the walks started in the last WALK_FRAMES frames, this one's included.
    figure.name = fmt::format("headless frame ({} anchored pieces, {} routines)", BOARD_CELLS, WALK_FRAMES);
    figure.unit = "us";
    figure.ours = best.ours;
    figure.floor = best.floor;
    figure.goal = HEADLESS_GOAL;
    return figure;
}

} // namespace wc::bench
