// The small widgets: the drag sensor's four directions through the real pointer, the loading bar's fill, the styled
// text that finds its child late, and the tug bar.
#include "engine/camera.h"
#include "engine/drawable.h"
#include "screens/layout_rect.h"
#include "screens/style_text.h"
#include "screens/ui_boss_bar.h"
#include "screens/ui_drag_sensor.h"
#include "screens/ui_loading_bar.h"
#include "tests/core/core_test_support.h"

#include <gtest/gtest.h>
#include <string>

namespace wc {
namespace {

using engine::PointerPhase;

// Builds each widget in a small scene of its own, steps the world once so that the widget can
// start, then drives it and reads the result from the objects it controls. The drag sensor is fed
// through the input queue, while the other widgets are called directly. The pointers taken in the
// Load callbacks point at components the world owns.
class WidgetTest : public testing::RunTest {};

TEST_F(WidgetTest, ADragFiresOneEventByItsLongerSide) {
    UIDragSensor* sensor = nullptr;
    std::string fired;
    Load("Map", [&](engine::World& w, engine::Scene&) {
        w.CreateObject("Main Camera").AddComponent<engine::Camera>();
        sensor = &w.CreateObject("Sensor").AddComponent<UIDragSensor>();
        sensor->m_Size = {20, 40};
        sensor->onDragUp = [&] { fired += "up "; };
        sensor->onDragDown = [&] { fired += "down "; };
        sensor->onDragLeft = [&] { fired += "left "; };
        sensor->onDragRight = [&] { fired += "right "; };
    });
    Steps(1);
    // Window pixels grow downwards: (+30, +30) on screen is (+30, -30) with y up.
    const glm::vec2 from{270, 480};
    // The drags in turn: (30, 30) is a tie, which the horizontal side wins, so right; (0, 0) fires
    // nothing; (10, 40) has 40 over 10 and runs down the window; (-5, -50) runs up it.
    for (const glm::vec2 d : {glm::vec2{30, 30}, glm::vec2{0, 0}, glm::vec2{10, 40}, glm::vec2{-5, -50}}) {
        world.GetInput().QueuePointer(PointerPhase::Down, from);
        world.GetInput().QueuePointer(PointerPhase::Move, from + d);
        world.GetInput().QueuePointer(PointerPhase::Up, from + d);
        Steps(1);
    }
    EXPECT_EQ(fired, "right down up ") << "a press that goes nowhere is a tap, no drag";
    // The direction alone cannot tell a tap from a drag, since a zero vector still comes out as
    // Left. No "left" was fired above, so the sensor has to sort out taps before it asks for a
    // direction.
    EXPECT_EQ(UIDragSensor::DirectionOf({0, 0}), UIDragSensor::Direction::Left) << "a drag that went nowhere";
    EXPECT_FALSE(sensor->m_BlocksPointer) << "after a drag it lets the pointer through";
}

TEST_F(WidgetTest, TheLoadingBarSlidesItsFillByThePercentage) {
    UILoadingBar* bar = nullptr;
    engine::GameObject* fill = nullptr;
    Load("Loading", [&](engine::World& w, engine::Scene&) {
        engine::GameObject& o = w.CreateObject("Bar");
        fill = &w.CreateObject("Fill", &o);
        // The x of -7 is there to be overwritten by the bar; the y of 3 must survive.
        fill->SetLocalPosition({-7, 3, 0});
        bar = &o.AddComponent<UILoadingBar>();
        bar->m_StartPos = 0;
        bar->m_EndPos = 400;
        bar->startProgres = 10;
        bar->m_ProgressImage = fill->Self();
    });
    Steps(1);
    // The fill's x runs from m_StartPos to m_EndPos: 0 + (400 - 0) * 10 / 100 = 40, and 25 percent
    // gives 100.
    EXPECT_FLOAT_EQ(fill->LocalPosition().x, 40) << "the starting percentage";
    bar->SetProgress(25);
    EXPECT_FLOAT_EQ(fill->LocalPosition().x, 100);
    EXPECT_FLOAT_EQ(fill->LocalPosition().y, 3) << "its height is kept";
}

TEST_F(WidgetTest, AStyledTextFindsItsContentWhenItComes) {
    StyleText* style = nullptr;
    Load("Panel", [&](engine::World& w, engine::Scene&) {
        style = &w.CreateObject("Price").AddComponent<StyleText>();
        style->m_TextColor = {1, 0, 0, 1};
    });
    Steps(1);
    style->SetText("125"); // no content yet: nothing to apply to
    EXPECT_EQ(style->TextContent(), nullptr);
    auto& content = world.CreateObject(StyleText::CONTENT_NAME, &style->Object()).AddComponent<engine::TextRenderer>();
    content.m_Height = 0.9f;
    // The text was set before the child existed, so the style must have kept "125" itself. Refresh
    // looks for the child again and hands over the text and colour.
    style->Refresh();
    EXPECT_EQ(content.m_Text, "125");
    EXPECT_EQ(content.m_Color, glm::vec4(1, 0, 0, 1));
    EXPECT_FLOAT_EQ(content.m_Height, 0.9f) << "the content keeps its own size";
}

TEST_F(WidgetTest, TheTugBarHalvesMeetAtTheRedShareAndTrembleWithinTheirBound) {
    UIBossBar* bar = nullptr;
    LayoutRect *green = nullptr, *red = nullptr;
    Load("Boss", [&](engine::World& w, engine::Scene&) {
        engine::GameObject& o = w.CreateObject("BossBar");
        green = &w.CreateObject("Green", &o).AddComponent<LayoutRect>(glm::vec2{0}, glm::vec2{1, 0.5f});
        red = &w.CreateObject("Red", &o).AddComponent<LayoutRect>(glm::vec2{0}, glm::vec2{0, 0.5f});
        bar = &o.AddComponent<UIBossBar>(engine::MakeHandle(*green), engine::MakeHandle(*red));
    });
    Steps(1);
    EXPECT_FLOAT_EQ(bar->Current(), 0.5f);
    // With both scores 0 the share would be 0 / 0, so the target stays at the middle.
    bar->SetScore(0, 0); // no share to take
    EXPECT_FLOAT_EQ(bar->Target(), 0.5f);
    bar->SetScore(1, 3);
    // The bar moves towards its target over many steps, so it gets time to settle at 3 / (1 + 3) =
    // 0.75.
    Steps(180);
    EXPECT_NEAR(bar->Current(), 0.75f, 1e-3);
    EXPECT_LE(std::abs(bar->Offset()), bar->m_Bound);
    const float x = green->Size().x;
    // The tremble is added on top of Current, so the drawn width may be off by up to m_Bound. The
    // sum of both widths has no such slack, because what one half gains the other loses.
    EXPECT_NEAR(x / UIBossBar::WIDTH, 0.75f, bar->m_Bound + 1e-3);
    EXPECT_NEAR(green->Size().x + red->Size().x, UIBossBar::WIDTH, 1e-4);
    EXPECT_FLOAT_EQ(green->Object().LocalPosition().x, red->Object().LocalPosition().x) << "the halves meet";
}

} // namespace
} // namespace wc
