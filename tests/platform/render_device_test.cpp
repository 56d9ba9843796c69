// The renderer: pictures drawn turned with their quads, the text library shared by several devices, and texts kept
// whole for the frame they are in.
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/world.h"
#include "platform/content.h"
#include "platform/folders.h"
#include "platform/offscreen.h"
#include "test_support.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <glm/trigonometric.hpp>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace wc::platform {
namespace {

constexpr const char* FONT = "fonts/Comfortaa-Bold.ttf";
constexpr int TEXT_PIXELS = 14;

class RenderDeviceTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(content.Exists(FONT)) << "the build puts the game's fonts beside it"; }

    const Content content{DefaultContentDir(), std::nullopt, nullptr};
};

TEST_F(RenderDeviceTest, ADeviceKeepsItsTextsWhenAnotherEnds) {
    // A window's device and a screenshot's live side by side; the screenshot's goes first.
    Offscreen window(64, 64, content);
    auto shot = std::make_unique<Offscreen>(64, 64, content);
    ASSERT_TRUE(window.Valid() && shot->Valid());
    EXPECT_TRUE(shot->Device().Text(FONT, "Level 12", TEXT_PIXELS));
    EXPECT_TRUE(window.Device().Text(FONT, "Moves 20", TEXT_PIXELS));
    shot.reset();
    EXPECT_TRUE(window.Device().Text(FONT, "Moves 19", TEXT_PIXELS)) << "its font still renders";
}

TEST_F(RenderDeviceTest, TextsOfTheFrameBeingBuiltAreNeverEvicted) {
    Offscreen screen(64, 64, content);
    ASSERT_TRUE(screen.Valid());
    // More texts in one frame than the device keeps: none of them may lose its page to a later one.
    constexpr int TEXTS = 700;
    std::set<std::uint32_t> pages;
    for (int i = 0; i < TEXTS; ++i) {
        const engine::TextureRegion text = screen.Device().Text(FONT, std::to_string(i), TEXT_PIXELS);
        ASSERT_TRUE(text) << i;
        EXPECT_TRUE(pages.insert(text.page).second) << "text " << i << " was given a page still in use";
    }
}

TEST_F(RenderDeviceTest, ATextWithLineBreaksIsDrawnAsItsLinesOneUnderAnother) {
    Offscreen screen(64, 64, content);
    ASSERT_TRUE(screen.Valid());
    const engine::TextureRegion one = screen.Device().Text(FONT, "Next free spin", TEXT_PIXELS);
    const engine::TextureRegion two = screen.Device().Text(FONT, "Next free spin\r\nin 23:59:59", TEXT_PIXELS);
    const engine::TextureRegion unix = screen.Device().Text(FONT, "Next free spin\nin 23:59:59", TEXT_PIXELS);
    ASSERT_TRUE(one && two && unix);
    EXPECT_GE(two.pixels.y, 2 * one.pixels.y - 2) << "two lines stand twice as tall";
    EXPECT_LE(two.pixels.y, 2 * one.pixels.y + 4);
    EXPECT_LE(two.pixels.x, one.pixels.x + 2) << "as wide as the longer line, not as both in a row";
    EXPECT_EQ(two.pixels, unix.pixels) << "a carriage return before the break draws nothing";
}

struct Rgb {
    int r, g, b;
};
constexpr Rgb PURPLE{0x8c, 0x41, 0x7b}, CREAM{0xff, 0xf1, 0xe4};

// How far the pixel of the frame at (x, y) is from a colour, by its farthest channel.
int Distance(const Image& frame, int x, int y, Rgb c) {
    const std::uint8_t* p = &frame.rgba[(std::size_t(y) * std::size_t(frame.width) + std::size_t(x)) * 4];
    return std::max({std::abs(p[0] - c.r), std::abs(p[1] - c.g), std::abs(p[2] - c.b)});
}

TEST_F(RenderDeviceTest, APictureTurnsWithItsQuad) {
    // The inner turn of the board's border, 64 by 16 pixels: a purple outline along the top from its left end to
    // x 57, cream under it and at the top right corner past the outline's end.
    constexpr const char* PICTURE = "pictures/border_inner.png";
    ASSERT_TRUE(content.Exists(PICTURE));
    struct Case {
        float degrees;
        bool flipX;
    };
    // Points of the picture (in its pixels, y down) and what they show.
    struct Sample {
        float x, y;
        Rgb colour;
    };
    constexpr std::array<Sample, 4> SAMPLES{{
        {32.5f, 1.5f, PURPLE}, // the outline along the outer side
        {4.5f, 1.5f, PURPLE},  // and at its left end
        {61.5f, 1.5f, CREAM},  // past its end at the right
        {32.5f, 12.5f, CREAM}, // the inner side
    }};
    // A 108 by 192 window shows 10 pixels a unit: the sprite is the picture's own size on screen.
    constexpr int WIDTH = 108, HEIGHT = 192;
    constexpr float PIXELS_PER_UNIT = 10;
    for (const Case c :
         {Case{0, false}, Case{90, false}, Case{180, false}, Case{270, false}, Case{90, true}, Case{270, true}}) {
        SCOPED_TRACE(::testing::Message() << c.degrees << " degrees" << (c.flipX ? ", mirrored" : ""));
        Offscreen screen(WIDTH, HEIGHT, content);
        ASSERT_TRUE(screen.Valid());
        engine::World world{{}};
        world.CreateObject("camera").AddComponent<engine::Camera>().m_Background = {0, 1, 0, 1};
        engine::GameObject& piece = world.CreateObject("border");
        piece.SetRotation(c.degrees);
        auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
        sprite.m_Picture = PICTURE;
        sprite.m_Size = {6.4f, 1.6f};
        sprite.m_FlipX = c.flipX;
        engine::DrawList list;
        world.BuildDrawList(screen.Device(), list);
        screen.Device().Present(list);
        const Image frame = screen.Capture();

        const float turn = glm::radians(c.degrees), cs = std::cos(turn), sn = std::sin(turn);
        for (const Sample& s : SAMPLES) {
            // The sample in the sprite's own units (y up, from its centre), turned, then in window pixels.
            const float lx = (c.flipX ? 32 - s.x : s.x - 32) / PIXELS_PER_UNIT, ly = (8 - s.y) / PIXELS_PER_UNIT;
            const float wx = lx * cs - ly * sn, wy = lx * sn + ly * cs;
            const int x = int(std::floor(WIDTH / 2.f + wx * PIXELS_PER_UNIT));
            const int y = int(std::floor(HEIGHT / 2.f - wy * PIXELS_PER_UNIT));
            EXPECT_LE(Distance(frame, x, y, s.colour), 40)
                << "the picture's point (" << s.x << ", " << s.y << ") at pixel (" << x << ", " << y << ")";
        }
    }
}

TEST_F(RenderDeviceTest, APictureFarLargerThanTheWindowCoversAllOfIt) {
    // A popup's dim: a small white picture stretched well past every edge of any window shape, tinted, over pieces
    // of the same picture page (the software renderer once left it out, or filled it in part).
    constexpr const char* PICTURE = "pictures/shade.png";
    ASSERT_TRUE(content.Exists(PICTURE));
    constexpr int WIDTH = 540, HEIGHT = 960;
    constexpr Rgb TINT{200, 40, 120};
    Offscreen screen(WIDTH, HEIGHT, content);
    ASSERT_TRUE(screen.Valid());
    engine::World world{{}};
    world.CreateObject("camera").AddComponent<engine::Camera>().m_Background = {0, 1, 0, 1};
    // Pieces under it and a card over it, as a popup stands over a board.
    for (int i = 0; i < 9; ++i) {
        engine::GameObject& piece = world.CreateObject("piece");
        piece.SetLocalPosition({float(i - 4), float(4 - i), 0});
        auto& sprite = piece.AddComponent<engine::SpriteRenderer>();
        sprite.m_Picture = "pictures/piece_0.png";
        sprite.m_Size = {1.1f, 1.1f};
        sprite.m_SortingOrder = -1;
    }
    engine::GameObject& card = world.CreateObject("card");
    auto& panel = card.AddComponent<engine::SpriteRenderer>();
    panel.m_Picture = "pictures/popup_panel.png";
    panel.m_Size = {1, 1};
    panel.m_SortingOrder = 1;
    card.SetLocalPosition({0, -8, 0});
    auto& dim = world.CreateObject("dim").AddComponent<engine::SpriteRenderer>();
    dim.m_Picture = PICTURE;
    dim.m_Size = {12.4f, 28}; // past every edge of the window, at 50 pixels a unit
    dim.m_Color = {TINT.r / 255.f, TINT.g / 255.f, TINT.b / 255.f, 1};
    engine::DrawList list;
    world.BuildDrawList(screen.Device(), list);
    screen.Device().Present(list);
    const Image frame = screen.Capture();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{WIDTH / 2, HEIGHT / 2}, std::pair{WIDTH - 1, HEIGHT - 1},
                               std::pair{3, HEIGHT - 2}, std::pair{WIDTH - 2, 5}})
        EXPECT_LE(Distance(frame, x, y, TINT), 8) << "pixel (" << x << ", " << y << ")";
}

TEST_F(RenderDeviceTest, TurnedNeighboursMeetWithoutAGap) {
    // Two pieces of a side of the board, turned a quarter, one above the other; their shared edge was placed by
    // each apart and lands a hair either side of a pixel's edge.
    Offscreen screen(40, 80, content);
    ASSERT_TRUE(screen.Valid());
    const engine::TextureRegion picture = screen.Device().Picture("pictures/border_straight.png");
    ASSERT_TRUE(picture);
    const glm::vec4 uv = picture.uv;
    engine::DrawList list;
    list.clearColor = {0, 1, 0, 1};
    for (const auto [top, bottom] : {std::pair{8.f, 39.9999f}, std::pair{40.f, 72.f}}) {
        // The picture's top (its outline) faces left, its length runs down the window.
        const glm::vec2 points[4] = {{26, bottom}, {26, top}, {10, top}, {10, bottom}};
        const glm::vec2 uvs[4] = {{uv.x, uv.w}, {uv.z, uv.w}, {uv.z, uv.y}, {uv.x, uv.y}};
        engine::DrawBuilder::AddPolygon(list, picture.page, points, uvs, 4, glm::vec4(1));
    }
    screen.Device().Present(list);
    const Image frame = screen.Capture();
    for (int y = 8; y < 72; ++y) {
        EXPECT_LE(Distance(frame, 11, y, PURPLE), 40) << "the outline at row " << y;
        EXPECT_LE(Distance(frame, 20, y, CREAM), 40) << "the strip at row " << y;
    }
}

TEST(LargeFrames, APictureOfItsOwnPageFillsATallOrSquareWindowWhole) {
    // A background: a picture too large for the shared pages, and so with texel coordinates of a thousand and more,
    // stretched over the whole window. At these sizes the software renderer's sums once overflowed: it read outside
    // the texture and crashed, or filled pixels with whatever lay there.
    constexpr int SIDE = 1100;
    constexpr Rgb SKY{120, 190, 240};
    testing::ScratchDir dir;
    Image picture{SIDE, SIDE, {}};
    for (int i = 0; i < SIDE * SIDE; ++i)
        picture.rgba.insert(picture.rgba.end(), {std::uint8_t(SKY.r), std::uint8_t(SKY.g), std::uint8_t(SKY.b), 255});
    std::filesystem::create_directories(dir.path() / "pictures");
    ASSERT_TRUE(WritePng(dir.path() / "pictures" / "sky.png", picture));
    const Content content{dir.path(), std::nullopt, nullptr};

    for (const auto [width, height] : {std::pair{1750, 1750}, std::pair{1080, 3000}, std::pair{1440, 2560}}) {
        SCOPED_TRACE(::testing::Message() << width << "x" << height);
        Offscreen screen(width, height, content);
        ASSERT_TRUE(screen.Valid());
        const engine::TextureRegion sky = screen.Device().Picture("pictures/sky.png");
        ASSERT_TRUE(sky);
        const glm::vec4 uv = sky.uv;
        engine::DrawList list;
        list.clearColor = {0, 1, 0, 1};
        const float w = float(width), h = float(height);
        const glm::vec2 points[4] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        const glm::vec2 uvs[4] = {{uv.x, uv.y}, {uv.z, uv.y}, {uv.z, uv.w}, {uv.x, uv.w}};
        engine::DrawBuilder::AddPolygon(list, sky.page, points, uvs, 4, glm::vec4(1));
        screen.Device().Present(list);
        const Image frame = screen.Capture();
        int wrong = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Distance(frame, x, y, SKY) > 2 && ++wrong <= 3) ADD_FAILURE() << "pixel (" << x << ", " << y << ")";
        EXPECT_EQ(wrong, 0);
    }
}

} // namespace
} // namespace wc::platform
