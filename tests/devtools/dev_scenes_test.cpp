// The engine's test scenes through the real game headless: the easing curves, a physics body's push, a thousand
// copies at once and a skeleton's colours. Each scene's picture is drawn to a PNG in the test's scratch folder.
#include "devtools/physics_body_2d.h"
#include "devtools/test_color.h"
#include "devtools/test_ease.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/drawable.h"
#include "scenes/dev_scenes.h"
#include "scenes/game.h"
#include "tests/driver/driver.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"

#include <filesystem>
#include <fmt/format.h>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using wc::engine::GameObject;

// Each test opens one scene in a headless Game, acts on it through the Driver's text commands or
// queued keys, and then reads the components directly. Time moves on through the driver's
// commands, so a queued key is followed by a wait before its effect is checked. The driver and the
// camera conversion share this screen size; if they differed, a point computed from a world
// position would miss its target.
constexpr glm::ivec2 SCREEN{540, 960};

class DevScenes : public ::testing::Test {
protected:
    // The order matters: the scenes are registered with the world before one is loaded by name,
    // and the driver needs the finished game. The closing half second lets the scene run before a
    // test looks at it.
    void Open(const std::string& scene) {
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.seed = 3;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "dev_scenes_test");
        wc::RegisterDevScenes(World());
        // A fixed date instead of the machine's clock keeps runs alike.
        m_Driver = std::make_unique<wc::test::Driver>(*m_Game, SCREEN,
                                                      wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        World().LoadScene("FirstScene");
        World().LoadScene(scene);
        wc::AddFPSDisplay(World());
        Run("wait 0.5");
    }
    // The driver was built on the game, so it goes first. The scratch folder is a member and lasts
    // until the fixture itself is destroyed.
    void TearDown() override {
        m_Driver.reset();
        m_Game.reset();
    }
    json Run(const std::string& line) {
        json reply = m_Driver->Execute(line);
        // A refused command is recorded as a failure with its reply, but the test carries on.
        EXPECT_TRUE(reply["ok"].get<bool>()) << line << ": " << reply.dump();
        return reply;
    }
    void Shot(const std::string& name) { Run(fmt::format("shot {}", (m_Dir / (name + ".png")).string())); }
    wc::engine::World& World() { return m_Game->World(); }
    GameObject& Named(std::string_view name) {
        GameObject* found = World().Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }
    glm::vec2 ScreenOf(glm::vec3 world) { return World().MainCamera()->ViewFor(SCREEN).WorldToScreen(world); }
    int Count(std::string_view name) {
        int count = 0;
        for (const wc::engine::Scene* scene : World().LoadedScenes())
            scene->Visit([&](GameObject& o) {
                // The comparison adds 0 or 1. Objects already destroyed but still reached by the
                // walk are left out.
                count += o.Name() == name && !o.IsDestroyed();
                return true;
            });
        return count;
    }

    // Must stay declared above m_Dir, which is initialised from it; members are initialised in the
    // order of their declaration.
    wc::testing::ScratchFolder m_Scratch{"wobblecrest-dev-scenes"};
    const fs::path m_Dir = m_Scratch.Path();
    std::unique_ptr<wc::Game> m_Game;
    std::unique_ptr<wc::test::Driver> m_Driver;
};

TEST_F(DevScenes, TheEaseTestStepsThroughEveryCurveAndFliesThePieceHome) {
    Open("TestEase");
    auto& test = *Named("Canvas").GetComponent<wc::TestEase>();
    const auto& name = *Named("EaseName").GetComponent<wc::engine::TextRenderer>();
    EXPECT_EQ(name.m_Text, "linear");
    Run("tap Back");
    EXPECT_EQ(test.current, 0) << "the first curve is the lowest";
    // From index 0, 38 taps reach the last curve, and the other seven must leave it there rather
    // than wrap round.
    for (int i = 0; i < 45; ++i)
        Run("tap Next");
    EXPECT_EQ(test.current, 38) << "39 curves, the last the highest";
    EXPECT_EQ(name.m_Text, "easeOutInBack");
    // Stepping back from 38 by this difference lands on OutBounce, which relies on the scene's
    // index following the order of the Ease enum.
    for (int i = 0; i < 38 - int(wc::engine::Ease::OutBounce); ++i)
        Run("tap Back");
    EXPECT_EQ(name.m_Text, "easeOutBounce");

    GameObject& tile = Named("Tile");
    const glm::vec3 home = Named("Target").Position();
    EXPECT_EQ(glm::vec2(tile.Position()), glm::vec2(home)) << "the buttons' taps sent nothing flying";
    const glm::vec3 from{-2, -4, 0};
    const glm::vec2 at = ScreenOf(from);
    // Start and end are the same point, so this is a press and release on the spot where the tile
    // should be set down.
    Run(fmt::format("drag {} {} {} {}", at.x, at.y, at.x, at.y));
    EXPECT_NEAR(glm::distance(glm::vec2(tile.Position()), glm::vec2(from)), 0, 0.3f) << "set down where released";
    for (int i = 0; i < wc::TestEase::PIVOTS; ++i) {
        // Each pivot stands off its share of the straight way by no more than the spread.
        const glm::vec3 along = from + (home - from) * (float(i + 1) / 4);
        const glm::vec3 pivot = Named(fmt::format("Pivot{}", i)).Position();
        EXPECT_LE(glm::distance(glm::vec2(pivot), glm::vec2(along)), wc::TestEase::PIVOT_SPREAD + 0.3f);
    }
    Shot("test_ease");
    // The flight time grows with the distance. The two waits below add up to this time plus 0.1 s
    // of slack, with a look at the tile in between.
    const float seconds = wc::TestEase::SECONDS_PER_UNIT * glm::distance(glm::vec2(from), glm::vec2(home));
    Run(fmt::format("wait {}", seconds * 0.5f));
    EXPECT_GT(glm::distance(glm::vec2(tile.Position()), glm::vec2(home)), 0.1f) << "still on its way";
    Run(fmt::format("wait {}", seconds * 0.5f + 0.1f));
    EXPECT_NEAR(glm::distance(glm::vec2(tile.Position()), glm::vec2(home)), 0, 1e-4f) << "lands home in its time";
}

TEST_F(DevScenes, TheForceTestPushesTheBodyDownAndLogsItsVelocity) {
    Open("TestForce");
    auto& body = *Named("Body").GetComponent<wc::PhysicsBody2D>();
    EXPECT_EQ(body.Velocity(), glm::vec2(0));
    const float y = Named("Body").Position().y;
    // Set up before the key is pressed, so the lines logged during the push are captured.
    wc::testing::LogCapture log;
    World().GetInput().QueueKey(wc::engine::PointerPhase::Down, "space");
    Run("wait 0.02");
    EXPECT_EQ(body.Velocity(), glm::vec2(0)) << "the push comes when the key is released";
    World().GetInput().QueueKey(wc::engine::PointerPhase::Up, "space");
    Run("wait 0.01");
    // Velocity is impulse over mass, 1 / 1, pointing down.
    EXPECT_NEAR(body.Velocity().y, -1, 0.01f) << "an impulse of 1 on a body of mass 1";
    EXPECT_NEAR(body.Velocity().x, 0, 1e-6f);
    Run("wait 1");
    // At just under 1 unit a second the body covers nearly 1 unit in this second; the bound of 0.8
    // leaves room for it slowing down.
    EXPECT_LT(Named("Body").Position().y, y - 0.8f) << "the body moved down";
    // The text stops after the first decimal, so it matches any logged speed from 0.900 to 0.999.
    EXPECT_NE(log.All().find("velocity (0.000, -0.9"), std::string::npos) << "each frame logs the velocity";
    Shot("test_force");
}

TEST_F(DevScenes, TheSceneTestMakesAThousandAtATimeAndReloadsClean) {
    Open("TestScene");
    Run("tap Instantiate");
    EXPECT_EQ(Count("FxCookie"), 0) << "nothing to copy before a template is loaded";
    Run("tap Load");
    // Load makes a first thousand itself, and Instantiate then adds another. The exact figures
    // also show that the template is not counted among the copies.
    EXPECT_EQ(Count("FxCookie"), 1000);
    Run("tap Instantiate");
    EXPECT_EQ(Count("FxCookie"), 2000);
    EXPECT_EQ(Named("FxCookie").Position(), glm::vec3(0));
    Run("wait 0.1");
    Shot("test_scene");
    Run("tap Reload");
    Run("wait 0.1");
    EXPECT_EQ(Count("FxCookie"), 0);
    EXPECT_NE(World().FindScene("TestScene"), nullptr);
    Run("tap Load");
    // 1000 and not 3000: the earlier copies went with the reload.
    EXPECT_EQ(Count("FxCookie"), 1000) << "the reloaded scene works as before";
}

TEST_F(DevScenes, TheColorTestTintsEverySlotRedAndBurstsOnSpace) {
    Open("TestColor");
    GameObject& cat = Named("Cat");
    const auto slots = cat.GetComponentsInChildren<wc::engine::SpriteRenderer>();
    // Stops the test here on a wrong count, since the loop below would pass on an empty list
    // without checking anything.
    ASSERT_EQ(slots.size(), 5u);
    for (const auto* slot : slots)
        EXPECT_EQ(slot->m_Color, wc::TestColor::RED) << slot->Object().Name();
    Shot("test_color");
    auto& animator = *cat.GetComponent<wc::engine::Animator>();
    EXPECT_EQ(animator.CurrentState(), "");
    // The reverse of the force test, which acts on the release: here the release must do nothing
    // and the press starts the burst.
    World().GetInput().QueueKey(wc::engine::PointerPhase::Up, "space");
    Run("wait 0.02");
    EXPECT_EQ(animator.CurrentState(), "") << "a release plays nothing";
    World().GetInput().QueueKey(wc::engine::PointerPhase::Down, "space");
    Run("wait 0.1");
    EXPECT_EQ(animator.CurrentState(), wc::TestColor::STATE);
    // Read 0.1 s after the press, while the scale is still moving; a longer wait could find it
    // back at 1.
    EXPECT_NE(cat.LocalScale(), glm::vec3(1)) << "the burst is under way";
}

TEST_F(DevScenes, TheFrameTimeLineShowsOverTheScenes) {
    Open("TestEase");
    const auto& label = *Named("LabelFPS").GetComponent<wc::engine::TextRenderer>();
    // Only the half second from Open has passed, so no one-second window has closed and the three
    // figures are still 0. One frame is 1/60 s, or 16.7 ms.
    EXPECT_EQ(label.m_Text, "16.7 ms (60 fps) - average: 0 - min: 0 - max: 0");
    // Brings the total to about 1.6 s, enough to close one window. At a steady 60 fps its average,
    // lowest and highest agree.
    Run("wait 1.1");
    EXPECT_EQ(label.m_Text, "16.7 ms (60 fps) - average: 60 - min: 60 - max: 60");
    World().LoadScene("TestColor");
    Run("wait 0.1");
    // Open added the line once, and nothing adds it again after this load, so finding it means it
    // survived the change of scene.
    EXPECT_NE(World().Find("LabelFPS"), nullptr) << "kept across scene loads";
}

} // namespace
