// The renderer's texts: the text library shared by several devices, and texts kept whole for the frame they are in.
#include "platform/content.h"
#include "platform/folders.h"
#include "platform/offscreen.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <set>
#include <string>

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

} // namespace
} // namespace wc::platform
