// The frame as triangles: drawing order, clipping to the board's cells, and side bars.
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/world.h"
#include "test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace wc::engine {
namespace {

using test::FakeDevice;

constexpr double STEP = FrameTime::FIXED_STEP;
constexpr int CORNERS = 4;

// The area in pixels that `count` indices of the list's triangles, from `firstIndex` on, cover.
float Area(const DrawList& list, std::size_t firstIndex = 0, std::size_t count = SIZE_MAX) {
    const std::size_t end = firstIndex + std::min(count, list.indices.size() - firstIndex);
    float area = 0;
    for (std::size_t i = firstIndex; i + 3 <= end; i += 3) {
        const glm::vec2 a = list.vertices[std::size_t(list.indices[i])].position;
        const glm::vec2 b = list.vertices[std::size_t(list.indices[i + 1])].position;
        const glm::vec2 c = list.vertices[std::size_t(list.indices[i + 2])].position;
        area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) / 2;
    }
    return area;
}

TEST(DrawList, KeysOrderByLayerThenSortingOrderThenDepthThenCreation) {
    struct Case {
        DrawKey first, second;
    };
    const std::array<Case, 5> cases{{
        {{0, 9, -5, 1}, {1, 0, 0, 0}}, // the world before any canvas
        {{1, 0, 0, 9}, {2, -3, 0, 1}}, // canvases by their order
        {{0, 1, -5, 9}, {0, 2, 5, 1}}, // sorting order before depth
        {{0, 0, 5, 9}, {0, 0, -1, 1}}, // farther first
        {{0, 0, 1, 1}, {0, 0, 1, 2}},  // then creation
    }};
    for (const Case& c : cases) {
        EXPECT_TRUE(c.first < c.second);
        EXPECT_FALSE(c.second < c.first);
    }
}

// A world of sprites each tinted with its own red, to read the drawing order back from the vertices.
class Stage {
public:
    explicit Stage(glm::ivec2 window = {540, 960}) : device(window) {
        GameObject& camera = world.CreateObject("camera");
        camera.AddComponent<Camera>().m_Background = {0, 0, 1, 1};
    }

    SpriteRenderer& Sprite(const std::string& name, int red, GameObject* parent = nullptr, glm::vec3 at = {}) {
        GameObject& o = world.CreateObject(name, parent);
        o.SetPosition(at);
        auto& sprite = o.AddComponent<SpriteRenderer>();
        sprite.m_Picture = "pictures/" + name + ".png";
        sprite.m_Color = {float(red) / 255, 0, 0, 1};
        return sprite;
    }
    GameObject& CanvasOf(const std::string& name, int sortingOrder) {
        GameObject& o = world.CreateObject(name);
        o.AddComponent<Canvas>().m_SortingOrder = sortingOrder;
        return o;
    }
    DrawList Draw() {
        DrawList list;
        world.BuildDrawList(device, list);
        return list;
    }
    // The red of each quad, in drawing order.
    static std::vector<int> Reds(const DrawList& list) {
        std::vector<int> reds;
        for (std::size_t i = 0; i < list.vertices.size(); i += CORNERS)
            reds.push_back(list.vertices[i].r);
        return reds;
    }

    World world{{}};
    FakeDevice device;
};

TEST(DrawList, DrawsByCanvasThenSortingOrderThenDepthThenCreation) {
    Stage stage;
    stage.Sprite("near", 3);
    stage.Sprite("same depth, made later", 4);
    stage.Sprite("raised", 5).m_SortingOrder = 1;
    stage.Sprite("far", 2, nullptr, {0, 0, 5});
    stage.Sprite("popup", 9, &stage.CanvasOf("popup canvas", 2));
    stage.Sprite("hud", 8, &stage.CanvasOf("hud canvas", 0));
    // A canvas under the others still draws over the whole world.
    stage.Sprite("backdrop", 7, &stage.CanvasOf("backdrop canvas", -1));
    stage.Sprite("sunk", 6, nullptr, {0, 0, -5}).m_SortingOrder = 1;

    const DrawList list = stage.Draw();
    EXPECT_EQ(Stage::Reds(list), (std::vector<int>{2, 3, 4, 5, 6, 7, 8, 9}));
    ASSERT_EQ(list.batches.size(), 1u) << "every picture is on one page: one batch";
    EXPECT_EQ(list.batches[0].page, FakeDevice::PICTURE_PAGE);
    EXPECT_EQ(list.batches[0].indexCount, 8u * 6);
    EXPECT_EQ(list.clearColor, glm::vec4(0, 0, 1, 1));
}

TEST(DrawList, ADrawLayerLiftsItsObjectBetweenCanvasesAndDropsItWhenDisabled) {
    Stage stage;
    stage.Sprite("hud", 2, &stage.CanvasOf("hud canvas", 9));
    stage.Sprite("popup", 4, &stage.CanvasOf("popup canvas", 20));
    GameObject& flight = stage.world.CreateObject("flight");
    flight.SetPosition({1, 0, 0});
    auto& lift = flight.AddComponent<DrawLayer>();
    lift.m_CanvasSortingOrder = 10;
    stage.Sprite("flying piece", 3, &flight);
    stage.Sprite("board", 1);

    DrawList list = stage.Draw();
    EXPECT_EQ(Stage::Reds(list), (std::vector<int>{1, 2, 3, 4}));
    // Still placed in world units: the camera moves it as it moves the board.
    stage.world.MainCamera()->Object().SetPosition({1, 0, 0});
    list = stage.Draw();
    EXPECT_EQ(list.vertices[2 * CORNERS].position, list.vertices[0].position) << "the piece stands where the board did";

    lift.SetEnabled(false);
    list = stage.Draw();
    EXPECT_EQ(Stage::Reds(list), (std::vector<int>{3, 1, 2, 4}))
        << "back in the world (made first), under every canvas";
}

TEST(DrawList, ASpriteAtItsNativeSizeTakesItsPicturesPixelsAtAHundredAUnit) {
    Stage stage;
    SpriteRenderer& sprite = stage.Sprite("result", 1);
    sprite.m_Size = {3, 2};
    sprite.m_NativeSize = true;
    const DrawList list = stage.Draw();
    // The fake pictures are 100 pixels square: one unit, 50 pixels a side in a 540 by 960 window.
    EXPECT_NEAR(Area(list), 50 * 50, 1e-2f);
}

TEST(DrawList, ACanvasIsNotMovedByTheCamera) {
    Stage stage;
    stage.world.MainCamera()->Object().SetPosition({2, 1, 0});
    stage.Sprite("in the world", 1);
    stage.Sprite("on the canvas", 2, &stage.CanvasOf("hud", 0));
    const DrawList list = stage.Draw();
    ASSERT_EQ(list.vertices.size(), 2u * CORNERS);
    // Both are 1 by 1 at the origin: 50 pixels a side in a 540 by 960 window.
    EXPECT_EQ(list.vertices[0].position, glm::vec2(270 - 25 - 100, 480 + 25 + 50));
    EXPECT_EQ(list.vertices[CORNERS].position, glm::vec2(270 - 25, 480 + 25));
}

TEST(DrawList, MaskedPiecesAreClippedToTheCellsWithTheirTextureCut) {
    Stage stage;
    constexpr int BOARD_MASK = 1;
    SpriteRenderer& half = stage.Sprite("half over", 1);
    half.m_Mask = BOARD_MASK;
    stage.world.SetMask(BOARD_MASK, {{0, -1, 1, 2}}); // the cell to the right of the piece's middle
    const DrawList list = stage.Draw();

    constexpr float FULL = 50 * 50;
    EXPECT_NEAR(Area(list), FULL / 2, 1e-2f);
    const glm::vec4 uv = FakeDevice::PICTURE_UV;
    const float middleU = (uv.x + uv.z) / 2;
    for (const Vertex& v : list.vertices) {
        EXPECT_GE(v.position.x, 270 - 1e-3f);
        // Texture coordinates follow the cut: the left edge now shows the middle of the picture.
        const float expectedU = middleU + (uv.z - middleU) * (v.position.x - 270) / 25;
        EXPECT_NEAR(v.uv.x, expectedU, 1e-5f);
        const float expectedV = uv.w - (uv.w - uv.y) * (480 + 25 - v.position.y) / 50;
        EXPECT_NEAR(v.uv.y, expectedV, 1e-5f);
    }

    struct Case {
        std::vector<glm::vec4> cells;
        float area;
    };
    const std::array<Case, 5> cases{{
        {{{-1, -1, 1, 2}, {0, -1, 1, 2}}, FULL},    // two neighbouring cells: the whole piece
        {{{-0.25f, -0.25f, 0.5f, 0.5f}}, FULL / 4}, // a cell inside the piece
        {{{0, 0, 3, 3}}, FULL / 4},                 // over one corner
        {{{2, 2, 1, 1}}, 0},                        // away from it: nothing drawn
        {{{-3, -3, 6, 6}}, FULL},                   // all round it
    }};
    for (const Case& c : cases) {
        stage.world.SetMask(BOARD_MASK, c.cells);
        EXPECT_NEAR(Area(stage.Draw()), c.area, 1e-2f) << c.cells.front().x << "," << c.cells.front().y;
    }
    // A piece that asks for no mask is never clipped.
    half.m_Mask = 0;
    EXPECT_NEAR(Area(stage.Draw()), FULL, 1e-2f);
}

TEST(DrawList, AMeshDrawsItsTrianglesWithThePicturesCoordinatesAndIsMaskedLikeASprite) {
    Stage stage;
    GameObject& o = stage.world.CreateObject("mesh");
    auto& mesh = o.AddComponent<MeshRenderer>();
    mesh.m_Picture = "pictures/mesh.png";
    // A unit square around the origin in two triangles, and a third that names a vertex that is not there.
    mesh.m_Vertices = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
    mesh.m_Uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    mesh.m_Triangles = {0, 1, 2, 0, 2, 3, 0, 2, 7};
    o.SetLocalScale({2, 2, 1});

    DrawList list = stage.Draw();
    ASSERT_EQ(list.indices.size(), 6u);
    EXPECT_NEAR(Area(list), 100 * 100, 1e-2f);
    const glm::vec4 uv = FakeDevice::PICTURE_UV;
    for (const Vertex& v : list.vertices) {
        // The picture's bottom left at the square's bottom left, its top right at the top right.
        const float across = (v.position.x - 220) / 100, up = (530 - v.position.y) / 100;
        EXPECT_NEAR(v.uv.x, uv.x + (uv.z - uv.x) * across, 1e-5f);
        EXPECT_NEAR(v.uv.y, uv.w + (uv.y - uv.w) * up, 1e-5f);
    }

    mesh.m_Mask = 1;
    stage.world.SetMask(1, {{0, 0, 1, 1}});
    EXPECT_NEAR(Area(stage.Draw()), 100.f * 100 / 4, 1e-2f) << "the quarter inside the mask's cell";
}

// Notes the pixel height each text is asked for at.
class TextDevice : public FakeDevice {
public:
    int askedPixels = 0;
    TextureRegion Text(std::string_view font, std::string_view text, int pixelHeight) override {
        askedPixels = pixelHeight;
        return FakeDevice::Text(font, text, pixelHeight);
    }
};

TEST(DrawList, TextIsRenderedAtItsHeightOnScreenAlignedAndOutlinedBehind) {
    // "cake" at 0.6 units a line, its object scaled twice: 60 pixels high and, through the stand-in device's
    // glyphs of half a line's width, 120 wide, drawn around the middle of a 540 by 960 window.
    struct Case {
        Align align;
        float left; // pixels
    };
    constexpr std::array<Case, 3> cases{{{Align::Left, 270}, {Align::Center, 210}, {Align::Right, 150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.align));
        World world({});
        world.CreateObject("camera").AddComponent<Camera>();
        GameObject& o = world.CreateObject("label");
        o.SetLocalScale({2, 2, 1});
        auto& text = o.AddComponent<TextRenderer>();
        text.m_Text = "cake";
        text.m_Height = 0.6f;
        text.m_Align = c.align;
        text.m_Color = {0, 1, 0, 1};
        text.m_OutlineColor = {1, 0, 0, 1};
        TextDevice device;
        DrawList list;
        world.BuildDrawList(device, list);

        EXPECT_EQ(device.askedPixels, 60) << "rendered at the size it has on screen, so it stays sharp";
        ASSERT_EQ(list.vertices.size(), 5u * CORNERS) << "four outline copies, then the text";
        for (std::size_t i = 0; i < list.vertices.size(); ++i)
            EXPECT_EQ(list.vertices[i].g, i < 4 * CORNERS ? 0 : 255) << "the outline goes behind the text";
        glm::vec2 lo = list.vertices[4 * CORNERS].position, hi = lo;
        for (std::size_t i = 4 * CORNERS; i < list.vertices.size(); ++i) {
            lo = glm::min(lo, list.vertices[i].position);
            hi = glm::max(hi, list.vertices[i].position);
        }
        EXPECT_NEAR(lo.x, c.left, 1e-3f);
        EXPECT_NEAR(hi.x, c.left + 120, 1e-3f);
        EXPECT_NEAR(lo.y, 450, 1e-3f);
        EXPECT_NEAR(hi.y, 510, 1e-3f);
        EXPECT_EQ(list.batches.size(), 1u);
        EXPECT_EQ(list.batches[0].page, FakeDevice::TEXT_PAGE);
    }
}

TEST(DrawBuilder, ClipsATurnedQuadToARectangle) {
    // A unit square turned 45 degrees about its centre: a diamond of area 1 with its points on the axes.
    const float r = std::sqrt(0.5f);
    const glm::vec2 points[CORNERS] = {{0, -r}, {r, 0}, {0, r}, {-r, 0}};
    const glm::vec2 uvs[CORNERS] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    glm::vec2 outPoints[12], outUvs[12];
    const int n = DrawBuilder::ClipToRect(points, uvs, CORNERS, {0, -1, 1, 2}, outPoints, outUvs);
    ASSERT_GE(n, 3);
    float area = 0;
    for (int i = 0; i < n; ++i) {
        const glm::vec2 a = outPoints[i], b = outPoints[(i + 1) % n];
        area += a.x * b.y - b.x * a.y;
        EXPECT_GE(outPoints[i].x, -1e-6f);
        // Texture coordinates stay those of the same point of the square.
        const glm::vec2 p = outPoints[i] / (2 * r);
        const glm::vec2 expected{0.5f + p.x + p.y, 0.5f - p.x + p.y};
        EXPECT_NEAR(outUvs[i].x, expected.x, 1e-5f);
        EXPECT_NEAR(outUvs[i].y, expected.y, 1e-5f);
    }
    EXPECT_NEAR(std::abs(area) / 2, 0.5f, 1e-5f);
}

TEST(DrawList, AWiderWindowGetsSideBarsInTheBackgroundColour) {
    Stage stage({1000, 960});
    stage.Sprite("piece", 1);
    stage.device.OnPresent([] {});
    stage.world.SetRenderDevice(&stage.device);
    stage.world.Step(STEP);
    stage.world.SetRenderDevice(nullptr);
    const DrawList& list = stage.device.Last();
    ASSERT_EQ(stage.device.Presented(), 1);
    ASSERT_EQ(list.vertices.size(), 3u * CORNERS);
    // The piece, then a bar each side of the 540 pixels that show the design.
    EXPECT_NEAR(Area(list, 6, 6), 230 * 960, 1e-1f);
    EXPECT_NEAR(Area(list, 12, 6), 230 * 960, 1e-1f);
    for (std::size_t i = CORNERS; i < list.vertices.size(); ++i) {
        const Vertex& v = list.vertices[i];
        EXPECT_TRUE(v.position.x <= 230 + 1e-3f || v.position.x >= 770 - 1e-3f) << v.position.x;
        EXPECT_EQ(v.b, 255);
    }
    EXPECT_EQ(list.batches.back().page, 0u) << "bars are plain colour";
}

} // namespace
} // namespace wc::engine

namespace wc::engine {
namespace {

// Notes every picture the world asks for.
class NotingDevice : public test::FakeDevice {
public:
    TextureRegion Picture(std::string_view path) override {
        asked.emplace_back(path);
        return FakeDevice::Picture(path);
    }
    std::vector<std::string> asked;
};

TEST(DrawList, PicturesOfDrawablesPutAwayAtOnceAndOfPicturesAskedForLoadBeforeTheNextFrame) {
    World world{{.seed = 1, .headless = false}};
    world.CreateObject("camera").AddComponent<Camera>();
    GameObject& pooled = world.CreateObject("effect");
    pooled.AddComponent<SpriteRenderer>().m_Picture = "pictures/burst.png";
    pooled.SetActive(false); // made and put away, as a pool does, before any frame is drawn
    world.WarmPicture("pictures/praise.png");
    NotingDevice device;
    DrawList list;
    world.BuildDrawList(device, list);
    EXPECT_NE(std::ranges::find(device.asked, "pictures/burst.png"), device.asked.end());
    EXPECT_NE(std::ranges::find(device.asked, "pictures/praise.png"), device.asked.end());
    device.asked.clear();
    world.BuildDrawList(device, list);
    EXPECT_TRUE(device.asked.empty()) << "each is loaded once";
}

// A supplied picture reaches each device that draws the world once, and again only when it is replaced.
TEST(DrawList, SuppliedPicturesReachEveryDeviceOnceAndAgainWhenReplaced) {
    Stage stage;
    const Image pixel{1, 1, {255, 0, 0, 255}};
    stage.world.SupplyPicture("player/a", pixel);
    stage.world.SupplyPicture("player/b", pixel);
    stage.Draw();
    stage.Draw();
    EXPECT_EQ(stage.device.Supplied(), (std::vector<std::string>{"player/a", "player/b"}));
    stage.world.SupplyPicture("player/a", pixel);
    stage.Draw();
    EXPECT_EQ(stage.device.Supplied(), (std::vector<std::string>{"player/a", "player/b", "player/a"}));
    FakeDevice later;
    DrawList list;
    stage.world.BuildDrawList(later, list);
    EXPECT_EQ(later.Supplied(), (std::vector<std::string>{"player/b", "player/a"}));
}

} // namespace
} // namespace wc::engine
