// World units and the window: the view of any window shape, and the camera that moves it.
#include "engine/camera.h"
#include "engine/world.h"

#include <array>
#include <gtest/gtest.h>

namespace wc::engine {
namespace {

constexpr float PIXEL_SLACK = 1e-3f;

TEST(View, FitsTheDesignIntoAnyWindow) {
    struct Case {
        glm::ivec2 window;
        float pixelsPerUnit;
        glm::vec2 halfExtents;
        glm::vec4 content;
    };
    const std::array<Case, 5> cases{{
        {{1080, 1920}, 100, {5.4f, 9.6f}, {0, 0, 1080, 1920}}, // the design itself: 100 pixels a unit
        {{540, 960}, 50, {5.4f, 9.6f}, {0, 0, 540, 960}},
        {{540, 1200}, 50, {5.4f, 12}, {0, 0, 540, 1200}},  // taller: more world above and below, the same width
        {{1000, 960}, 50, {10, 9.6f}, {230, 0, 540, 960}}, // wider: side bars either side of the design's width
        {{960, 540}, 28.125f, {17.0666667f, 9.6f}, {328.125f, 0, 303.75f, 540}}, // a landscape window
    }};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.window.x << "x" << c.window.y);
        const View view = MakeView(c.window, {0, 0});
        EXPECT_FLOAT_EQ(view.pixelsPerUnit, c.pixelsPerUnit);
        EXPECT_NEAR(view.halfExtents.x, c.halfExtents.x, 1e-4f);
        EXPECT_NEAR(view.halfExtents.y, c.halfExtents.y, 1e-4f);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(view.content[i], c.content[i], PIXEL_SLACK) << "content " << i;
        // The design's corners land on the corners of the content area; y goes up in the world, down on screen.
        const glm::vec2 topLeft = view.WorldToScreen({-DESIGN_HALF_WIDTH, DESIGN_HALF_HEIGHT, 0});
        const glm::vec2 bottomRight = view.WorldToScreen({DESIGN_HALF_WIDTH, -DESIGN_HALF_HEIGHT, 0});
        EXPECT_NEAR(topLeft.x, c.content.x, PIXEL_SLACK);
        EXPECT_NEAR(bottomRight.x, c.content.x + c.content.z, PIXEL_SLACK);
        EXPECT_NEAR(topLeft.y, (float(c.window.y) - 2 * DESIGN_HALF_HEIGHT * c.pixelsPerUnit) / 2, PIXEL_SLACK);
        EXPECT_NEAR(bottomRight.y - topLeft.y, 2 * DESIGN_HALF_HEIGHT * c.pixelsPerUnit, PIXEL_SLACK);
        EXPECT_EQ(view.ScreenToWorld(glm::vec2(c.window) / 2.0f), glm::vec3(0));
        // The whole window's edge is the view's half extents away from its centre.
        const glm::vec3 corner = view.ScreenToWorld({0, 0});
        EXPECT_NEAR(corner.x, -c.halfExtents.x, 1e-4f);
        EXPECT_NEAR(corner.y, c.halfExtents.y, 1e-4f);
    }
}

TEST(View, ScreenAndWorldRoundTrip) {
    for (const glm::ivec2 window : {glm::ivec2{540, 960}, glm::ivec2{540, 1200}, glm::ivec2{1000, 960}}) {
        const View view = MakeView(window, {1.5f, -4});
        for (const glm::vec2 pixel : {glm::vec2{0, 0}, glm::vec2{17, 933}, glm::vec2{270.5f, 480}, glm::vec2(window)}) {
            const glm::vec2 back = view.WorldToScreen(view.ScreenToWorld(pixel));
            EXPECT_NEAR(back.x, pixel.x, PIXEL_SLACK);
            EXPECT_NEAR(back.y, pixel.y, PIXEL_SLACK);
        }
        for (const glm::vec3 point : {glm::vec3{0, 0, 0}, glm::vec3{-5.4f, 9.6f, 0}, glm::vec3{3.25f, -7, 0}}) {
            const glm::vec3 back = view.ScreenToWorld(view.WorldToScreen(point));
            EXPECT_NEAR(back.x, point.x, 1e-4f);
            EXPECT_NEAR(back.y, point.y, 1e-4f);
        }
    }
}

TEST(View, TheFirstActiveCameraSetsTheViewAtItsPosition) {
    World world({});
    EXPECT_EQ(world.MainCamera(), nullptr);
    GameObject& far = world.CreateObject("far camera");
    far.SetPosition({9, 9, 0});
    far.AddComponent<Camera>().m_Order = 1;
    GameObject& near = world.CreateObject("camera");
    near.SetPosition({0, -3, 0});
    auto& main = near.AddComponent<Camera>();
    main.m_HalfHeight = 12; // zoomed out
    EXPECT_EQ(world.MainCamera(), &main);

    const View view = main.ViewFor({540, 960});
    EXPECT_FLOAT_EQ(view.pixelsPerUnit, 40);
    EXPECT_EQ(view.WorldToScreen({0, -3, 0}), glm::vec2(270, 480));
    EXPECT_EQ(view.ScreenToWorld({270, 0}), glm::vec3(0, 9, 0));

    near.SetActive(false);
    EXPECT_EQ(world.MainCamera()->Object().Name(), "far camera");
}

} // namespace
} // namespace wc::engine
