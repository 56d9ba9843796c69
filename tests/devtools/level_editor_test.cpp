// The level editor through the real game headless: its scene, the board in editor mode, mouse clicks on cells through
// the engine's input, and its files in a folder of the test's own.
#include "board/board.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "devtools/imgui_layer.h"
#include "devtools/level_editor.h"
#include "devtools/play_test.h"
#include "devtools/score_fixer.h"
#include "devtools/ui_editor.h"
#include "engine/camera.h"
#include "engine/draw_list.h"
#include "platform/offscreen.h"
#include "scenes/editor_scene.h"
#include "scenes/game.h"
#include "tests/support/log_capture.h"
#include "tests/support/read_whole.h"

#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using wc::Board;
using wc::Cell;
using wc::LevelEditor;
using wc::UIEditor;
using wc::engine::MouseButton;
using wc::engine::PointerPhase;

// One simulated frame, in seconds; 60 of them advance the world by one second however long they
// take to run.
constexpr double FRAME = 1.0 / 60;
// The world's screen size and the size Pixel gives the camera must be the same, or the computed
// clicks land on other cells; the offscreen picture uses it too.
constexpr glm::ivec2 SCREEN{1400, 900};
constexpr MouseButton L = MouseButton::Left, R = MouseButton::Right, M = MouseButton::Middle;

using wc::testing::ReadWhole;

// The editor's scene on a folder of its own, opened on `level`, after one frame.
class EditorRun {
public:
    // The folder name joins the test's name and the process id, so test processes running at once
    // do not share files. Anything left under that name is removed first, and the levels folder
    // exists before the scene that reads it is registered. The last step runs one frame, so the
    // accessors below find a scene that has already been stepped.
    explicit EditorRun(int level = 1, const std::string& name = "editor")
        : m_Dir(fs::temp_directory_path() / fmt::format("wobblecrest-{}-{}", name, ::getpid())) {
        fs::remove_all(m_Dir);
        fs::create_directories(Folder());
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        options.levels = Folder();
        // A fixed seed, so the random boards these tests click on do not change from run to run.
        options.seed = 11;
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "level_editor_test");
        m_Game->World().SetScreenSize(SCREEN);
        wc::RegisterEditorScene(m_Game->World(), Folder(), level);
        m_Game->World().LoadScene(wc::Game::FIRST_SCENE);
        m_Game->World().LoadScene(wc::EDITOR_SCENE);
        Frames(1);
    }
    // The game ends before its folder goes, so nothing it does while shutting down meets a folder
    // already deleted.
    ~EditorRun() {
        m_Game.reset();
        fs::remove_all(m_Dir);
    }
    // The destructor deletes the folder, so a second owner of the same path would pull the files
    // from under the first.
    EditorRun(const EditorRun&) = delete;
    EditorRun& operator=(const EditorRun&) = delete;

    fs::path Folder() const { return m_Dir / "levels"; }
    wc::Game& Game() { return *m_Game; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            m_Game->World().Step(FRAME);
    }
    // Looked up afresh on each call and dereferenced without a check, so these accessors are for
    // the time the editor scene is loaded. A reference kept from here must not be used once a play
    // button has replaced that scene.
    LevelEditor& Tools() { return *m_Game->World().FindComponent<LevelEditor>(); }
    UIEditor& Page() { return *m_Game->World().FindComponent<UIEditor>(); }
    // Reached through the editor's own link, so the tests look at the very board the tools edit.
    Board& TheBoard() { return *Tools().m_Board.Get(); }
    Cell& CellAt(int row, int col) { return *TheBoard().GetCellByRowAndColumn(row, col); }
    // The way from a cell to a click: the cell's centre in world units, then through the main
    // camera's view for SCREEN to window pixels. It asks the camera at each call, so it follows
    // the view as it is now.
    glm::vec2 Pixel(int row, int col) {
        const wc::engine::Camera* camera = m_Game->World().MainCamera();
        return camera->ViewFor(SCREEN).WorldToScreen(TheBoard().CellCentre(row, col));
    }
    // A click of that button: down in one frame, up in the next, as a hand does.
    void Click(MouseButton button, glm::vec2 at) {
        wc::engine::Input& input = m_Game->World().GetInput();
        // Input is only queued here; the step that follows consumes it. A left click goes in
        // twice, as a button event and as a pointer event, while the right and middle buttons go
        // in as button events alone.
        input.QueueButton(PointerPhase::Down, button, at);
        if (button == MouseButton::Left) input.QueuePointer(PointerPhase::Down, at);
        Frames(1);
        input.QueueButton(PointerPhase::Up, button, at);
        if (button == MouseButton::Left) input.QueuePointer(PointerPhase::Up, at);
        // The release gets a frame of its own, so when Click returns the whole press has been
        // handled and the board can be checked at once.
        Frames(1);
    }
    void Click(MouseButton button, int row, int col) { Click(button, Pixel(row, col)); }

private:
    fs::path m_Dir;
    // Held by pointer so that the destructor can end the game at a chosen moment, ahead of the
    // folder's removal.
    std::unique_ptr<wc::Game> m_Game;
};

// What stands on a cell, as the cycle tables below spell it.
std::string PieceOf(const Cell& cell) {
    // Type number, then colour: "2/4" is type 2 in colour 4, and "13/-1" a piece without a colour.
    // An empty cell reads "none", as it does in the other readers below.
    const wc::Tile* tile = cell.GetTile();
    return tile ? fmt::format("{}/{}", int(tile->Type()), tile->Color()) : "none";
}
std::string FishOf(Board& board, const Cell& cell) {
    // Width before height, so "3x2" is three wide and two high.
    const wc::Fish* fish = board.GetFishByCell(cell);
    return fish ? fmt::format("{}x{}", fish->Width(), fish->Height()) : "none";
}
std::string BeltOf(Board& board, const Cell& cell) {
    // The belt's two ends as numbers, Prev before Next: "1,2" and "2,1" are different belts.
    const wc::Convayor* belt = board.GetConvayorByCell(cell);
    return belt ? fmt::format("{},{}", belt->Prev(), belt->Next()) : "none";
}
std::string WayOf(Board& board, const Cell& cell) {
    // Direction, number and visibility in one string, so that a click which changes one of them by
    // mistake shows up even when the other two are right.
    const wc::Way* way = board.GetWayByCell(cell);
    return way ? fmt::format("{} {} {}", way->IsOut() ? "out" : "in", way->ID(), way->Visible() ? "shown" : "hidden")
               : "none";
}
std::string SpawnerOf(Board& board, const Cell& cell) {
    const wc::Spawner* spawner = board.GetSpawnerByCell(cell);
    return spawner ? std::to_string(spawner->ID()) : "none";
}
std::string MarkerOf(Board& board, const Cell& cell) {
    // Type, then direction: "2:3" is a marker of type 2 turned to direction 3.
    const wc::StartBoost* marker = board.GetStartBoostByCell(cell);
    return marker ? fmt::format("{}:{}", marker->Type(), marker->Direction()) : "none";
}
std::string LockOf(const Cell& cell) {
    const wc::UpperTile* lock = cell.GetUpperTile();
    return lock ? std::to_string(int(lock->Type())) : "none";
}

// One row of the table: the tool to pick, how to read the cell, and the clicks with the state
// expected after each. The clicks build on one another, so a row's order matters: each expectation
// assumes the ones before it have happened.
struct Cycle {
    const char* name;
    std::function<void(LevelEditor&)> select;
    std::function<std::string(Board&, Cell&)> state;
    std::vector<std::pair<MouseButton, std::string>> clicks; // each click and what the cell holds after it
};

// Turns a list of expected states into left clicks, one per state: {"1x1", "none"} becomes two
// clicks, the first leaving "1x1" and the second "none".
std::vector<std::pair<MouseButton, std::string>> Lefts(const std::vector<std::string>& after) {
    std::vector<std::pair<MouseButton, std::string>> clicks;
    clicks.reserve(after.size());
    for (const std::string& s : after)
        clicks.emplace_back(L, s);
    return clicks;
}

// The cycle of a piece with a counter: for kind k it gives "k/1", "k/2" and so on to "k/15", then
// "none", sixteen clicks in all. The count is read from the place where other pieces have their
// colour.
std::vector<std::string> CountUp(int kind) {
    std::vector<std::string> after;
    for (int c = 1; c <= 15; ++c)
        after.push_back(fmt::format("{}/{}", kind, c));
    after.emplace_back("none");
    return after;
}

// The piece on a cell, as the click cycles read it.
std::string PieceOfCell(Board&, Cell& cell) {
    return PieceOf(cell);
}

TEST(LevelEditor, EveryToolRunsThroughItsClickCycle) {
    // Some rows show more than a plain cycle. The conveyor goes through the twelve ordered pairs
    // of different ends from 1 to 4 before it disappears. Hiding a portal with the middle button
    // lasts through the next left click, which only raises its number. A right click on a spawner
    // removes it, and another on the empty cell places number 0, whereas a right click where a
    // start marker was removed leaves the cell empty. For the striped piece the right and middle
    // buttons do nothing, and a repeated left click leaves the same piece.
    const std::vector<Cycle> cycles = {
        {"fish", [](LevelEditor& e) { e.OnSelectAddFish(); }, FishOf,
         Lefts({"1x1", "1x2", "2x1", "3x2", "2x3", "2x2", "none"})},
        {"conveyor", [](LevelEditor& e) { e.OnSelectAddConvayor(); }, BeltOf,
         Lefts({"1,2", "1,3", "1,4", "2,1", "2,3", "2,4", "3,1", "3,2", "3,4", "4,1", "4,2", "4,3", "none"})},
        {"start boost 2",
         [](LevelEditor& e) { e.OnSelectAddBoost2(); },
         MarkerOf,
         {{L, "2:0"}, {L, "2:1"}, {L, "2:2"}, {L, "2:3"}, {L, "2:0"}, {M, "2:0"}, {R, "none"}, {R, "none"}}},
        {"cheshire", [](LevelEditor& e) { e.OnCheshireSelected(); }, [](Board&, Cell& c) { return PieceOf(c); },
         Lefts(CountUp(int(wc::TileType::CHESIRE)))},
        {"gift box", [](LevelEditor& e) { e.GiftBoxSelected(); }, [](Board&, Cell& c) { return PieceOf(c); },
         Lefts(CountUp(int(wc::TileType::GIFT_BOX)))},
        {"portal entrance",
         [](LevelEditor& e) { e.OnSelectAddWayIn(); },
         WayOf,
         {{M, "none"}, {L, "in 0 shown"}, {L, "in 1 shown"}, {M, "in 1 hidden"}, {L, "in 2 hidden"}, {R, "none"}}},
        {"portal exit",
         [](LevelEditor& e) { e.OnSelectAddWayOut(); },
         WayOf,
         {{L, "out 0 shown"}, {M, "out 0 hidden"}}},
        {"spawner",
         [](LevelEditor& e) { e.OnSelectAddSpawner(); },
         SpawnerOf,
         {{L, "0"}, {L, "1"}, {L, "2"}, {R, "none"}, {R, "0"}, {M, "0"}}},
        {"save zone",
         [](LevelEditor& e) { e.OnSelectAddSaveZone(); },
         [](Board& b, Cell& c) { return b.GetSaveZoneByCell(c) ? "zone" : "none"; },
         {{L, "zone"}, {R, "zone"}, {L, "none"}}},
        {"net lock",
         [](LevelEditor& e) { e.OnUpperTileSelected(wc::UpperTileType::WIRE_LOCK); },
         [](Board&, Cell& c) { return LockOf(c); },
         {{L, "1"}, {L, "none"}, {L, "1"}}},
        {"striped piece",
         [](LevelEditor& e) { e.OnVerticalTileSelected(4); },
         [](Board&, Cell& c) { return c.GetTile() && c.GetTile()->IsColor() ? "plain" : PieceOf(c); },
         {{R, "plain"}, {M, "plain"}, {L, "2/4"}, {L, "2/4"}}},
        {"plain piece", [](LevelEditor& e) { e.OnColorTileSelected(3); }, PieceOfCell, {{L, "1/3"}}},
        {"plain piece of a run", [](LevelEditor& e) { e.OnColorTileRunSelected(5); }, PieceOfCell, {{L, "1/5"}}},
        {"row-striped piece", [](LevelEditor& e) { e.OnHorizonalTileSelected(1); }, PieceOfCell, {{L, "3/1"}}},
        {"wrapped piece", [](LevelEditor& e) { e.OnWrappedTileSelected(2); }, PieceOfCell, {{L, "4/2"}}},
        {"candy bag", [](LevelEditor& e) { e.OnCandyBagSelected(0); }, PieceOfCell, {{L, "17/0"}}},
        {"jam, which has no colour",
         [](LevelEditor& e) { e.OnTileSelected(wc::TileType::JAM); },
         PieceOfCell,
         {{L, "13/-1"}}},
        {"eraser",
         [](LevelEditor& e) { e.OnTileSelected(wc::TileType::NONE); },
         [](Board&, Cell& c) { return PieceOf(c); },
         {{L, "none"}, {L, "none"}}},
        {"floor",
         [](LevelEditor& e) { e.OnCellSelcted(wc::CellType::CELL_ICE2); },
         [](Board&, Cell& c) { return std::to_string(int(c.cellType())); },
         {{M, "1"}, {L, "5"}}},
    };
    // One editor serves the whole table, so what a cycle leaves behind is still on the board while
    // later ones run.
    EditorRun run;
    int col = 0, row = 0;
    for (const Cycle& cycle : cycles) {
        // The tool is picked once per cycle and stays picked through its clicks.
        cycle.select(run.Tools());
        // Each cycle on a cell of its own; the random board's pieces stand on them to start with.
        Cell& cell = run.CellAt(row, col);
        // Counts the clicks for the failure message alone, which numbers them from 1.
        int i = 0;
        for (const auto& [button, expected] : cycle.clicks) {
            run.Click(button, row, col);
            EXPECT_EQ(cycle.state(run.TheBoard(), cell), expected) << cycle.name << ", click " << i + 1;
            ++i;
        }
        // Nine cells to a row: after column 8 the next cycle starts at column 0 of the row below.
        // The nineteen cycles fill rows 0 and 1 and the first cell of row 2.
        if (++col == 9) col = 0, ++row;
    }
}

// The last click is the control: the same tool on the same cell does place a spawner once the page
// is closed, so the open page is what stopped the one before.
TEST(LevelEditor, ClicksOffTheBoardOrUnderTheGoalPageChangeNothing) {
    EditorRun run;
    run.Tools().OnSelectAddSpawner();
    run.Click(L, glm::vec2(5, 5)); // the window's corner: no cell
    EXPECT_TRUE(run.TheBoard().SpawnerList().empty());
    // Opening the goal page leaves the spawner tool selected; it is not picked again before the
    // final click.
    run.Page().OnMission();
    run.Click(L, 4, 4);
    EXPECT_TRUE(run.TheBoard().SpawnerList().empty()) << "the goal page is open";
    run.Page().OnBackFromMission();
    run.Click(L, 4, 4);
    EXPECT_EQ(run.TheBoard().SpawnerList().size(), 1u);
}

// Puts one edit of several kinds on the board, saves it under a prefix, checks the file's text and
// records, then leaves the level and returns, so that the board compared at the end has come from
// the file.
TEST(LevelEditor, SavesThePrefixedFileAndLoadsItBack) {
    EditorRun run(12);
    LevelEditor& tools = run.Tools();
    // Cell (0, 0) is entry 0 of the saved cell list, which is where the check below looks.
    tools.OnCellSelcted(wc::CellType::CELL_INVALID);
    run.Click(L, 0, 0);
    tools.OnSelectAddFish();
    run.Click(L, 3, 3);
    run.Click(L, 3, 3); // 1x2
    tools.OnSelectAddWayOut();
    run.Click(L, 2, 6);
    tools.OnSelectAddWayIn();
    run.Click(L, 6, 6);
    tools.OnSelectAddConvayor();
    run.Click(L, 5, 1);
    // The prefix is typed into the field and taken up by OnSave, so level 12 goes to
    // "test_12.json" and the plain "12.json" must not appear.
    tools.m_PrefixTextInput = "test";
    ASSERT_TRUE(tools.OnSave());
    const fs::path file = run.Folder() / "test_12.json";
    ASSERT_TRUE(fs::exists(file));
    EXPECT_FALSE(fs::exists(run.Folder() / "12.json"));
    const std::string text = ReadWhole(file);
    const auto saved = wc::LevelInfo::LoadFromJson(text);
    ASSERT_TRUE(saved);
    // Parsing the text and writing it out again gives the same bytes, so the editor's output needs
    // no rewriting by the game.
    EXPECT_EQ(saved->ToJson(), text) << "the file is in the form the game writes";
    EXPECT_EQ(saved->m_CellType[0], wc::CellType::CELL_INVALID);
    EXPECT_EQ(saved->m_FishLish, (std::vector<wc::FishInfo>{{3, 3, 1, 2}}));
    EXPECT_EQ(saved->m_WayList.size(), 2u);
    // The record holds the column before the row: the click on row 5, column 1 is stored as 1, 5,
    // followed by the ends 1 and 2 that a first click gives.
    EXPECT_EQ(saved->m_ConvayorLIst, (std::vector<wc::ConvayorInfo>{{1, 5, 1, 2}}));

    tools.OnNext(); // level 13 has no file: a random board
    EXPECT_TRUE(run.TheBoard().FishList().empty());
    // At this point "12.json" does not exist, so the fish and portals can come back only if
    // loading uses the prefix as well.
    tools.OnBack();
    wc::LevelInfo loaded;
    run.TheBoard().GetLevelInfo(loaded);
    // The goals and the level number are copied over because the comparison is about the board;
    // whatever else the record holds must match by itself.
    loaded.m_LevelTarget = saved->m_LevelTarget;
    loaded.m_ID = saved->m_ID;
    EXPECT_EQ(loaded, *saved) << "the board loaded back is the board saved";

    // With the field empty the next save drops the prefix, and LevelFile must then name the same
    // plain file that was written.
    tools.m_PrefixTextInput.clear();
    ASSERT_TRUE(tools.OnSave());
    EXPECT_TRUE(fs::exists(run.Folder() / "12.json"));
    EXPECT_EQ(tools.LevelFile(12, tools.GetCurrentPrefx()), run.Folder() / "12.json");
}

// Guards the level files against needless changes: opening a level and saving it without an edit
// must not alter its order, spacing or numbers.
TEST(LevelEditor, AShippedLevelSavedUnchangedIsTheSameBytes) {
    EditorRun run(1, "editor-shipped");
    const std::string shipped = ReadWhole(fs::path(WOBBLE_LEVELS_DIR) / "12.json");
    // Two empty strings would compare equal at the end and prove nothing, so an empty read stops
    // the test here.
    ASSERT_FALSE(shipped.empty());
    {
        // Binary mode keeps line endings as they are, and the enclosing block closes the stream so
        // the whole text is on disk before the editor opens the level.
        std::ofstream out(run.Folder() / "12.json", std::ios::binary);
        out << shipped;
    }
    // The run starts on level 1, so level 12 is first read here, after its file is in place.
    run.Tools().OnLevelSelect(12);
    ASSERT_TRUE(run.Tools().OnSave());
    EXPECT_EQ(ReadWhole(run.Folder() / "12.json"), shipped);
}

// A refused prefix must have no effect but one logged error: the save reports failure, the prefix
// in use stays empty and nothing is written.
TEST(LevelEditor, APrefixThatWouldLeaveTheFolderIsRefused) {
    EditorRun run(5, "editor-prefix");
    for (const std::string prefix : {"../x", "a/b", "a\\b", "..", "x..y"}) {
        // A new capture for each prefix, so the count of one error belongs to this save and not to
        // the ones before it.
        wc::testing::LogCapture log;
        run.Tools().m_PrefixTextInput = prefix;
        EXPECT_FALSE(run.Tools().OnSave()) << prefix;
        EXPECT_EQ(log.At(spdlog::level::err).size(), 1u) << prefix;
        EXPECT_EQ(run.Tools().m_Prefix, "") << prefix;
    }
    EXPECT_TRUE(fs::is_empty(run.Folder()));
    // Where "../x" would have ended up: "levels/../x_5.json" is "x_5.json" in the folder above.
    EXPECT_FALSE(fs::exists(run.Folder().parent_path() / "x_5.json"));
    // A single dot inside a prefix is allowed; it is two in a row, as in "x..y", that are refused.
    run.Tools().m_PrefixTextInput = "ok.1";
    EXPECT_TRUE(run.Tools().OnSave());
    EXPECT_TRUE(fs::exists(run.Folder() / "ok.1_5.json"));
}

TEST(LevelEditor, BackStopsAtLevelOneAndLevelSelectTakesWholeNumbersOnly) {
    EditorRun run(1, "editor-nav");
    run.Tools().OnBack();
    EXPECT_EQ(run.Tools().m_CurrentLevel, 1);
    EXPECT_EQ(run.Tools().m_LevelText, "Level: 1");
    run.Tools().OnNext();
    EXPECT_EQ(run.Tools().m_LevelText, "Level: 2");
    // The editor stands on level 2 so that a half-read number would show: "7x" taken as 7 or "1.5"
    // taken as 1 would both move it.
    for (const char* bad : {"", "abc", "7x", "1.5"}) {
        run.Page().m_LevelInput = bad;
        run.Page().OnLevelSelect();
        EXPECT_EQ(run.Tools().m_CurrentLevel, 2) << bad;
    }
    run.Page().m_LevelInput = "7";
    run.Page().OnLevelSelect();
    EXPECT_EQ(run.Tools().m_LevelText, "Level: 7");
}

// A level whose goals are given, saved into the editor's folder.
void WriteLevel(const fs::path& file, wc::LevelTargetType mode, std::vector<int> kinds, std::vector<int> counts) {
    wc::LevelInfo level;
    // The four lists run in parallel, one entry per cell of the board, and must have the same
    // length.
    level.m_CellType.assign(81, wc::CellType::CELL_NORMAL);
    level.m_TileType.assign(81, wc::TileType::RANDOM);
    // Colour -1 goes with the random pieces: none is fixed in the file.
    level.m_TileColor.assign(81, -1);
    level.m_UpperTileType.assign(81, wc::UpperTileType::NONE);
    level.m_LevelTarget.m_TargetType = mode;
    level.m_LevelTarget.m_TypeNeed = std::move(kinds);
    level.m_LevelTarget.m_Quantity = std::move(counts);
    // The order test reads these two values back from the page as "21" and "1000".
    level.m_LevelTarget.m_Moves = 21;
    level.m_LevelTarget.m_Star1 = 1000;
    // A fatal assertion in a helper leaves the helper alone; the calling test is marked as failed
    // but carries on.
    ASSERT_TRUE(level.SaveToJson(file));
}

// Ties each goal mode to its place in the drop-down in both directions: loading a level selects
// the position, and choosing a position changes the record and then the saved file.
TEST(GoalPage, ModeDropDownPositions) {
    EditorRun run(1, "editor-modes");
    const std::pair<wc::LevelTargetType, int> positions[] = {{wc::LevelTargetType::ORDER, 0},
                                                             {wc::LevelTargetType::COOKIE, 1},
                                                             {wc::LevelTargetType::ICE_CREAM, 2},
                                                             {wc::LevelTargetType::BOSS, 3},
                                                             {wc::LevelTargetType::CHICKEN_RUN, 4}};
    int level = 30;
    for (const auto& [mode, position] : positions) {
        WriteLevel(run.Folder() / fmt::format("{}.json", level), mode, {}, {});
        // The levels are 30 to 34, each written before it is opened; the increment comes after the
        // file name has been made from the same number.
        run.Tools().OnLevelSelect(level++);
        EXPECT_EQ(run.Page().m_MissionTypeSelect, position) << int(mode);
    }
    run.Tools().OnLevelSelect(31); // cookies
    run.Page().m_MissionTypeSelect = 2;
    // Setting the field does not call the handler here, so the test calls it as the widget would
    // after a choice.
    run.Page().OnMissionTypeChanged();
    EXPECT_EQ(run.Tools().m_CurrentLevelInfo.m_LevelTarget.m_TargetType, wc::LevelTargetType::ICE_CREAM);
    ASSERT_TRUE(run.Tools().OnSave());
    // Read from disk again, so the check does not lean on the editor's copy in memory.
    EXPECT_EQ(wc::LevelInfo::Load(run.Folder() / "31.json")->m_LevelTarget.m_TargetType,
              wc::LevelTargetType::ICE_CREAM);
}

TEST(GoalPage, OrderRowsFillFromTheRecordAndBuildItWithoutGaps) {
    EditorRun run(1, "editor-orders");
    WriteLevel(run.Folder() / "8.json", wc::LevelTargetType::ORDER, {2, 7}, {20, 15});
    run.Tools().OnLevelSelect(8);
    UIEditor& page = run.Page();
    ASSERT_EQ(page.m_OrderList.size(), std::size_t(UIEditor::ORDER_ROWS));
    EXPECT_EQ(page.m_OrderList[0].m_CaptionText, "Order: 1");
    // A row's position is the order's kind plus one, since position 0 means no order: kind 2 shows
    // as 3, and kind 7 as 8.
    EXPECT_EQ(page.m_OrderList[0].m_DropDown, 3);
    EXPECT_EQ(page.m_OrderList[0].m_InputField, "20");
    EXPECT_EQ(page.m_OrderList[1].m_DropDown, 8);
    EXPECT_EQ(page.m_OrderList[2].m_DropDown, 0);
    EXPECT_EQ(page.m_OrderList[2].m_InputField, "0");
    EXPECT_EQ(page.m_MovesInput, "21");
    EXPECT_EQ(page.m_Star1Input, "1000");
    // A reference to the live record, so the checks after the edits below see the rebuilt lists
    // without fetching them again.
    const wc::LevelTarget& target = run.Tools().m_CurrentLevelInfo.m_LevelTarget;
    EXPECT_EQ(target.m_TypeNeed, (std::vector<int>{2, 7})) << "filling the page leaves the record alone";

    // Rows 1 and 3 filled, row 2 emptied, row 4 with a kind but a bad quantity.
    page.m_OrderList[1].m_DropDown = 0;
    // The row's handler rebuilds the record from the rows, so emptying this row takes kind 7 out.
    page.m_OrderList[1].OnValueChanged(0);
    page.m_OrderList[2].m_DropDown = 5;
    page.m_OrderList[2].m_InputField = "12";
    page.m_OrderList[2].OnValueChanged(5);
    page.m_OrderList[3].m_DropDown = 6;
    page.m_OrderList[3].m_InputField = "-3";
    page.m_OrderList[3].OnValueChanged(6);
    // Row 1 gives kind 2 and row 3, at position 5, gives kind 4. The emptied row 2 leaves no hole
    // between them, and row 4 is skipped because -3 is no usable quantity.
    EXPECT_EQ(target.m_TypeNeed, (std::vector<int>{2, 4}));
    EXPECT_EQ(target.m_Quantity, (std::vector<int>{20, 12}));
}

TEST(GoalPage, NumberFieldsTakeWholeNumbersOnly) {
    struct Stars {
        const char* s1;
        const char* s2;
        const char* s3;
        int e1, e2, e3;
    };
    // Fields are taken in order up to the first bad one: with "100", "x", "300" the first star
    // becomes 100, while the second and third keep 2 and 3 although "300" is a good number. Spaces
    // around a number and a leading sign are accepted, so "-1" is stored as -1. "3.5" is refused
    // rather than cut to 3; the 3 expected there is the old value.
    const Stars cases[] = {
        {"100", "x", "300", 100, 2, 3},        {"100", "200", "300", 100, 200, 300}, {"x", "200", "300", 1, 2, 3},
        {" 150 ", "+250", "-1", 150, 250, -1}, {"100", "200", "3.5", 100, 200, 3},   {"", "", "", 1, 2, 3},
    };
    EditorRun run(1, "editor-stars");
    UIEditor& page = run.Page();
    wc::LevelTarget& target = run.Tools().m_CurrentLevelInfo.m_LevelTarget;
    for (const Stars& c : cases) {
        // Puts back three known, different values, so a field that was left alone can be told from
        // one that was written.
        target.m_Star1 = 1, target.m_Star2 = 2, target.m_Star3 = 3;
        page.m_Star1Input = c.s1, page.m_Star2Input = c.s2, page.m_Star3Input = c.s3;
        page.UpdateLevelStars();
        EXPECT_EQ(target.m_Star1, c.e1) << c.s1 << " " << c.s2 << " " << c.s3;
        EXPECT_EQ(target.m_Star2, c.e2) << c.s1 << " " << c.s2 << " " << c.s3;
        EXPECT_EQ(target.m_Star3, c.e3) << c.s1 << " " << c.s2 << " " << c.s3;
    }
    target.m_Moves = 20;
    // Text that is not a number leaves the old 20 moves in place.
    page.m_MovesInput = "lots";
    page.UpdateLevelMoves();
    EXPECT_EQ(target.m_Moves, 20);
    page.m_MovesInput = "35";
    page.UpdateLevelMoves();
    page.m_FairyInput = "3";
    page.UpdateFairyNeeded();
    page.m_IceCreamInput = "4";
    page.UpdateIceCreamNeeded();
    page.m_CookieInput = "9";
    page.UpdateCookieNeeded();
    EXPECT_EQ(std::tuple(target.m_Moves, target.m_Fairies, target.m_IceCream, target.m_Cookie),
              std::tuple(35, 3, 4, 9));
}

TEST(LevelEditor, TheGoalPagesBatchToolFixesEveryLevelsStarsAndTheOpenOnesKeepingItsEdits) {
    EditorRun run(12, "editor-fix-scores");
    LevelEditor& tools = run.Tools();
    tools.OnSelectAddFish();
    run.Click(L, 4, 4); // an edit not yet saved
    wc::LevelTarget& target = tools.m_CurrentLevelInfo.m_LevelTarget;
    // Sets all three stars to a plainly wrong value, so the comparison below shows that the tool
    // rewrote them.
    target.m_Star1 = target.m_Star2 = target.m_Star3 = 1;
    run.Page().FixScore();
    // The folder began without files, so level 1, which was never opened here, was written by the
    // batch itself.
    EXPECT_TRUE(fs::exists(run.Folder() / "1.json"));
    EXPECT_TRUE(fs::exists(run.Folder() / "12.json"));
    // Worked out from the target after the fix: the stars stored in it must equal what the fixer
    // gives for it now.
    const wc::StarScores fixed = wc::FixedStarScores(target);
    EXPECT_EQ(target.m_Star1, fixed.star1);
    EXPECT_EQ(target.m_Star3, fixed.star3);
    EXPECT_EQ(run.Page().m_Star1Input, std::to_string(fixed.star1)) << "the page shows the fixed stars";
    const wc::GameManager* gm = wc::GameManager::Instance();
    ASSERT_TRUE(gm && gm->BoardInstance());
    // Had the open level been reloaded from its file in place of being patched, this unsaved fish
    // would depend on what the file held.
    EXPECT_EQ(gm->BoardInstance()->FishList().size(), 1u) << "the open level keeps its edits";
    EXPECT_TRUE(tools.m_Status.starts_with("Wrote ")) << tools.m_Status;
}

TEST(LevelEditor, PlayAndPlayTestSaveFirstAndOpenTheLevel) {
    // Both buttons are held to the same expectations, on a new editor and folder each time; they
    // differ in the playtest flag and in who plays.
    for (const bool playtest : {false, true}) {
        EditorRun run(40, playtest ? "editor-playtest" : "editor-play");
        // The Refrigerator is reached through a shared instance that outlives the run, so the flag
        // is cleared before the buttons are tried and again at the end.
        wc::Refrigerator::Instance().SetPlaytestEnabled(false);
        LevelEditor& tools = run.Tools();
        tools.OnSelectAddFish();
        run.Click(L, 4, 4);
        // Changed in the record alone and not saved, so the file found below must have been
        // written by the button itself.
        tools.m_CurrentLevelInfo.m_LevelTarget.m_TargetType = wc::LevelTargetType::ICE_CREAM;
        tools.m_CurrentLevelInfo.m_LevelTarget.m_Moves = 17;
        if (playtest)
            tools.OnPlayTest();
        else
            tools.OnPlay();
        EXPECT_TRUE(fs::exists(run.Folder() / "40.json"));
        EXPECT_EQ(wc::Refrigerator::Instance().LevelToPlay(), 40);
        EXPECT_EQ(wc::Refrigerator::Instance().PlaytestEnabled(), playtest);
        // The scene change needs frames to happen. From here on the editor scene is gone, and with
        // it what the tools reference pointed to.
        run.Frames(3);
        EXPECT_TRUE(run.Game().World().IsSceneLoaded("PlayScene"));
        EXPECT_FALSE(run.Game().World().IsSceneLoaded(wc::EDITOR_SCENE));
        const wc::GameManager* gm = wc::GameManager::Instance();
        const Board* board = gm ? gm->BoardInstance() : nullptr;
        ASSERT_TRUE(board);
        EXPECT_FALSE(board->m_EditorMode);
        EXPECT_EQ(board->IsPlaytest(), playtest);
        // The fish was placed by a click and reaches this board through the saved file.
        EXPECT_EQ(board->FishList().size(), 1u) << "the play scene plays the level as saved";
        if (playtest) {
            // The automatic player plays it: the dashboard counts the runs as they end.
            const auto* dashboard = run.Game().World().FindComponent<wc::TestingDashboard>();
            ASSERT_TRUE(dashboard);
            // A ceiling in simulated time: 36000 frames of a sixtieth of a second are ten minutes
            // of play. The loop ends at the first "RUN: " text, so the limit matters only when no
            // run finishes.
            constexpr int PATIENCE_FRAMES = 60 * 600;
            for (int f = 0; f < PATIENCE_FRAMES && !dashboard->Text().starts_with("RUN: "); ++f)
                run.Frames(1);
            EXPECT_TRUE(dashboard->Text().starts_with("RUN: ")) << dashboard->Text();
        }
        wc::Refrigerator::Instance().SetPlaytestEnabled(false);
    }
}

TEST(LevelEditor, TheWidgetsDrawThroughTheEnginesFrame) {
    EditorRun run(1, "editor-widgets");
    wc::ImGuiLayer widgets(run.Game().World(), run.Game().Content().ReadBytes("fonts/Comfortaa-Bold.ttf"));
    run.Frames(2);
    // No pointer event has been sent yet, so the widgets have no claim on the mouse.
    EXPECT_FALSE(widgets.WantsMouse());
    // The frame as a screenshot draws it: the board, then the widgets' triangles on their type's page, last.
    wc::platform::Offscreen screen(SCREEN.x, SCREEN.y, run.Game().Content());
    ASSERT_TRUE(screen.Valid());
    wc::engine::DrawList list;
    run.Game().World().BuildDrawList(screen.Device(), list);
    // The font's picture gives the page the widgets' glyphs are on; finding that page in the last
    // batch shows that the widgets are drawn on top of the board.
    const wc::engine::TextureRegion type = screen.Device().Picture(wc::ImGuiLayer::FONT_PICTURE);
    ASSERT_TRUE(type);
    ASSERT_FALSE(list.batches.empty());
    EXPECT_EQ(list.batches.back().page, type.page);
    // Three indices make a triangle, so this asks for more than a thousand of them, far beyond an
    // empty panel.
    EXPECT_GT(list.batches.back().indexCount, 3000u) << "the tools panel's buttons and labels";
    // The widgets' batch is the last one, so its indices run from its first to the end of the
    // list; each vertex they reach must lie within the window.
    for (std::size_t i = list.batches.back().firstIndex; i < list.indices.size(); ++i) {
        const glm::vec2 p = list.vertices[std::size_t(list.indices[i])].position;
        ASSERT_TRUE(p.x >= 0 && p.y >= 0 && p.x <= float(SCREEN.x) && p.y <= float(SCREEN.y)) << "clipped";
    }
    // The tools panel stands at the window's left: a click there is the panel's, not the board's.
    run.Tools().OnSelectAddSpawner();
    // The pointer is moved over the panel and two frames pass before the click, so the widgets
    // have already claimed the mouse when the button goes down.
    run.Game().World().GetInput().QueuePointer(PointerPhase::Move, {100, 400});
    run.Frames(2);
    EXPECT_TRUE(widgets.WantsMouse());
    run.Click(L, glm::vec2(100, 400));
    // The spawner tool was selected, so a click that got through to a cell could have left a
    // spawner here.
    EXPECT_TRUE(run.TheBoard().SpawnerList().empty());
}

} // namespace
