// The frame-time line: its exact text, and the one-second windows its average, lowest and highest come from.
#include "devtools/fps_display.h"
#include "engine/drawable.h"
#include "engine/world.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using wc::FPSDisplay;

TEST(FPSDisplay, TheTextReadsAsDesigned) {
    struct Case {
        float frame, fps, average, min, max;
        std::string text;
    };
    const std::vector<Case> cases{
        {0.02f, 50, 0, 0, 0, "20.0 ms (50 fps) - average: 0 - min: 0 - max: 0"},
        {0.02f, 50, 49.5f, 40.2f, 60.7f, "20.0 ms (50 fps) - average: 50 - min: 40 - max: 61"},
        {1 / 60.f, 60, 59.94f, 58.5f, 61.49f, "16.7 ms (60 fps) - average: 60 - min: 59 - max: 61"},
        {0.1f, 10, 123.4f, 8, 1000, "100.0 ms (10 fps) - average: 123 - min: 8 - max: 1000"},
        {0.00125f, 800, 0, 0, 0, "1.3 ms (800 fps) - average: 0 - min: 0 - max: 0"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FPSDisplay::Format(c.frame, c.fps, c.average, c.min, c.max), c.text);
}

// An overlay in a headless run, stepped frame by frame.
class FPSRun : public ::testing::Test {
protected:
    void SetUp() override {
        world.RegisterScene("Overlay", [this](wc::engine::World& w, wc::engine::Scene&) {
            wc::engine::GameObject& o = w.CreateObject("FPS");
            auto& label = o.AddComponent<wc::engine::TextRenderer>();
            display = &o.AddComponent<FPSDisplay>();
            display->m_LabelFPS = wc::engine::MakeHandle(label);
            text = &label;
        });
        world.LoadScene("Overlay");
    }
    wc::engine::World world{wc::engine::World::Options{.seed = 1}};
    FPSDisplay* display = nullptr;
    wc::engine::TextRenderer* text = nullptr;
};

TEST_F(FPSRun, ATwentyMillisecondFrameShowsBeforeAnyWindowHasClosed) {
    world.Step(0.02);
    EXPECT_EQ(text->m_Text, "20.0 ms (50 fps) - average: 0 - min: 0 - max: 0");
}

TEST_F(FPSRun, AWindowClosesAfterASecondAndItsClosingFrameStartsTheNext) {
    // Eight slow frames and sixteen quick ones make exactly one second (the times are exact in binary).
    for (int i = 0; i < 8; ++i)
        world.Step(0.0625);
    for (int i = 0; i < 15; ++i)
        world.Step(0.03125);
    EXPECT_EQ(text->m_Text, "31.3 ms (32 fps) - average: 0 - min: 0 - max: 0");
    world.Step(0.03125); // closes the window: 8 frames at 16 and 15 at 32 fps
    EXPECT_EQ(text->m_Text, "31.3 ms (32 fps) - average: 26 - min: 16 - max: 32");
    EXPECT_EQ(display->totalRecords, 1) << "the closing frame counts in the new window";
    EXPECT_FLOAT_EQ(display->minFPSRecord, 32);
    EXPECT_FLOAT_EQ(display->maxFPSRecord, 32);
    // A steady second at 32 fps: the next window reads its own figures, lowest included.
    for (int i = 0; i < 32; ++i)
        world.Step(0.03125);
    EXPECT_EQ(text->m_Text, "31.3 ms (32 fps) - average: 32 - min: 32 - max: 32");
}

} // namespace
