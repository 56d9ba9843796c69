// The map through the driver: a returning player's popup, the advance to a newly opened level, the quit prompt,
// scrolling, and the map's own rules on the clouds, the marker and the path.
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "platform/image_codec.h"
#include "screens/map_controller.h"
#include "screens/map_level_button.h"
#include "screens/map_path.h"
#include "screens/map_player_avatar.h"
#include "screens/map_scroll.h"
#include "screens/scene_switch.h"
#include "screens/ui_level_popup.h"
#include "screens/ui_level_popup_friends.h"
#include "tests/driver/map_fixture.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class MapDriverTest : public wc::test::MapFixture {
protected:
    MapDriverTest() : MapFixture("wobblecrest-map", 7, "map_driver_test") {}
    void SetUp() override { BootGame("2026-06-01T12:00:00Z"); }
    // Opens the main map as the boot screen does for a returning player, level popups allowed at once.
    wc::UIProgMap& OpenMap(const char* scene = "ProgMap") {
        Run("settle"); // the boot screen stands
        return EnterMap(scene);
    }
    // The button of that level on the main map; null when it has none.
    wc::LevelButton* Button(int level) {
        for (wc::engine::Scene* scene : m_Game->World().LoadedScenes()) {
            if (scene->Name() != "ProgMap") continue;
            for (const auto& root : scene->Roots())
                if (wc::engine::GameObject* o = root->FindInSubtree(fmt::format("Level{}", level)))
                    return o->GetComponent<wc::LevelButton>();
        }
        return nullptr;
    }
};

TEST_F(MapDriverTest, AReturningPlayersMapOpensTheLevelPopupOfATappedLevelAndPlaysIt) {
    Run("set CurrentLevel 38");
    Run("set LevelStar36 2");
    OpenMap();
    json state = Run("state");
    EXPECT_EQ(state["scene"], "ProgMap");
    EXPECT_TRUE(Has(state["controls"], "Level36"));
    EXPECT_TRUE(Has(state["controls"], "Level38"));
    EXPECT_FALSE(Has(state["controls"], "Level39")) << "not reached yet";
    ASSERT_NE(Button(36), nullptr);
    EXPECT_EQ(Button(36)->State(), "2");
    EXPECT_EQ(Button(38)->State(), "0Idle");
    EXPECT_EQ(Button(39)->State(), "lock");

    ASSERT_TRUE(Run("tap Level36")["ok"].get<bool>());
    Run("settle");
    state = Run("state");
    EXPECT_EQ(state["popups"], json::array({"PanelLevelInfo"}));
    EXPECT_TRUE(Has(state["texts"], "Level 36"));
    EXPECT_TRUE(Has(state["texts"], "Collect all teacups!")) << state["texts"].dump(); // level 36 frees fairies
    EXPECT_FALSE(Has(state["controls"], "Level38")) << "the popup covers the map";
    ASSERT_TRUE(Run("tap ButtonPlay")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["scene"], "PlayScene");
    EXPECT_EQ(state["board"]["m_ID"], 36);

    // In the level, the moves box opens the same popup: Play starts the level afresh, close goes back to the map.
    ASSERT_TRUE(Run("tap MovesBox")["ok"].get<bool>());
    Run("settle");
    state = Run("state");
    EXPECT_EQ(state["popups"], json::array({"PanelLevelInfo"}));
    EXPECT_TRUE(Has(state["texts"], "Level 36"));
    ASSERT_TRUE(Run("tap ButtonPlay")["ok"].get<bool>());
    Run("settle");
    state = Run("state");
    EXPECT_EQ(state["scene"], "PlayScene");
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_EQ(state["board"]["m_ID"], 36);
    ASSERT_TRUE(Run("tap MovesBox")["ok"].get<bool>());
    Run("settle");
    ASSERT_TRUE(Run("tap ButtonClose")["ok"].get<bool>());
    Run("settle");
    EXPECT_EQ(Run("state")["scene"], "ProgMap");
}

TEST_F(MapDriverTest, AWonFrontierLevelWalksTheMarkerOnAndOpensTheNextLevelsPopupByItself) {
    Run("set CurrentLevel 31");
    Run("set LevelStar30 3");
    wc::Refrigerator::Instance().SetHaveNewLevel(true);
    wc::Refrigerator::Instance().SetIsEvent(false);
    Run("settle"); // the boot screen stands
    wc::SwitchScene(m_Game->World(), "ProgMap", wc::SwitchMode::OnlyScene);
    // The map registers as the loading overlay makes it, before its marker sets off.
    wc::UIProgMap* map = nullptr;
    for (int frame = 0; frame < 600 && !map; ++frame) {
        Run("wait 0.016");
        map = wc::GameManager::Instance()->UIProgMapInstance();
    }
    ASSERT_NE(map, nullptr);
    map->UnlockAfterSeconds(0);
    auto* marker = m_Game->World().Find("PlayerAvatar")->GetComponent<wc::PlayerAvatar>();
    EXPECT_TRUE(map->Lock());
    EXPECT_EQ(marker->m_CurrentLevel, 29) << "on level 30 first";
    EXPECT_EQ(Button(31)->State(), "lock");
    Run("wait 0.6");
    EXPECT_EQ(marker->m_CurrentLevel, 30);
    EXPECT_TRUE(marker->m_IsMoving);
    EXPECT_EQ(Button(30)->State(), "0-3");
    Run("tap Level20"); // the loading overlay may still cover the map: either way, no popup opens
    EXPECT_EQ(Run("state")["popups"], json::array()) << "a locked map opens no popup";
    Run("wait 1.2");
    EXPECT_EQ(Button(31)->State(), "unlock");
    EXPECT_FALSE(marker->m_IsMoving) << "the glide ends on its node";
    Run("settle");
    const json state = Run("state");
    EXPECT_FALSE(map->Lock());
    EXPECT_EQ(state["popups"], json::array({"PanelLevelInfo"}));
    EXPECT_TRUE(Has(state["texts"], "Level 31"));
    EXPECT_EQ(Button(31)->State(), "0Idle");
    const glm::vec3 node = Button(31)->Object().Position();
    EXPECT_NEAR(marker->Object().Position().x, node.x, 1e-3);
    EXPECT_NEAR(marker->Object().Position().y, node.y, 1e-3);
}

TEST_F(MapDriverTest, BackShowsTheQuitPromptAndASecondBackWithinFiveSecondsQuits) {
    wc::UIProgMap& map = OpenMap();
    ASSERT_TRUE(Run("back")["ok"].get<bool>());
    EXPECT_TRUE(map.WaitingForQuit);
    EXPECT_TRUE(Has(Run("state")["texts"], "Press Back again to quit"));
    Run("wait 5.1");
    EXPECT_FALSE(map.WaitingForQuit) << "the prompt goes after 5 seconds";
    EXPECT_FALSE(Has(Run("state")["texts"], "Press Back again to quit"));
    EXPECT_FALSE(m_Game->World().QuitRequested());
    Run("back");
    Run("wait 4");
    Run("back");
    EXPECT_TRUE(m_Game->World().QuitRequested());
}

TEST_F(MapDriverTest, BackWithAPopupOpenClosesThePopupAndNeverQuits) {
    Run("set CurrentLevel 3");
    wc::UIProgMap& map = OpenMap();
    ASSERT_TRUE(Run("tap Level2")["ok"].get<bool>());
    Run("settle");
    Run("back");
    Run("settle");
    EXPECT_EQ(Run("state")["popups"], json::array());
    EXPECT_FALSE(map.WaitingForQuit) << "the press that closed the popup was the popup's";
}

TEST_F(MapDriverTest, ADragScrollsTheMapAndAFlingGlidesOnAndSlows) {
    OpenMap();
    const wc::engine::Camera* camera = m_Game->World().MainCamera();
    const float start = camera->Object().Position().y;
    ASSERT_TRUE(Run("drag 270 300 270 800")["ok"].get<bool>()); // the finger goes down: the map shows higher up
    const float dragged = camera->Object().Position().y;
    EXPECT_GT(dragged, start + 5);
    Run("wait 0.5");
    const float glided = camera->Object().Position().y;
    EXPECT_GT(glided, dragged) << "the fling goes on";
    Run("wait 5");
    const float rested = camera->Object().Position().y;
    Run("wait 1");
    EXPECT_NEAR(camera->Object().Position().y, rested, 1e-3) << "and comes to rest";
    // A drag that ends over a button opens nothing.
    EXPECT_EQ(Run("state")["popups"], json::array());
    // However far it is flung, the map ends at its first world.
    for (int i = 0; i < 4; ++i)
        Run("drag 270 700 270 100");
    Run("wait 5");
    EXPECT_NEAR(camera->Object().Position().y, wc::ProgMapCameraFollow::LOWEST_Y, 1e-3);
}

// The map's rules over its whole length, through its scene as it stands.
TEST_F(MapDriverTest, CloudsPathAndMarkerCoverEveryWorld) {
    struct Case {
        int current;
        int markerNode;
    };
    for (const Case c : {Case{31, 30}, Case{600, 599}, Case{625, 624}, Case{700, 624}}) {
        Run(fmt::format("set CurrentLevel {}", c.current));
        wc::UIProgMap& map = OpenMap();
        EXPECT_EQ(map.WorldCount(), 42);
        const int currentWorld = (std::min(c.current, 700) - 1) / 15 + 1;
        for (int k = 1; k <= 42; ++k) {
            wc::engine::GameObject* cloud = map.World(k)->FindChild("Cloud");
            ASSERT_NE(cloud, nullptr);
            EXPECT_EQ(cloud->ActiveSelf(), k > currentWorld + 1) << "current " << c.current << ", world " << k;
        }
        auto* marker = m_Game->World().Find("PlayerAvatar")->GetComponent<wc::PlayerAvatar>();
        EXPECT_EQ(marker->m_CurrentLevel, c.markerNode) << c.current;
        EXPECT_FALSE(marker->m_IsMoving);
        const auto* path = m_Game->World().Find("WorldMap")->GetComponent<wc::MapPath>();
        EXPECT_EQ(path->NodeCount(), 625);
        EXPECT_FALSE(map.Lock());
    }
}

// The level buttons wear the look of their level's goal, from the mode list the build packs into the content.
TEST_F(MapDriverTest, EachLevelButtonWearsTheLookOfItsLevelsGoal) {
    Run("set CurrentLevel 20");
    OpenMap();
    const auto& modes = wc::GameManager::Instance()->strsGameMode();
    ASSERT_EQ(modes.size(), 626u) << "625 lines, each ending in a line feed";
    struct Case {
        int level;
        const char* mode;
        const char* skin;
    };
    // Hand-drawn levels and drafted ones alike, to the last level of the map.
    for (const Case c : {Case{1, "ORDER", "mode1"}, Case{6, "ICE_CREAM", "mode2"}, Case{9, "COOKIE", "mode3"},
                         Case{36, "BOSS", "mode4"}, Case{34, "CHICKEN_RUN", "modeUpdate"}, Case{72, "COOKIE", "mode3"},
                         Case{625, "ORDER", "mode1"}}) {
        EXPECT_EQ(modes[std::size_t(c.level - 1)], c.mode) << "level " << c.level;
        ASSERT_NE(Button(c.level), nullptr) << c.level;
        EXPECT_EQ(Button(c.level)->Skin(), c.skin) << "level " << c.level;
    }
}

// The popup's goal line follows the level shown: a chicken run has its own, and a level without a file (the
// challenge's level 0) shows no mode and no goal rather than the last level's.
TEST_F(MapDriverTest, ThePopupsGoalLineNeverKeepsThePreviousLevels) {
    Run("set CurrentLevel 60");
    OpenMap();
    auto* info = m_Game->World().Find("WorldMap")->GetComponent<wc::UIProgMap>();
    ASSERT_NE(info, nullptr);
    info->OnLevelSelect(12, false);
    EXPECT_TRUE(Has(Run("state")["texts"], "Fulfill all orders!"));
    auto* popup = m_Game->World().Find("PanelLevelInfo")->GetComponent<wc::UILevelInfo>();
    popup->SetLevelInfo(35); // a chicken run
    json texts = Run("state")["texts"];
    EXPECT_TRUE(Has(texts, "Lead all the chickens home!")) << texts.dump();
    EXPECT_TRUE(Has(texts, "Level 35"));
    popup->SetLevelInfo(0);
    texts = Run("state")["texts"];
    EXPECT_TRUE(Has(texts, "Level 0"));
    EXPECT_FALSE(Has(texts, "Lead all the chickens home!"));
    EXPECT_TRUE(m_Game->World().Find("ModeImage")->GetComponent<wc::engine::SpriteRenderer>()->m_Picture.empty());
}

// The player's picture, however large its file, stands on the marker in the drawn frame at half scale.
TEST_F(MapDriverTest, ThePlayersPictureIsDrawnOnTheMarker) {
    OpenMap();
    auto* marker = m_Game->World().Find("PlayerAvatar")->GetComponent<wc::PlayerAvatar>();
    const fs::path file = m_Dir / "myAvatar.png";
    constexpr int SIDE = 900;
    wc::platform::Image picture{SIDE, SIDE, {}};
    for (int i = 0; i < SIDE * SIDE; ++i)
        picture.rgba.insert(picture.rgba.end(), {255, 0, 255, 255}); // a magenta no scene part uses
    ASSERT_TRUE(wc::platform::WritePng(file, picture));
    ASSERT_TRUE(marker->ShowPicture(file));
    const auto* face = m_Game->World().Find("Avatar")->GetComponent<wc::engine::SpriteRenderer>();
    EXPECT_EQ(face->m_Picture, wc::PlayerAvatar::PICTURE_NAME);
    EXPECT_EQ(face->Object().LocalScale().x, wc::PlayerAvatar::AVATAR_SCALE);

    const fs::path shot = m_Dir / "marker.png";
    ASSERT_TRUE(Run("shot " + shot.string())["ok"].get<bool>());
    std::ifstream in(shot, std::ios::binary);
    const auto frame = wc::platform::DecodeImage(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}});
    ASSERT_TRUE(frame);
    int magenta = 0;
    for (std::size_t i = 0; i + 3 < frame->rgba.size(); i += 4)
        magenta += frame->rgba[i] > 240 && frame->rgba[i + 1] < 16 && frame->rgba[i + 2] > 240;
    // 200 pixels at half scale is a unit of the map: about 54 pixels a side in a 540-pixel window.
    EXPECT_GT(magenta, 40 * 40);
    EXPECT_LT(magenta, 70 * 70);
}

// A picture file that is no picture leaves the marker's own.
TEST_F(MapDriverTest, AnUndecodablePlayerPictureKeepsTheDefault) {
    OpenMap();
    auto* marker = m_Game->World().Find("PlayerAvatar")->GetComponent<wc::PlayerAvatar>();
    const fs::path file = m_Dir / "myAvatar.png";
    std::ofstream(file) << "not a picture";
    EXPECT_FALSE(marker->ShowPicture(file));
    EXPECT_EQ(m_Game->World().Find("Avatar")->LocalScale(), glm::vec3(1));
}

TEST(PlayerBarRankTest, FriendsByScoreWithThePlayerPlacedAmongThem) {
    using Bar = wc::UIPlayerBar;
    const auto names = [](const std::vector<Bar::Row>& rows) {
        std::string out;
        for (const auto& r : rows)
            out += (r.isMe ? std::string("me") : r.name) + " ";
        return out;
    };
    const auto f = [](const char* name, int score, int level = 20, bool profile = true) {
        return Bar::Friend{name, name, profile, level, score};
    };
    struct Case {
        std::vector<Bar::Friend> friends;
        Bar::Me me;
        const char* rows;
    };
    const Case cases[] = {
        {{f("A", 5000), f("B", 4000), f("C", 3000)}, {"Me", 13, 4000}, "A me B C "},
        {{f("A", 9), f("B", 8), f("C", 7), f("D", 6), f("E", 5)}, {"Me", 13, 1}, "A B C me "},
        {{}, {"Me", 12, 300}, "me "},
        {{f("A", 10, 5), f("B", 10, 20, false), f("C", 1)}, {"Me", 12, 300}, "C "},
    };
    for (const Case& c : cases)
        EXPECT_EQ(names(Bar::Rank(c.friends, c.me, 12)), c.rows);
}

} // namespace
