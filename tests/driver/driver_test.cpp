// The driver's line protocol, played against the real game headless.
#include "core/global_config.h"
#include "core/refrigerator.h"
#include "engine/animator.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/drawable.h"
#include "platform/image_codec.h"
#include "screens/boot_screen.h"
#include "screens/loading_scene.h"
#include "screens/scene_switch.h"
#include "screens/style_text.h"
#include "screens/texture_loader.h"
#include "tests/driver/driver.h"
#include "tests/driver/greedy_player.h"
#include "tests/support/log_capture.h"
#include "tests/support/scratch_folder.h"

#include <SQLiteCpp/SQLiteCpp.h>
#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

class DriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("wobblecrest-driver-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.seed = 7;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "driver_test");
        m_Driver = std::make_unique<wc::test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                      wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        m_Game->Boot();
        // The protocol is tried on the test board of wobbling cakes, in place of the boot screen.
        m_Game->World().LoadScene("WobbleBoard");
    }
    void TearDown() override {
        m_Driver.reset();
        m_Game.reset();
        fs::remove_all(m_Dir);
    }
    json Run(std::string_view line) { return m_Driver->Execute(line); }

    fs::path m_Dir;
    std::unique_ptr<wc::Game> m_Game;
    std::unique_ptr<wc::test::Driver> m_Driver;
};

TEST_F(DriverTest, BadCommandsAnswerAnErrorAndTheDriverGoesOn) {
    const char* bad[] = {"",         "frobnicate", "wait",       "wait -1",      "wait soon",
                         "tap",      "tap Nobody", "drag 1 2 3", "drag 1 2 3 x", "now yesterday",
                         "get",      "set Coin",   "shot",       "state please", "swap 0 0 0 1",
                         "cell 4 4", "settle now", "back twice", "type",         "wait 1e9"};
    for (const char* line : bad) {
        const json reply = Run(line);
        EXPECT_FALSE(reply.value("ok", true)) << line;
        EXPECT_TRUE(reply.contains("error")) << line;
    }
    EXPECT_TRUE(Run("state")["ok"].get<bool>());
}

TEST_F(DriverTest, EachAnswerIsOneLineOfJsonWhateverBytesCameIn) {
    // Bytes that are not UTF-8 come back replaced, in a reply that still parses, and the driver goes on.
    const std::string notText = "\xff\xfe";
    const char* const lines[] = {"frobnicate", "tap Nobody", "set Name ", "get Name", "type "};
    for (const char* command : lines) {
        const std::string line = command + notText;
        const std::string answer = m_Driver->Answer(line);
        EXPECT_EQ(answer.find('\n'), std::string::npos) << line;
        const json reply = json::parse(answer, nullptr, false);
        ASSERT_FALSE(reply.is_discarded()) << answer;
        EXPECT_TRUE(reply.contains("ok")) << answer;
    }
    EXPECT_EQ(json::parse(m_Driver->Answer("get Name"))["value"], "\uFFFD\uFFFD");
    EXPECT_EQ(json::parse(m_Driver->Answer("tap Piece_4_4 "))["ok"], true) << "a space after a name is none of it";
}

TEST_F(DriverTest, StateNamesTheSceneItsControlsAndTexts) {
    const json s = Run("state");
    EXPECT_EQ(s["scene"], "WobbleBoard");
    EXPECT_EQ(s["popups"], json::array());
    EXPECT_EQ(s["coins"], 50);
    const auto controls = s["controls"].get<std::vector<std::string>>();
    EXPECT_EQ(controls.size(), 77u); // a 9 by 9 board less its four corners
    EXPECT_NE(std::find(controls.begin(), controls.end(), "Piece_4_4"), controls.end());
    EXPECT_EQ(s["texts"], json::array({"Wobblecrest", "Tap a cake to make it wobble"}));
}

TEST_F(DriverTest, ATapWobblesThePieceAndSettleWaitsUntilItRests) {
    wc::engine::GameObject* piece = m_Game->World().Find("Piece_4_4");
    ASSERT_NE(piece, nullptr);
    ASSERT_TRUE(Run("tap Piece_4_4")["ok"].get<bool>());
    EXPECT_NE(piece->LocalScale(), glm::vec3(1)); // squashed by the tap
    const json settled = Run("settle");
    ASSERT_TRUE(settled["ok"].get<bool>());
    EXPECT_GT(settled["frames"].get<int>(), 10);
    EXPECT_NEAR(piece->LocalScale().x, 1, 1e-4);
    EXPECT_NEAR(piece->LocalScale().y, 1, 1e-4);
}

TEST_F(DriverTest, SettingsReadBackWithTheirKinds) {
    EXPECT_EQ(Run("get Coin")["value"], nullptr);
    ASSERT_TRUE(Run("set Coin 75")["ok"].get<bool>());
    EXPECT_EQ(Run("get Coin")["value"], 75);
    ASSERT_TRUE(Run("set PlayerName Ada Lovelace")["ok"].get<bool>());
    EXPECT_EQ(Run("get PlayerName")["value"], "Ada Lovelace");
    ASSERT_TRUE(Run("set Big 99999999999")["ok"].get<bool>()); // too big for a whole number: kept as text
    EXPECT_EQ(Run("get Big")["value"], "99999999999");
    EXPECT_EQ(Run("state")["coins"], 75);
}

TEST_F(DriverTest, SetSaysWhenTheStoreRefusesTheWrite) {
    ASSERT_TRUE(Run("set Coin 60")["ok"].get<bool>());
    {
        // Another program holds the store for itself past the store's patience.
        SQLite::Database other((m_Dir / "data" / "settings.db").string(), SQLite::OPEN_READWRITE);
        other.exec("BEGIN EXCLUSIVE");
        const json reply = Run("set Coin 75");
        EXPECT_FALSE(reply["ok"].get<bool>());
        EXPECT_NE(reply.value("error", "").find("refused"), std::string::npos) << reply.dump();
        other.exec("ROLLBACK");
    }
    EXPECT_EQ(Run("get Coin")["value"], 60);
}

TEST_F(DriverTest, WaitAndNowMoveTheClocks) {
    ASSERT_TRUE(Run("now 2027-03-04T05:06:07Z")["ok"].get<bool>());
    ASSERT_TRUE(Run("wait 2")["ok"].get<bool>());
    EXPECT_EQ(m_Game->World().Time().frameCount, 120u);
    EXPECT_EQ(wc::engine::FormatIsoTime(m_Game->World().GetClock().Now()), "2027-03-04T05:06:09Z");
}

TEST_F(DriverTest, ShotDrawsTheFrameWithoutADisplay) {
    const fs::path file = m_Dir / "scene.png";
    fs::create_directories(m_Dir);
    ASSERT_TRUE(Run("shot " + file.string())["ok"].get<bool>());
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    const auto decoded = wc::platform::DecodeImage(bytes);
    ASSERT_TRUE(decoded);
    const wc::platform::Image& image = decoded.value();
    EXPECT_EQ(image.width, 540);
    EXPECT_EQ(image.height, 960);
    // The board's purple stands at the centre; the awning's pink and cream at the top.
    const auto pixel = [&](int x, int y) {
        const std::size_t i = (std::size_t(y) * 540 + std::size_t(x)) * 4;
        return glm::ivec3(image.rgba[i], image.rgba[i + 1], image.rgba[i + 2]);
    };
    const glm::ivec3 centreCell = pixel(270 + 30, 556 + 30); // a cell's corner area, between pieces
    EXPECT_GT(centreCell.b, centreCell.g) << "the board is purple";
    const glm::ivec3 top = pixel(30, 5);
    EXPECT_GT(top.r, 200) << "the awning is light";
}

TEST_F(DriverTest, ShotDrawsWindowsOfEveryShapeAndSize) {
    fs::create_directories(m_Dir);
    for (const glm::ivec2 size : {glm::ivec2{1750, 1750}, glm::ivec2{1080, 3000}, glm::ivec2{1440, 2560}}) {
        const std::string name = fmt::format("{}x{}", size.x, size.y);
        wc::test::Driver driver(*m_Game, size, wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        const fs::path file = m_Dir / (name + ".png");
        ASSERT_TRUE(driver.Execute("shot " + file.string())["ok"].get<bool>()) << name;
        std::ifstream in(file, std::ios::binary);
        const auto decoded =
            wc::platform::DecodeImage(std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), {}});
        ASSERT_TRUE(decoded) << name;
        EXPECT_EQ(decoded->width, size.x);
        EXPECT_EQ(decoded->height, size.y);
    }
}

TEST(UnreachableSettingsTest, TheGamePlaysWithoutSavingSaysWhyOnceAndLeavesTheStoreAlone) {
    const fs::path dir = fs::temp_directory_path() / ("wobblecrest-unreachable-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data" / "settings.db"); // a folder where the store should be
    std::ofstream(dir / "data" / "settings.db" / "notes.txt") << "the player's own";
    {
        const wc::testing::LogCapture log;
        wc::RunOptions options;
        options.dataDir = dir / "data";
        options.seed = 7;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        wc::Game game(options, true, "driver_test");
        wc::test::Driver driver(game, {540, 960}, wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        game.Boot();
        EXPECT_TRUE(driver.Execute("set Coin 75")["ok"].get<bool>());
        EXPECT_EQ(driver.Execute("state")["coins"], 75) << "this run keeps its values while it lasts";
        const std::vector<std::string> problems = log.Problems();
        ASSERT_EQ(problems.size(), 1u) << log.All();
        EXPECT_NE(problems[0].find("playing without saving"), std::string::npos) << problems[0];
        EXPECT_NE(problems[0].find("folder"), std::string::npos) << problems[0];
    }
    EXPECT_TRUE(fs::is_directory(dir / "data" / "settings.db"));
    std::ifstream notes(dir / "data" / "settings.db" / "notes.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(notes), {}), "the player's own");
    fs::remove_all(dir);
}

// Every shipped level opened straight in the play scene, as `--level N [--event]` does.
class LevelDriverTest : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("wobblecrest-level-driver-" + std::to_string(::getpid()));
        fs::remove_all(m_Dir);
        const std::string name = GetParam();
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.seed = 7;
        options.event = name.starts_with("ev_");
        options.level = std::stoi(options.event ? name.substr(3) : name);
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "driver_test");
        m_Driver = std::make_unique<wc::test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                      wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        m_Game->Boot();
    }
    void TearDown() override {
        m_Driver.reset();
        m_Game.reset();
        fs::remove_all(m_Dir);
    }

    fs::path m_Dir;
    std::unique_ptr<wc::Game> m_Game;
    std::unique_ptr<wc::test::Driver> m_Driver;
};

std::vector<std::string> ShippedLevels() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(WOBBLE_LEVELS_DIR))
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    std::sort(names.begin(), names.end());
    return names;
}

TEST_P(LevelDriverTest, TheBoardStandsAsItsFileSaysAndTheLevelStartsAfterItsIntro) {
    json state = m_Driver->Execute("state");
    ASSERT_EQ(state["scene"], "PlayScene");
    EXPECT_FALSE(state["ready"].get<bool>()) << "no moves before the intro";

    // The intro names the goal, and a second later lets the board take moves.
    std::ifstream file(fs::path(WOBBLE_LEVELS_DIR) / (GetParam() + ".json"));
    const json saved = json::parse(file);
    const std::map<int, std::string> lines = {{0, "Fulfill all orders!"},
                                              {1, "Find all the bears!"},
                                              {2, "Find all the cookies!"},
                                              {3, "Collect all teacups!"},
                                              {4, "Lead the chicks home!"}};
    const std::string goal = lines.at(saved["m_LevelTarget"]["m_TargetType"].get<int>());
    const auto named = [&] {
        state = m_Driver->Execute("state");
        return std::find(state["texts"].begin(), state["texts"].end(), goal) != state["texts"].end();
    };
    int frames = 0;
    while (!named() && frames < 300) {
        m_Driver->Execute("wait 0.01"); // one frame
        ++frames;
    }
    ASSERT_TRUE(named()) << state["texts"].dump();
    EXPECT_GT(frames, 60 * 2) << "the goal is named 2.3 s after the board starts";
    m_Driver->Execute("wait 0.95");
    EXPECT_FALSE(m_Driver->Execute("state")["ready"].get<bool>());
    m_Driver->Execute("wait 0.1");
    EXPECT_TRUE(m_Driver->Execute("state")["ready"].get<bool>());
    ASSERT_TRUE(m_Driver->Execute("settle")["ok"].get<bool>());
    state = m_Driver->Execute("state");
    EXPECT_TRUE(state["ready"].get<bool>());

    // The file's random pieces have been given their colours; everything else stands as written.
    json board = state["board"];
    for (std::size_t i = 0; i < saved["m_TileType"].size(); ++i)
        if (saved["m_TileType"][i] == -1) {
            EXPECT_EQ(board["m_TileType"][i], 1) << i;
            EXPECT_GE(board["m_TileColor"][i].get<int>(), 0) << i;
            EXPECT_LT(board["m_TileColor"][i].get<int>(), 6) << i;
            board["m_TileType"][i] = -1;
            board["m_TileColor"][i] = saved["m_TileColor"][i];
        }
    EXPECT_EQ(board, saved);
    EXPECT_EQ(state["movesLeft"], saved["m_LevelTarget"]["m_Moves"]);
    EXPECT_EQ(state["score"], 0);
    EXPECT_TRUE(state["result"].is_null());
    EXPECT_FALSE(state["orders"].empty());
}

INSTANTIATE_TEST_SUITE_P(Shipped, LevelDriverTest, ::testing::ValuesIn(ShippedLevels()));

// A shipped level booted headless with `seed`; changed by `edit` when one is given, and then read from a loose level
// folder, as `--levels DIR` gives it.
class LooseLevelDriverTest : public ::testing::Test {
protected:
    void Start(const std::function<void(json&)>& edit, const std::string& name = "1", std::uint32_t seed = 7) {
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.seed = seed;
        options.level = std::stoi(name);
        if (edit) {
            fs::create_directories(m_Dir / "levels");
            std::ifstream in(fs::path(WOBBLE_LEVELS_DIR) / (name + ".json"));
            json level = json::parse(in);
            edit(level);
            std::ofstream(m_Dir / "levels" / (name + ".json")) << level.dump();
            fs::copy_file(fs::path(WOBBLE_LEVELS_DIR) / (name + "_rule.txt"), m_Dir / "levels" / (name + "_rule.txt"));
            options.levels = m_Dir / "levels";
        }
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "driver_test");
        m_Driver = std::make_unique<wc::test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                      wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        m_Game->Boot();
    }
    void TearDown() override {
        m_Driver.reset();
        m_Game.reset();
    }
    json Run(const std::string& line) { return m_Driver->Execute(line); }
    // Swaps neighbours, left to right and top to bottom, until one is taken as a move.
    bool PlayAMove() {
        const int moves = Run("state")["movesLeft"].get<int>();
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col + 1 < 9; ++col) {
                if (!Run(fmt::format("swap {} {} {} {}", row, col, row, col + 1))["ok"].get<bool>()) continue;
                Run("settle");
                if (Run("state")["movesLeft"].get<int>() < moves) return true;
            }
        return false;
    }

    // A parameterised test's name holds a "/": the guard makes one folder of it and removes it whole.
    wc::testing::ScratchFolder m_Scratch{"wobblecrest-loose-level"};
    const fs::path m_Dir = m_Scratch.Path();
    std::unique_ptr<wc::Game> m_Game;
    std::unique_ptr<wc::test::Driver> m_Driver;
};

// Shipped level 1, as the archive holds it.
class LevelCommandsDriverTest : public LooseLevelDriverTest {
protected:
    void SetUp() override { Start(nullptr); }
};

TEST_F(LevelCommandsDriverTest, NumbersThatAreNoneOrDoNotFitAreRefusedAndNothingHappens) {
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    const json before = Run("state");
    ASSERT_TRUE(before["ready"].get<bool>());
    struct Case {
        const char* line;
        const char* error; // a part of the reply's error
    };
    const Case cases[] = {
        {"cell 4294967300 4", "'4294967300' is not a whole number"}, // once cut to row 4
        {"cell 4 -4294967292", "'-4294967292' is not a whole number"},
        {"cell 2147483648 0", "'2147483648' is not a whole number"},
        {"cell 4 4.0", "'4.0' is not a whole number"},
        {"cell 4 +4", "'+4' is not a whole number"},
        {"cell four 4", "'four' is not a whole number"},
        {"cell -2147483648 0", "no such cell"},
        {"swap 0 0 9223372036854775807 -9223372036854775808", "'9223372036854775807' is not a whole number"},
        {"swap 4294967300 4 4294967301 4", "'4294967300' is not a whole number"},
        {"swap 2147483647 0 -2147483648 0", "not neighbours"}, // once wrapped round to neighbours
        {"swap -2147483648 0 2147483647 0", "not neighbours"},
        {"swap 0 0 0 x", "'x' is not a whole number"},
        {"drag 1e300 100 200 100", "bad coordinate"},
        {"drag 100 100 200 nan", "bad coordinate"},
        {"wait 1e400", "bad number"},
    };
    for (const Case& c : cases) {
        const json reply = Run(c.line);
        EXPECT_FALSE(reply["ok"].get<bool>()) << c.line;
        EXPECT_NE(reply.value("error", "").find(c.error), std::string::npos) << c.line << ": " << reply.dump();
    }
    const json after = Run("state");
    EXPECT_EQ(after["board"], before["board"]) << "no piece was touched";
    EXPECT_EQ(after["movesLeft"], before["movesLeft"]);
    EXPECT_EQ(after["popups"], json::array());
}

TEST_F(LevelCommandsDriverTest, ASwapAnswersThePixelsOfTheCellsItDraggedBetween) {
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    const json across = Run("swap 4 3 4 4"), down = Run("swap 2 6 3 6");
    ASSERT_TRUE(across["ok"].get<bool>()) << across.dump();
    ASSERT_TRUE(down["ok"].get<bool>()) << down.dump();
    const auto x = [](const json& at) { return at[0].get<float>(); };
    const auto y = [](const json& at) { return at[1].get<float>(); };
    // One cell apart, in a window of 540 by 960 whose y runs down the screen.
    const float step = x(across["to"]) - x(across["from"]);
    EXPECT_GT(step, 20.0f);
    EXPECT_FLOAT_EQ(y(across["to"]), y(across["from"]));
    EXPECT_FLOAT_EQ(x(down["to"]), x(down["from"]));
    EXPECT_NEAR(y(down["to"]) - y(down["from"]), step, 0.5f);
    EXPECT_NEAR(x(down["from"]) - x(across["to"]), 2 * step, 0.5f) << "column 6 lies two cells right of column 4";
    EXPECT_NEAR(y(across["from"]) - y(down["from"]), 2 * step, 0.5f) << "row 4 lies two cells below row 2";
}

class OneMoveDriverTest : public LooseLevelDriverTest {
protected:
    void SetUp() override {
        Start([](json& level) { level["m_LevelTarget"]["m_Moves"] = 1; });
    }
};

// Level 1 dealt as a full board of plain pieces in diagonal stripes of five colours, where no swap makes a line.
class NoMoveDriverTest : public LooseLevelDriverTest {
protected:
    static constexpr int SIDE = 9, COLOURS = 5;
    void SetUp() override {
        Start([](json& level) {
            json cells = json::array(), tiles = json::array(), colours = json::array(), uppers = json::array();
            json spawners = json::array();
            for (int row = 0; row < SIDE; ++row)
                for (int col = 0; col < SIDE; ++col) {
                    cells.push_back(1);
                    tiles.push_back(1);
                    colours.push_back((row + 2 * col) % COLOURS);
                    uppers.push_back(0);
                    if (row == 0) spawners.push_back({{"col", col}, {"row", 0}, {"id", 0}});
                }
            level["m_CellType"] = cells;
            level["m_TileType"] = tiles;
            level["m_TileColor"] = colours;
            level["m_UpperTileType"] = uppers;
            level["m_SpawnerList"] = spawners;
            level["m_WayList"] = json::array();
        });
    }
};

TEST_F(NoMoveDriverTest, ALevelDealtWithoutAMoveIsReshuffledDuringItsIntroAndThenPlays) {
    std::vector<int> dealt;
    for (int row = 0; row < SIDE; ++row)
        for (int col = 0; col < SIDE; ++col)
            dealt.push_back((row + 2 * col) % COLOURS);
    Run("settle");
    const json ready = Run("state");
    ASSERT_TRUE(ready["ready"].get<bool>());
    // Dealt out again (and any line the deal happened to make cleared and refilled, as after every shuffle).
    EXPECT_NE(ready["board"]["m_TileColor"].get<std::vector<int>>(), dealt);
    EXPECT_EQ(ready["movesLeft"], 25) << "a shuffle costs no move";
    EXPECT_TRUE(PlayAMove()) << "a move can be made";
}

// The reshuffle outlasts the intro: the board says it is ready only once the shuffled pieces have landed and the
// lines they made are cleared, and from then on nothing on it moves until the player does.
TEST_F(NoMoveDriverTest, TheBoardIsReadyOnlyOnceItsReshuffleHasLanded) {
    constexpr int MAX_FRAMES = 60 * 10;
    json state = Run("state");
    for (int frames = 0; !state["ready"].get<bool>() && frames < MAX_FRAMES; ++frames) {
        Run("wait 0.01"); // one frame
        state = Run("state");
    }
    ASSERT_TRUE(state["ready"].get<bool>());
    Run("wait 2");
    EXPECT_EQ(Run("state")["board"], state["board"]) << "the board waits for the player";
}

TEST_F(OneMoveDriverTest, TheLastMoveOpensTheContinueOfferAndYesBuysFiveMoves) {
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    ASSERT_TRUE(PlayAMove());
    json state = Run("state");
    EXPECT_EQ(state["movesLeft"], 0);
    ASSERT_EQ(state["popups"].size(), 1u) << state.dump();
    const auto& texts = state["texts"];
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Add 5 moves by 25 coin"), texts.end());
    const int coins = state["coins"].get<int>();

    ASSERT_TRUE(Run("tap YesButton")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["movesLeft"], 5);
    EXPECT_EQ(state["coins"], coins - 25);
    EXPECT_TRUE(state["popups"].empty());
    EXPECT_TRUE(state["ready"].get<bool>());
    EXPECT_TRUE(state["result"].is_null());

    // The five bought moves run out too: the level is lost, with no second offer.
    for (int move = 0; move < 5; ++move)
        ASSERT_TRUE(PlayAMove()) << move;
    Run("wait 1");
    state = Run("state");
    EXPECT_EQ(state["movesLeft"], 0);
    EXPECT_EQ(state["popups"], json::array({"PanelResult"})) << "only the results: " << state.dump();
    EXPECT_EQ(state["result"], "lost");
}

// Level 1 with two colour bombs side by side in its middle row, to swap through the driver, and no spawners: nothing
// refills, so a move scores only the pieces it strikes.
class SpecialsDriverTest : public LooseLevelDriverTest {
protected:
    static constexpr int PLAIN = 40, BOMB_PAIR = 2 * 1000, ORDER = 50;
    void SetUp() override {
        Start([](json& level) {
            const int width = level["m_Width"].get<int>();
            constexpr int BOMB = 5;
            level["m_TileType"][4 * width + 3] = BOMB;
            level["m_TileType"][4 * width + 4] = BOMB;
            level["m_SpawnerList"] = json::array();
        });
    }
    // The pieces on the board: cells whose piece is not empty.
    static int Pieces(const json& board) {
        int n = 0;
        for (const json& kind : board["m_TileType"])
            if (kind.get<int>() > 0) ++n;
        return n;
    }
};

TEST_F(SpecialsDriverTest, TwoBombsSwappedStrikeEveryPieceOnTheBoard) {
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    json state = Run("state");
    ASSERT_EQ(state["board"]["m_TileType"][4 * 9 + 3], 5);
    const int pieces = Pieces(state["board"]);
    ASSERT_TRUE(Run("swap 4 3 4 4")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["movesLeft"], 24);
    EXPECT_EQ(Pieces(state["board"]), 0);
    // The level's nine blues and eight oranges went to the orders of ten each.
    EXPECT_EQ(state["orders"], json::parse("[[0, 1], [1, 2]]"));
    // Both bombs, then every piece as a plain one (the bombs too), and each piece an order took.
    EXPECT_EQ(state["score"], BOMB_PAIR + pieces * PLAIN + (9 + 8) * ORDER);
    EXPECT_TRUE(state["ready"].get<bool>());
}

TEST_F(SpecialsDriverTest, ABoosterFromTheBarIsUsedOnACellAndCostsNoMove) {
    ASSERT_TRUE(Run("set Booster2 3")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    const json before = Run("state");
    ASSERT_TRUE(Run("tap Booster2")["ok"].get<bool>()); // the row
    ASSERT_TRUE(Run("cell 2 4")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    const json after = Run("state");
    EXPECT_EQ(Run("get Booster2")["value"], 2);
    EXPECT_EQ(after["movesLeft"], before["movesLeft"]);
    // The row's seven pieces, of which one blue and one orange went to the orders.
    EXPECT_EQ(after["orders"], json::parse("[[0, 9], [1, 9]]"));
    EXPECT_EQ(after["score"].get<int>() - before["score"].get<int>(), 7 * PLAIN + 2 * ORDER);
    EXPECT_TRUE(after["ready"].get<bool>());
}

// A lost level through the driver: the results panel's lost face, what it leaves in the data folder, the Back key it
// ignores, and its buttons back into the level and out to the map and into an event level from there.
TEST_F(OneMoveDriverTest, ALostLevelsResultsPanelLeadsBackIntoTheLevelAndOutToTheMaps) {
    const auto has = [](const json& list, const std::string& name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    const auto lose = [&] {
        ASSERT_TRUE(Run("settle")["ok"].get<bool>());
        ASSERT_TRUE(PlayAMove());
        ASSERT_TRUE(Run("tap NoButton")["ok"].get<bool>());
        ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    };
    lose();
    json state = Run("state");
    EXPECT_EQ(state["result"], "lost");
    EXPECT_EQ(state["popups"], json::array({"PanelResult"}));
    for (const char* text : {"Level 1", "Level failed", "Replay"})
        EXPECT_TRUE(has(state["texts"], text)) << text << state["texts"].dump();
    EXPECT_FALSE(has(state["texts"], "Level complete!"));
    EXPECT_TRUE(has(state["controls"], "ButtonReplay"));
    EXPECT_TRUE(has(state["controls"], "ButtonHome"));
    EXPECT_EQ(Run("get LevelScore1")["value"], nullptr) << "a lost level stores nothing";
    EXPECT_EQ(Run("get CurrentLevel")["value"], nullptr);
    std::ifstream events(m_Dir / "data" / "analytics.jsonl");
    std::string line;
    ASSERT_TRUE(std::getline(events, line));
    const json event = json::parse(line);
    EXPECT_EQ(event["event"], "level_failed");
    EXPECT_EQ(event["parameters"], json({{"level", "1"}}));

    ASSERT_TRUE(Run("back")["ok"].get<bool>());
    Run("settle");
    EXPECT_EQ(Run("state")["popups"], json::array({"PanelResult"})) << "Back does not close the only way out";

    ASSERT_TRUE(Run("tap ButtonReplay")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["scene"], "PlayScene");
    EXPECT_EQ(state["movesLeft"], 1) << "the level from its start";
    EXPECT_TRUE(state["result"].is_null());
    EXPECT_EQ(state["popups"], json::array());
    EXPECT_EQ(m_Game->World().LoadedScenes().size(), 1u) << "one play scene";

    lose();
    ASSERT_TRUE(Run("tap ButtonHome")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["scene"], "ProgMap");
    EXPECT_TRUE(has(state["controls"], "Level1"));
    EXPECT_FALSE(has(state["controls"], "Level2")) << "not reached yet";
    ASSERT_TRUE(Run("tap ButtonEvent")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["scene"], "ProgMapEvent1");
    ASSERT_TRUE(Run("tap Level1")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    EXPECT_EQ(Run("state")["popups"], json::array({"PanelLevelInfo"}));
    ASSERT_TRUE(Run("tap ButtonPlay")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = Run("state");
    EXPECT_EQ(state["scene"], "PlayScene");
    EXPECT_TRUE(state["ready"].get<bool>());
    EXPECT_EQ(m_Game->World().LoadedScenes().size(), 1u);
}

// Level 1 from a loose file too narrow for any board: the game plays the board that stands in for it.
class BrokenLevelDriverTest : public LooseLevelDriverTest {
protected:
    void SetUp() override {
        Start([](json& level) { level["m_Width"] = 0; });
    }
};

TEST_F(BrokenLevelDriverTest, TheStandInBoardIsWonAtOnceAndStoresNothingPaysNothingAndOpensNothing) {
    const int coins = Run("state")["coins"].get<int>();
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    const json state = Run("state");
    EXPECT_EQ(state["result"], "won") << "the stand-in's empty goal is met at once";
    EXPECT_EQ(state["popups"], json::array({"PanelResult"}));
    EXPECT_EQ(state["coins"], coins);
    for (const char* key : {"LevelScore1", "LevelStar1", "CurrentLevel"})
        EXPECT_EQ(Run(std::string("get ") + key)["value"], nullptr) << key;
}

} // namespace

namespace {

using nlohmann::json;
namespace fs = std::filesystem;

// One shipped level of each main mode, played to its end: won through a search over the legal swaps, and lost as a
// copy with a single move.
struct ModeLevel {
    std::string name;
    int mode; // the level's LevelTargetType
    std::uint32_t seed;
};

void PrintTo(const ModeLevel& level, std::ostream* out) {
    *out << "level " << level.name << ", seed " << level.seed;
}

class ModeEndDriverTest : public LooseLevelDriverTest, public ::testing::WithParamInterface<ModeLevel> {
protected:
    void Start(bool oneMove) {
        const ModeLevel& level = GetParam();
        const auto oneMoveOnly = [](json& saved) { saved["m_LevelTarget"]["m_Moves"] = 1; };
        LooseLevelDriverTest::Start(oneMove ? std::function<void(json&)>(oneMoveOnly) : nullptr, level.name,
                                    level.seed);
        ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    }

    // Plays the best swap that the board takes as a move; false when none is taken.
    bool PlayBestMove() { return wc::test::PlayBestMove(*m_Driver); }

    // Waits out the end of the level until its results panel stands.
    json ResultsPanel() {
        json state = Run("state");
        for (int wait = 0; wait < 20 && state["popups"] != json::array({"PanelResult"}); ++wait) {
            Run("wait 0.5");
            Run("settle");
            state = Run("state");
        }
        return state;
    }
};

TEST_P(ModeEndDriverTest, TheLevelIsWonByLinesThatServeItsGoal) {
    Start(false);
    json state = Run("state");
    ASSERT_EQ(state["board"]["m_LevelTarget"]["m_TargetType"], GetParam().mode);
    const int allowance = state["movesLeft"].get<int>();
    int played = 0;
    while (Run("state")["result"].is_null() && played < allowance) {
        ASSERT_TRUE(PlayBestMove()) << "move " << played << Run("state").dump();
        ++played;
    }
    state = ResultsPanel();
    EXPECT_EQ(state["result"], "won") << "after " << played << " moves: " << state["orders"].dump();
    EXPECT_EQ(state["popups"], json::array({"PanelResult"}));
    EXPECT_LT(played, allowance) << "won with moves to spare";
}

TEST_P(ModeEndDriverTest, ALevelOfOneMoveIsLostWhenTheOfferOfMoreIsRefused) {
    Start(true);
    ASSERT_EQ(Run("state")["board"]["m_LevelTarget"]["m_TargetType"], GetParam().mode);
    ASSERT_TRUE(PlayBestMove());
    json state = Run("state");
    EXPECT_EQ(state["movesLeft"], 0);
    EXPECT_TRUE(state["result"].is_null()) << "one move is not enough";
    EXPECT_EQ(state["popups"], json::array({"UIRebuy"})) << "the offer of more moves comes first";
    ASSERT_TRUE(Run("tap NoButton")["ok"].get<bool>()) << state["controls"].dump();
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    state = ResultsPanel();
    EXPECT_EQ(state["result"], "lost");
    EXPECT_EQ(state["popups"], json::array({"PanelResult"}));
}

INSTANTIATE_TEST_SUITE_P(MainModes, ModeEndDriverTest,
                         ::testing::Values(ModeLevel{"12", 0, 3}, ModeLevel{"13", 1, 3}, ModeLevel{"23", 2, 1},
                                           ModeLevel{"39", 3, 1}, ModeLevel{"35", 4, 2}),
                         [](const auto& info) { return "Level" + info.param.name; });

} // namespace

// From the boot screen, through the loading overlay.
class BootDriverTest : public DriverTest {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / ("wobblecrest-boot-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
    }
    void Start(bool returning) {
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.seed = 7;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "driver_test");
        m_Driver = std::make_unique<wc::test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                      wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        if (returning) m_Game->Settings().SetInt("key_first_time", 1);
        m_Game->Boot();
    }
    // The scenes seen active, frame by frame, until the game waits for the player again.
    std::vector<std::string> ScenesUntilSettled() {
        std::vector<std::string> seen;
        for (int i = 0; i < 60 * 30 && m_Game->World().IsSceneLoaded("LoadingScene"); ++i) {
            const std::string scene = Run("state")["scene"].get<std::string>();
            if (seen.empty() || seen.back() != scene) seen.push_back(scene);
            Run("wait 0.0166");
        }
        EXPECT_TRUE(Run("settle")["ok"].get<bool>());
        return seen;
    }
};

TEST_F(BootDriverTest, AFirstTimePlayersPlayGoesThroughTheOverlayIntoLevelOneAndTheNextStartReturns) {
    Start(false);
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    json s = Run("state");
    EXPECT_EQ(s["scene"], "FirstScene");
    EXPECT_EQ(s["controls"], json::array({"PlayButton"})) << "no social login without a social library";
    ASSERT_TRUE(Run("tap PlayButton")["ok"].get<bool>());
    EXPECT_EQ(Run("state")["scene"], "FirstScene") << "the overlay lies on top until the boot scene goes";
    Run("tap PlayButton"); // while the overlay drops: Play acts once
    int overlays = 0;
    for (const wc::engine::Scene* scene : m_Game->World().LoadedScenes())
        overlays += scene->Name() == "LoadingScene";
    EXPECT_EQ(overlays, 1);
    EXPECT_EQ(Run("get key_first_time")["value"], 1);
    const std::vector<std::string> seen = ScenesUntilSettled();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "LoadingScene"), seen.end());
    s = Run("state");
    EXPECT_EQ(s["scene"], "PlayScene");
    EXPECT_EQ(s["board"]["m_ID"], 1);
    EXPECT_FALSE(m_Game->World().IsSceneLoaded("LoadingScene")) << "the overlay unloads itself";
    EXPECT_FALSE(m_Game->World().IsSceneLoaded("FirstScene"));
}

TEST_F(BootDriverTest, AReturningPlayerSeesPlayOnlyAfterTwoSecondsWithTheMapLoadedAndPlayShowsTheMap) {
    Start(true);
    Run("wait 1.5");
    EXPECT_EQ(Run("state")["controls"], json::array()) << "the 2 seconds are not over";
    EXPECT_TRUE(m_Game->World().IsSceneLoaded("ProgMap")) << "the map loads underneath";
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    EXPECT_GT(m_Game->World().Time().time, 2.0);
    const auto controls = Run("state")["controls"].get<std::vector<std::string>>();
    ASSERT_EQ(controls, std::vector<std::string>{"PlayButton"}) << "the boot screen covers the map's buttons";
    ASSERT_TRUE(Run("tap PlayButton")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    const json s = Run("state");
    EXPECT_EQ(s["scene"], "ProgMap");
    EXPECT_FALSE(m_Game->World().IsSceneLoaded("FirstScene"));
    // The map's first level opens its popup, whose Play goes through the overlay into the play scene.
    ASSERT_TRUE(Run("tap Level1")["ok"].get<bool>());
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    ASSERT_EQ(Run("state")["popups"], json::array({"PanelLevelInfo"}));
    ASSERT_TRUE(Run("tap ButtonPlay")["ok"].get<bool>());
    EXPECT_TRUE(m_Game->World().IsSceneLoaded("LoadingScene"));
    const std::vector<std::string> seen = ScenesUntilSettled();
    EXPECT_NE(std::find(seen.begin(), seen.end(), "LoadingScene"), seen.end());
    EXPECT_EQ(Run("state")["scene"], "PlayScene");
}

// Picture loaders over the game's own content: one decoded texture per path, held by count.
TEST_F(BootDriverTest, ImageLoadersShareATextureAndARefreshTakesTheNewPictureBeforeGivingBackTheOld) {
    Start(false);
    wc::engine::World& world = m_Game->World();
    const auto loader = [&](const std::string& name, const std::string& path) -> wc::MyImageLoader& {
        wc::engine::GameObject& o = world.CreateObject(name);
        o.AddComponent<wc::engine::SpriteRenderer>();
        auto& l = o.AddComponent<wc::MyImageLoader>();
        l.m_Path = path;
        return l;
    };
    wc::MyImageLoader& a = loader("A", "star_gold");
    wc::MyImageLoader& b = loader("B", "star_gold");
    Run("wait 0.05");
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_gold"), 2) << "one decode, two holders";
    // A path without a picture keeps the old picture and its reference.
    a.m_Path = "no_such_picture";
    a.Refresh();
    EXPECT_EQ(a.HeldPath(), "star_gold");
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_gold"), 2);
    // A new path: the reference moves, the other loader's picture stays.
    a.m_Path = "star_empty";
    a.Refresh();
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_empty"), 1);
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_gold"), 1);
    EXPECT_EQ(b.Object().GetComponent<wc::engine::SpriteRenderer>()->m_Picture, "pictures/star_gold.png");
    // Refreshing the same path keeps the count.
    b.Refresh();
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_gold"), 1);
    // Destroying gives back what each holds, never the path it was last told.
    world.Destroy(a.Object());
    Run("wait 0.05");
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_empty"), 0);
    EXPECT_EQ(wc::MyImageLoader::RefCount("star_gold"), 1);
    world.Destroy(b.Object());
    Run("wait 0.05");
    EXPECT_EQ(wc::MyImageLoader::CacheSize(), 0u);
}

namespace {

std::size_t Textured(const std::vector<wc::Material>& set) {
    return std::size_t(
        std::count_if(set.begin(), set.end(), [](const wc::Material& m) { return bool(m.mainTexture); }));
}

} // namespace

// The run's two texture sets: one material a frame each way, the map set's fourth material kept through a release,
// a missing picture passed over, and a set with nothing in it done at once.
TEST_F(BootDriverTest, TextureSetsGoOneMaterialAFrameAndTheMapSetKeepsItsFourth) {
    Start(false);
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    wc::SkeletonTextureManager* textures = wc::SkeletonTextureManager::Instance();
    ASSERT_NE(textures, nullptr);
    std::vector<wc::Material>& map = textures->m_ProgMapMatList;
    const std::size_t n = map.size();
    ASSERT_GT(n, wc::SkeletonTextureManager::KEPT_PROG_MAP_MATERIAL + 1);
    EXPECT_EQ(Textured(map), n) << "the boot screen loaded the map set";
    EXPECT_EQ(Textured(textures->m_IngameMatList), 0u);
    const std::shared_ptr<wc::Texture> kept = map[3].mainTexture;

    // Released one textured material a frame; the fourth is passed over in the same step. The callback comes once,
    // the frame after the last.
    int calls = 0;
    textures->ReleaseProgMapTexture([&] { ++calls; });
    std::vector<std::size_t> left{Textured(map)};
    std::vector<int> callsSeen{calls};
    for (std::size_t i = 0; i < n; ++i) {
        Run("wait 0.0166");
        left.push_back(Textured(map));
        callsSeen.push_back(calls);
    }
    std::vector<std::size_t> wantLeft;
    for (std::size_t k = n - 1; k >= 1; --k)
        wantLeft.push_back(k);
    wantLeft.insert(wantLeft.end(), 2, 1);
    EXPECT_EQ(left, wantLeft);
    std::vector<int> wantCalls(n + 1, 0);
    wantCalls[n - 1] = wantCalls[n] = 1;
    EXPECT_EQ(callsSeen, wantCalls);
    EXPECT_EQ(map[3].mainTexture, kept) << "the fourth keeps its texture";

    // Loaded again one material a frame, the fourth with a fresh decode.
    std::vector<std::shared_ptr<wc::Texture>> before(n);
    std::transform(map.begin(), map.end(), before.begin(), [](const wc::Material& m) { return m.mainTexture; });
    const auto fresh = [&] {
        std::size_t count = 0;
        for (std::size_t i = 0; i < n; ++i)
            count += map[i].mainTexture && map[i].mainTexture != before[i];
        return count;
    };
    calls = 0;
    textures->LoadProgMapTexture([&] { ++calls; });
    std::vector<std::size_t> loaded{fresh()};
    for (std::size_t i = 0; i < n && calls == 0; ++i) {
        Run("wait 0.0166");
        loaded.push_back(fresh());
    }
    std::vector<std::size_t> wantLoaded;
    for (std::size_t k = 1; k <= n; ++k)
        wantLoaded.push_back(k);
    wantLoaded.push_back(n);
    EXPECT_EQ(loaded, wantLoaded);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(map[3].mainTexture, kept);

    // A picture that is missing leaves its material bare and the routine goes on; the in-level set keeps nothing.
    std::vector<wc::Material>& ingame = textures->m_IngameMatList;
    ASSERT_GT(ingame.size(), 4u);
    textures->m_IngameTexturePath[1] = "no_such_picture";
    calls = 0;
    textures->LoadIngameTexture([&] { ++calls; });
    ASSERT_TRUE(Run("wait 1")["ok"].get<bool>());
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(ingame[1].mainTexture);
    EXPECT_EQ(Textured(ingame), ingame.size() - 1);
    textures->ReleaseIngameTexture([&] { ++calls; });
    ASSERT_TRUE(Run("wait 1")["ok"].get<bool>());
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(Textured(ingame), 0u);

    // A set with no materials calls back at once, before any frame.
    std::vector<wc::Material> none;
    std::swap(none, ingame);
    calls = 0;
    textures->LoadIngameTexture([&] { ++calls; });
    textures->ReleaseIngameTexture([&] { ++calls; });
    EXPECT_EQ(calls, 2);
    std::swap(none, ingame);
    textures->LoadIngameTexture(); // and no callback at all
    ASSERT_TRUE(Run("wait 1")["ok"].get<bool>());
    EXPECT_EQ(Textured(ingame), ingame.size() - 1);
}

// One switch through the overlay, frame by frame: the new scene is let in on the first frame that is more than 2
// seconds after its load began with both texture sets done, the overlay goes a second later, and the board's way back
// to the map swaps the sets the other way.
TEST_F(BootDriverTest, TheOverlayLetsTheSceneInAfterTwoSecondsWithBothSetsDoneAndGoesASecondLater) {
    Start(false);
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    wc::engine::World& world = m_Game->World();
    ASSERT_TRUE(Run("tap PlayButton")["ok"].get<bool>());
    wc::UILoadingScene* overlay = wc::UILoadingScene::Current();
    ASSERT_NE(overlay, nullptr);
    EXPECT_EQ(wc::Refrigerator::Instance().PreviousScene(), "FirstScene");
    EXPECT_EQ(wc::Refrigerator::Instance().NextScene(), "PlayScene");
    EXPECT_EQ(wc::Refrigerator::Instance().LevelToPlay(), 1);
    EXPECT_FALSE(wc::Refrigerator::Instance().IsEvent());

    double letIn = -1, active = -1;
    float lastElapsed = 0;
    for (int i = 0; i < 60 * 10 && active < 0; ++i) {
        Run("wait 0.0166");
        const double now = world.Time().time;
        overlay = wc::UILoadingScene::Current();
        if (letIn < 0 && overlay && overlay->task) {
            const float elapsed = float(now) - overlay->m_StartLoadTime;
            if (overlay->m_LoadDone) {
                letIn = now;
                EXPECT_GT(elapsed, 2.0f);
                EXPECT_LE(lastElapsed, 2.0f) << "let in on the first frame past 2 seconds";
                EXPECT_TRUE(overlay->m_LoadResourceFinish && overlay->m_ReleaseResourceFinish);
                EXPECT_TRUE(overlay->task->allowSceneActivation);
                const wc::StyleText* tip = overlay->m_TipText.Get();
                ASSERT_NE(tip, nullptr);
                const auto& tips = wc::GlobalConfig::sTipString;
                EXPECT_NE(std::find(tips.begin(), tips.end(), tip->m_Text), tips.end()) << tip->m_Text;
            } else {
                EXPECT_FALSE(overlay->task->allowSceneActivation) << "held back";
                lastElapsed = elapsed;
            }
        }
        if (letIn < 0) EXPECT_FALSE(world.FindScene("PlayScene") && world.FindScene("PlayScene")->IsActivated());
        // The overlay goes once the scene it made active stands.
        const wc::UILoadingScene* standing = wc::UILoadingScene::Current();
        const auto* animator = standing ? standing->Object().GetComponent<wc::engine::Animator>() : nullptr;
        if (animator && animator->CurrentState() == wc::UILoadingScene::DISAPPEAR_STATE) {
            active = now;
            EXPECT_EQ(world.ActiveScene()->Name(), "PlayScene");
        }
    }
    ASSERT_GT(letIn, 0);
    ASSERT_GT(active, 0);
    EXPECT_GE(active - letIn, 1.0 - 1e-6);
    EXPECT_LT(active - letIn, 1.1);
    EXPECT_FALSE(world.IsSceneLoaded("FirstScene"));
    wc::SkeletonTextureManager* textures = wc::SkeletonTextureManager::Instance();
    ASSERT_NE(textures, nullptr);
    EXPECT_EQ(Textured(textures->m_IngameMatList), textures->m_IngameMatList.size());
    EXPECT_EQ(Textured(textures->m_ProgMapMatList), 1u);
    EXPECT_TRUE(textures->m_ProgMapMatList[3].mainTexture);
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    EXPECT_FALSE(world.IsSceneLoaded("LoadingScene"));

    // Back to the map as the only scene: the play scene closes at once, and the sets swap back.
    wc::SwitchScene(world, "ProgMap", wc::SwitchMode::OnlyScene);
    EXPECT_FALSE(world.IsSceneLoaded("PlayScene"));
    EXPECT_EQ(wc::Refrigerator::Instance().PreviousScene(), "PlayScene");
    ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    EXPECT_EQ(Run("state")["scene"], "ProgMap");
    EXPECT_EQ(Textured(textures->m_IngameMatList), 0u);
    EXPECT_EQ(Textured(textures->m_ProgMapMatList), textures->m_ProgMapMatList.size());
}

// A returning player whose cloud sync is slow: the map stands and the 2 seconds are over, but Play waits for the sync.
TEST_F(BootDriverTest, AReturningPlayersPlayWaitsForTheCloudSyncToBeOver) {
    Start(true);
    wc::FirstScene* boot = wc::FirstScene::Current();
    ASSERT_NE(boot, nullptr);
    bool over = false;
    boot->m_SyncOver = [&over] { return over; };
    Run("wait 3");
    EXPECT_TRUE(boot->m_LoadDone);
    EXPECT_TRUE(m_Game->World().IsSceneLoaded("ProgMap"));
    EXPECT_EQ(Run("state")["controls"], json::array());
    over = true;
    Run("wait 0.0166");
    EXPECT_EQ(Run("state")["controls"], json::array({"PlayButton"}));
}

// The play scene's camera on windows of every height: beyond 1.8 times as high as wide the view grows by
// (h / w) / (16 / 9) and the background with it; up to 1.8 the background keeps its own scale.
TEST(IngameCameraTest, TheBackgroundGrowsWithTheViewOnlyBeyondOnePointEight) {
    struct Case {
        glm::ivec2 screen;
        float a;
    };
    for (const Case c : {Case{{1080, 2160}, 1.125f}, Case{{1080, 1920}, 1}, Case{{1080, 1944}, 1},
                         Case{{1440, 3200}, 1.25f}, Case{{1920, 1080}, 1}}) {
        SCOPED_TRACE(fmt::format("{}x{}", c.screen.x, c.screen.y));
        const fs::path dir = fs::temp_directory_path() / ("wobblecrest-camera-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        wc::RunOptions options;
        options.dataDir = dir / "data";
        options.seed = 7;
        options.level = 1;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        {
            wc::Game game(options, true, "driver_test");
            wc::test::Driver driver(game, c.screen, wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
            game.Boot();
            driver.Execute("wait 0.1");
            wc::engine::World& world = game.World();
            const wc::engine::Scene* play = world.FindScene("PlayScene");
            ASSERT_NE(play, nullptr);
            const wc::engine::GameObject* background = play->Find("Background");
            ASSERT_NE(background, nullptr);
            EXPECT_NEAR(background->LocalScale().x, c.a, 1e-4f);
            EXPECT_NEAR(background->LocalScale().y, c.a, 1e-4f);
            EXPECT_EQ(background->LocalScale().z, 1.f);
            const wc::engine::Camera* camera = world.MainCamera();
            ASSERT_NE(camera, nullptr);
            if (c.a > 1) EXPECT_NEAR(camera->ViewFor(c.screen).ContentHalfExtents().y, 9.6f * c.a, 1e-3f);
        }
        fs::remove_all(dir);
    }
}
