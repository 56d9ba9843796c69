// The pointer: presses go to the topmost control, a click is a press and a release on the same one, drags follow
// the press, the frame's flags, the Back key and whether the pointer is over a panel.
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/ui/control.h"
#include "engine/world.h"
#include "test_support.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace wc::engine {
namespace {

using test::Log;

constexpr double STEP = FrameTime::FIXED_STEP;
// The middle of a 540 by 960 window is the world's origin; 50 pixels a unit.
constexpr glm::vec2 MIDDLE{270, 480};

class NotingControl : public Control {
public:
    NotingControl(Log& log, std::string name) : m_Log(&log), m_Name(std::move(name)) {
        m_OnClick = [this] { m_Log->push_back(m_Name + ".click"); };
    }
    void OnPointerDown(glm::vec2 p) override { Note("down", p); }
    void OnDrag(glm::vec2 p) override { Note("drag", p); }
    void OnPointerUp(glm::vec2 p) override { Note("up", p); }

private:
    void Note(const char* what, glm::vec2 p) {
        m_Log->push_back(m_Name + "." + what + "@" + std::to_string(int(p.x)) + "," + std::to_string(int(p.y)));
    }
    Log* m_Log;
    std::string m_Name;
};

class Pointer : public ::testing::Test {
protected:
    Pointer() {
        world.SetScreenSize({540, 960});
        world.CreateObject("camera").AddComponent<Camera>();
    }
    NotingControl& Add(const std::string& name, glm::vec3 at, glm::vec2 size, GameObject* parent = nullptr) {
        GameObject& o = world.CreateObject(name, parent);
        o.SetLocalPosition(at);
        auto& c = o.AddComponent<NotingControl>(log, name);
        c.m_Size = size;
        return c;
    }
    void Press(PointerPhase phase, glm::vec2 screen) {
        world.GetInput().QueuePointer(phase, screen);
        world.Step(STEP);
    }

    World world{{}};
    Log log;
};

TEST_F(Pointer, TheTopmostControlTakesThePressAndAClickNeedsTheReleaseOnIt) {
    Add("board", {0, 0, 0}, {4, 4});
    GameObject& canvas = world.CreateObject("canvas");
    canvas.AddComponent<Canvas>();
    Add("button", {0, 0, 0}, {1, 1}, &canvas); // on a canvas: over the whole world

    Press(PointerPhase::Down, MIDDLE);
    Press(PointerPhase::Up, MIDDLE);
    EXPECT_EQ(log, (Log{"button.down@0,0", "button.up@0,0", "button.click"}));

    // Pressed on the board, dragged a unit right, released two units up: the drag and release go to the board,
    // in its own units, and there is no click since the release is over the button.
    log.clear();
    Press(PointerPhase::Down, MIDDLE + glm::vec2(50, 50));
    Press(PointerPhase::Move, MIDDLE + glm::vec2(100, 50));
    Press(PointerPhase::Up, MIDDLE);
    EXPECT_EQ(log, (Log{"board.down@1,-1", "board.drag@2,-1", "board.up@0,0"}));

    // Pressed on nothing: nobody hears of it.
    log.clear();
    Press(PointerPhase::Down, {5, 5});
    Press(PointerPhase::Up, {5, 5});
    EXPECT_TRUE(log.empty());
}

TEST(PointerLayers, ABareControlTakesThePointerByItsCanvasLikeADrawnOne) {
    // Where each of two overlapping controls stands: on a canvas of that sorting order or in the world, and
    // whether it is drawn (a button's picture) or bare (a popup's shield, which is never drawn).
    struct Place {
        bool onCanvas;
        int sortingOrder;
        bool drawn;
    };
    struct Case {
        Place under, over;
    };
    const std::array<Case, 4> cases{{
        {{true, 0, true}, {true, 5, false}},   // a popup's shield over the drawn buttons of the panel below
        {{false, 0, true}, {true, -3, false}}, // any canvas is over the whole world
        {{true, 0, false}, {true, 2, true}},   // and the other way about
        {{false, 0, false}, {true, 0, true}},
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.under.drawn << c.under.sortingOrder << " " << c.over.drawn
                                        << c.over.sortingOrder);
        Log log;
        World world({});
        world.SetScreenSize({540, 960});
        world.CreateObject("camera").AddComponent<Camera>();
        for (const auto& [place, name] : {std::pair{c.under, "under"}, std::pair{c.over, "over"}}) {
            GameObject* parent = nullptr;
            if (place.onCanvas) {
                parent = &world.CreateObject(std::string(name) + " canvas");
                parent->AddComponent<Canvas>().m_SortingOrder = place.sortingOrder;
            }
            GameObject& o = world.CreateObject(name, parent);
            if (place.drawn) o.AddComponent<SpriteRenderer>().m_Picture = "pictures/button.png";
            o.AddComponent<NotingControl>(log, name).m_Size = {2, 2};
        }
        world.GetInput().QueuePointer(PointerPhase::Down, MIDDLE);
        world.GetInput().QueuePointer(PointerPhase::Up, MIDDLE);
        world.Step(STEP);
        EXPECT_EQ(log, (Log{"over.down@0,0", "over.up@0,0", "over.click"}));
    }
}

TEST_F(Pointer, AnInactiveControlIsPassedOver) {
    Add("under", {0, 0, 5}, {2, 2});
    NotingControl& over = Add("over", {0, 0, 0}, {2, 2});
    over.Object().SetActive(false);
    Press(PointerPhase::Down, MIDDLE);
    Press(PointerPhase::Up, MIDDLE);
    EXPECT_EQ(log, (Log{"under.down@0,0", "under.up@0,0", "under.click"}));
}

TEST_F(Pointer, TheFramesFlagsLastOneFrame) {
    const Input& input = world.GetInput();
    world.GetInput().QueueBack();
    Press(PointerPhase::Down, MIDDLE + glm::vec2(100, 0));
    EXPECT_TRUE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_TRUE(input.BackPressed());
    EXPECT_NEAR(input.PointerWorld().x, 2, 1e-5f);
    EXPECT_NEAR(input.PointerWorld().y, 0, 1e-5f);

    world.Step(STEP);
    EXPECT_FALSE(input.PointerDown());
    EXPECT_TRUE(input.PointerHeld());
    EXPECT_FALSE(input.BackPressed());

    Press(PointerPhase::Up, MIDDLE);
    EXPECT_TRUE(input.PointerUp());
    EXPECT_FALSE(input.PointerHeld());
}

TEST_F(Pointer, OnlyAControlThatBlocksTellsTheBoardThePointerIsOverIt) {
    const Input& input = world.GetInput();
    NotingControl& panel = Add("panel", {0, 0, 0}, {2, 2});
    world.Step(STEP);
    Press(PointerPhase::Move, MIDDLE);
    EXPECT_TRUE(input.IsPointerOverControl());
    Press(PointerPhase::Move, {5, 5});
    EXPECT_FALSE(input.IsPointerOverControl());
    panel.m_BlocksPointer = false;
    Press(PointerPhase::Move, MIDDLE);
    EXPECT_FALSE(input.IsPointerOverControl());
}

} // namespace
} // namespace wc::engine
