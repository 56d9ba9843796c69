// The play screen as a player sees it, through the real game headless: where the board stands for boards and
// windows of every shape, the background in the bars a window's shape leaves, the hint's nudge, and the dim that
// stays up while the continue offer hands over to the results.
#include "board/board.h"
#include "board/cell.h"
#include "board/tile.h"
#include "core/game_manager.h"
#include "engine/camera.h"
#include "engine/clock.h"
#include "engine/drawable.h"
#include "platform/image_codec.h"
#include "scenes/hud_bars.h"
#include "tests/driver/driver.h"

#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <fstream>
#include <functional>
#include <glm/gtx/component_wise.hpp>
#include <gtest/gtest.h>
#include <map>
#include <string>
#include <vector>

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using Rows = std::vector<std::string>;

// Game time that passes in one frame, in seconds. Dividing a duration by it gives a count of
// frames, and `Frames` multiplies by it to go the other way.
constexpr double FRAME = wc::test::Driver::FRAME;

// Level 1 of the shipped levels, booted headless in a window of `size`, after `edit` has changed it.
class PlayScreen : public ::testing::Test {
protected:
    // Boots from a copy of the level in a folder of its own, so an edit never touches the shipped
    // file; a null `edit` keeps the level as shipped. Call `TearDown` before a second `Start` in
    // the same test: assigning to `m_Game` builds the new game before the old one is destroyed.
    void Start(const std::function<void(json&)>& edit, glm::ivec2 size = {540, 960}) {
        m_Size = size;
        // The process id and the test's name keep tests that run side by side out of each other's
        // folders.
        m_Dir =
            fs::temp_directory_path() / fmt::format("wobblecrest-play-screen-{}-{}", ::getpid(),
                                                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir / "levels");
        std::ifstream in(fs::path(WOBBLE_LEVELS_DIR) / "1.json");
        json level = json::parse(in);
        if (edit) edit(level);
        std::ofstream(m_Dir / "levels" / "1.json") << level.dump();
        fs::copy_file(fs::path(WOBBLE_LEVELS_DIR) / "1_rule.txt", m_Dir / "levels" / "1_rule.txt");
        wc::RunOptions options;
        options.dataDir = m_Dir / "data";
        // The seed here and the driver's start time below are fixed, so a run depends on neither
        // chance nor the machine's clock.
        options.seed = 7;
        options.level = 1;
        options.levels = m_Dir / "levels";
        wc::ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<wc::Game>(options, true, "play_screen_test");
        m_Driver =
            std::make_unique<wc::test::Driver>(*m_Game, size, wc::engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        m_Game->Boot();
        // The tests measure a board at rest. gtest's ASSERT macros need a function that returns
        // void, so `Start` cannot hand back a result.
        ASSERT_TRUE(Run("settle")["ok"].get<bool>());
    }
    void TearDown() override {
        // The driver was built on the game, so it goes first. The window loop also calls this by
        // hand, the first time before anything has started, when resetting the empty pointers does
        // nothing.
        m_Driver.reset();
        m_Game.reset();
        fs::remove_all(m_Dir);
    }
    json Run(const std::string& line) { return m_Driver->Execute(line); }
    void Frames(int count) { Run(fmt::format("wait {}", count * FRAME)); }
    wc::engine::World& World() { return m_Game->World(); }
    wc::Board& Board() { return *wc::GameManager::Instance()->BoardInstance(); }
    // The board stands in the world and is seen through the main camera. The canvas has a view of
    // its own, centred on the origin with the same half height, so the two must each be turned
    // into window pixels before they are compared.
    wc::engine::View WorldView() { return World().MainCamera()->ViewFor(m_Size); }
    // The display's own units (the design's) to window pixels.
    wc::engine::View CanvasView() { return wc::engine::MakeView(m_Size, {0, 0}, World().MainCamera()->m_HalfHeight); }

    // Swaps neighbours, left to right and top to bottom, until one is taken as a move.
    bool PlayAMove() {
        // An accepted swap is not yet a move, so "ok" alone proves nothing: the count of moves
        // left has to drop once the board has settled.
        const int moves = Run("state")["movesLeft"].get<int>();
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col + 1 < 9; ++col) {
                if (!Run(fmt::format("swap {} {} {} {}", row, col, row, col + 1))["ok"].get<bool>()) continue;
                Run("settle");
                if (Run("state")["movesLeft"].get<int>() < moves) return true;
            }
        // None of the 72 sideways pairs (9 rows of 8) cost a move.
        return false;
    }

    glm::ivec2 m_Size{0};
    fs::path m_Dir;
    std::unique_ptr<wc::Game> m_Game;
    // Declared after `m_Game`, so it is also destroyed before it when `TearDown` has not run.
    std::unique_ptr<wc::test::Driver> m_Driver;
};

// Level 1 reshaped: '#' a cell with a random piece, '.' a hole; a spawner over the top cell of each column.
std::function<void(json&)> Shaped(const Rows& rows) {
    // `rows` is captured by value because the returned function outlives the argument. It must
    // hold nine strings of nine characters, as the indexing below is unchecked.
    return [rows](json& level) {
        json cells = json::array(), tiles = json::array(), colours = json::array(), uppers = json::array();
        json spawners = json::array();
        std::vector<bool> spawning(9, false);
        // The lists are filled row after row, so the cell at row 2, column 3 is entry 2 * 9 + 3 =
        // 21 in each of them.
        for (int row = 0; row < 9; ++row)
            for (int col = 0; col < 9; ++col) {
                const bool cell = rows[std::size_t(row)][std::size_t(col)] == '#';
                cells.push_back(cell ? 1 : 0);
                tiles.push_back(cell ? -1 : 0);
                colours.push_back(0);
                uppers.push_back(0);
                // Rows run from the top, so the first '#' met in a column is its top cell. With
                // seven rows in the middle every spawner is in row 1; in the four by five block,
                // columns 5 to 8 get none.
                if (cell && !spawning[std::size_t(col)]) {
                    spawning[std::size_t(col)] = true;
                    spawners.push_back({{"col", col}, {"row", row}, {"id", 0}});
                }
            }
        // Assigning to a key that json does not have adds it without an error, so a misspelt name
        // here would leave the shipped level's own list in force.
        level["m_CellType"] = cells;
        level["m_TileType"] = tiles;
        level["m_TileColor"] = colours;
        level["m_UpperTileType"] = uppers;
        level["m_SpawnerList"] = spawners;
        // These are emptied so that nothing placed for the shipped layout is left on the new one.
        for (const char* list : {"m_FishLish", "m_WayList", "m_ConvayorLIst", "m_SaveZoneList", "m_StartBoostList"})
            level[list] = json::array();
    };
}

// The name labels a failure, and "nine rows" also picks out the one case checked against a fixed
// pixel row.
struct Shape {
    std::string name;
    Rows rows;
};

// Full height, centred, off centre by one row, and off centre both ways: a board placed by its
// nine by nine grid instead of its playable cells would pass the first two and fail the others.
const std::vector<Shape> SHAPES = {
    {"nine rows", Rows(9, "#########")},
    {"seven rows in the middle",
     {".........", "#########", "#########", "#########", "#########", "#########", "#########", "#########",
      "........."}},
    {"eight rows from the top",
     {"#########", "#########", "#########", "#########", "#########", "#########", "#########", "#########",
      "........."}},
    {"a block of four by five in a corner",
     {"#####....", "#####....", "#####....", "#####....", ".........", ".........", ".........", ".........",
      "........."}},
};

// Three sizes of the same 9:16 shape, one taller and two wider, so both the scale and the bars on
// either side vary.
const std::vector<glm::ivec2> WINDOWS = {{540, 960},   {1080, 1920}, {720, 1280},
                                         {1080, 2400}, {1200, 1000}, {1920, 1080}};

TEST_F(PlayScreen, TheRoomForTheBoardLiesBetweenTheScoreBarsNumberAndTheBoosterBar) {
    Start(nullptr);
    wc::engine::GameObject* score = World().Find("ScoreText");
    wc::engine::GameObject* booster = World().Find("Booster1");
    ASSERT_TRUE(score && booster);
    // Heights grow upwards in these units: the number's lower edge is its centre less half its
    // height, and it must not be below the top of the room.
    const float numberBottom = score->Position().y - score->GetComponent<wc::engine::TextRenderer>()->m_Height / 2;
    EXPECT_GE(numberBottom, wc::hud::BOARD_ROOM_TOP) << "the board keeps clear of the score";
    EXPECT_LE(booster->Position().y + wc::hud::BOOSTER_SIZE / 2, wc::hud::BOARD_ROOM_BOTTOM) << "and of the boosters";
}

// For every board shape and window shape: the playable cells stand centred in the room, across and down, and
// wholly inside it.
TEST_F(PlayScreen, EveryBoardStandsCentredInTheRoomOnEveryWindow) {
    for (const Shape& shape : SHAPES)
        for (const glm::ivec2 window : WINDOWS) {
            SCOPED_TRACE(fmt::format("{} in {}x{}", shape.name, window.x, window.y));
            // Each of the 24 pairs of shape and window boots a new game, so the one before has to
            // be taken down first.
            TearDown();
            Start(Shaped(shape.rows), window);
            // The bounds start inside out, so the first playable cell sets all four. The four by
            // five block ends with top 0, bottom 3, left 0 and right 4.
            int top = 9, bottom = 0, left = 9, right = 0;
            for (int row = 0; row < 9; ++row)
                for (int col = 0; col < 9; ++col)
                    if (shape.rows[std::size_t(row)][std::size_t(col)] == '#') {
                        top = std::min(top, row);
                        bottom = std::max(bottom, row);
                        left = std::min(left, col);
                        right = std::max(right, col);
                    }
            const wc::engine::View view = WorldView(), canvas = CanvasView();
            const float half = wc::Board::m_CellSize / 2 * view.pixelsPerUnit;
            // On the screen y grows downwards, so taking half a cell from both coordinates goes
            // from the first cell's centre to its upper left corner, and adding it goes from the
            // last one's to its lower right.
            const glm::vec2 topLeft = view.WorldToScreen(Board().CellCentre(top, left)) - half;
            const glm::vec2 bottomRight = view.WorldToScreen(Board().CellCentre(bottom, right)) + half;
            const float roomTop = canvas.WorldToScreen({0, wc::hud::BOARD_ROOM_TOP, 0}).y;
            const float roomBottom = canvas.WorldToScreen({0, wc::hud::BOARD_ROOM_BOTTOM, 0}).y;
            EXPECT_GT(topLeft.y, roomTop);
            EXPECT_LT(bottomRight.y, roomBottom);
            EXPECT_NEAR(topLeft.y - roomTop, roomBottom - bottomRight.y, 1) << "centred down the room";
            EXPECT_NEAR((topLeft.x + bottomRight.x) / 2, float(window.x) / 2, 1) << "centred across the window";
            // The centres are `right - left` steps apart and half a cell is added at each end, so
            // this holds only if the step between cells equals the cell size.
            EXPECT_NEAR(bottomRight.x - topLeft.x, float(right - left + 1) * 2 * half, 1) << "at the design's scale";
            // `content` holds the left edge in x and the width in z, so the board must also stay
            // within the design's width and not just the window's.
            EXPECT_GT(topLeft.x, canvas.content.x);
            EXPECT_LT(bottomRight.x, canvas.content.x + canvas.content.z);
            if (shape.name == "nine rows" && window == glm::ivec2{540, 960})
                EXPECT_NEAR(topLeft.y, 290, 6) << "where the look of the play screen has its top row";
        }
}

// The frame as a player sees it: a shot decoded to its pixels.
class Shot {
public:
    // EXPECT is used because gtest's ASSERT macros cannot be used in a constructor. The file must
    // be complete before it is read, so the shot is taken first.
    Shot(wc::test::Driver& driver, const fs::path& file) {
        EXPECT_TRUE(driver.Execute("shot " + file.string())["ok"].get<bool>());
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
        if (auto decoded = wc::platform::DecodeImage(bytes)) m_Image = std::move(decoded.value());
        EXPECT_GT(m_Image.width, 0) << "the shot decodes";
    }
    glm::ivec3 At(int x, int y) const {
        // Four bytes to a pixel, row after row, with alpha left out of the result. In an image
        // 1920 wide, the pixel at x 5, y 3 starts at (3 * 1920 + 5) * 4 = 23060. The point must
        // lie within the image, as nothing checks it.
        const std::size_t i = (std::size_t(y) * std::size_t(m_Image.width) + std::size_t(x)) * 4;
        return {m_Image.rgba[i], m_Image.rgba[i + 1], m_Image.rgba[i + 2]};
    }

private:
    wc::platform::Image m_Image;
};

// The camera's plain colour, which showed in the bars before the background's art filled them.
constexpr glm::ivec3 PLAIN_PINK{252, 204, 222};

bool Awning(glm::ivec3 c) {
    // The plain pink has a red of 252 and would pass the first test, so it is ruled out by its
    // exact value.
    return c.r > 230 && c != PLAIN_PINK; // its pink or its cream
}
bool Chocolate(glm::ivec3 c) {
    // Dark, with red over green over blue, which tells a brown from a grey or a shadowed pink.
    return c.r < 170 && c.r > c.g && c.g > c.b;
}

TEST_F(PlayScreen, TheBackgroundsArtFillsTheBarsOfAWideWindowWithoutASeam) {
    Start(nullptr, {1920, 1080});
    const Shot shot(*m_Driver, m_Dir / "wide.png");
    const wc::engine::View canvas = CanvasView();
    const int edge = int(canvas.content.x); // where the design's width begins
    // Near the window's side, in the middle of the bar and just short of the design's edge.
    for (const int x : {5, edge / 2, edge - 2}) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(Awning(shot.At(x, 3))) << "the awning runs on along the top";
        EXPECT_TRUE(Chocolate(shot.At(x, 1075))) << "and the chocolate along the bottom";
        EXPECT_NE(shot.At(x, 540), PLAIN_PINK);
    }
    // The art beside the design is its mirror image: the two pixels either side of the edge match.
    for (const int y : {60, 300, 540, 800, 1000}) {
        // Mirrored about the edge, pixel `edge` pairs with `edge - 1`, and `edge + 1` with `edge -
        // 2`. The second pair is compared, one pixel clear of the edge itself.
        const glm::ivec3 in = shot.At(edge + 1, y), out = shot.At(edge - 2, y);
        // The largest difference among the three channels counts, with some slack because scaled
        // art does not match to the last step.
        EXPECT_LE(glm::compMax(glm::abs(in - out)), 24) << y;
    }
}

TEST_F(PlayScreen, ATallWindowShowsMoreAwningAboveAndMoreChocolateBelow) {
    Start(nullptr, {1080, 2400});
    const Shot shot(*m_Driver, m_Dir / "tall.png");
    for (const int x : {60, 540, 1020}) {
        EXPECT_TRUE(Awning(shot.At(x, 3))) << x;
        // Row 2396 of 2400 has three rows below it, as row 3 has three above it.
        EXPECT_TRUE(Chocolate(shot.At(x, 2396))) << x;
    }
}

// The offsets of every piece's picture from its cell, by cell.
std::map<std::pair<int, int>, glm::vec2> Nudges(wc::Board& board) {
    std::map<std::pair<int, int>, glm::vec2> found;
    for (int row = 0; row < board.Height(); ++row)
        for (int col = 0; col < board.Width(); ++col) {
            // A hole may have no cell, a cell no tile and a tile no picture; each of these is
            // passed over.
            const wc::Cell* cell = board.GetCellByRowAndColumn(row, col);
            const wc::Tile* tile = cell ? cell->GetTile() : nullptr;
            const wc::engine::GameObject* image = tile ? tile->Object().FindChild("TileImage") : nullptr;
            if (!image) continue;
            const glm::vec2 offset(image->LocalPosition());
            // The small threshold lets a piece count as at rest when an animation leaves a
            // rounding error behind.
            if (glm::length(offset) > 1e-4f) found[{row, col}] = offset;
        }
    return found;
}

// The hint, after ten seconds of idleness and again every five: the two pieces of the swap lean a quarter of a cell
// towards each other, both of them, and are back at rest within the half second after which a swap may slide them.
TEST_F(PlayScreen, TheHintNudgesBothPiecesOfTheSwapTowardsEachOtherAndRepeats) {
    Start(nullptr);
    // Read from the board after it has settled, so the wait starts from what the timer says now
    // and not from the full delay.
    const int untilHint = int(Board().SuggestMoveTimer() / FRAME);
    ASSERT_GT(untilHint, 60);
    // Stopping two frames early lets the loop below see the hint's first frame.
    Frames(untilHint - 2);
    EXPECT_TRUE(Nudges(Board()).empty()) << "nothing moves before the hint";
    for (int hint = 0; hint < 2; ++hint) {
        SCOPED_TRACE(hint);
        std::map<std::pair<int, int>, float> reach; // the farthest each piece leaned towards its partner
        std::vector<std::pair<int, int>> pair;
        int began = -1, rested = -1;
        for (int frame = 0; frame < 60; ++frame) {
            Frames(1);
            const auto nudges = Nudges(Board());
            // Frames without a lean before the hint are still waiting. After it, the first such
            // frame is the moment of rest, and later ones must not overwrite it.
            if (nudges.empty()) {
                if (!pair.empty() && rested < 0) rested = frame;
                continue;
            }
            if (began < 0) began = frame;
            ASSERT_EQ(nudges.size(), 2u) << "the two pieces of the swap, and no other";
            // The map is ordered by row and then column, so `a` is the upper or left piece in
            // every frame and the pair can be compared as it stands.
            const auto a = nudges.begin()->first, b = std::next(nudges.begin())->first;
            ASSERT_EQ(std::abs(a.first - b.first) + std::abs(a.second - b.second), 1) << "neighbours";
            if (pair.empty()) pair = {a, b};
            EXPECT_EQ(pair, (std::vector{a, b})) << "the same pair throughout";
            for (const auto& [self, other] : {std::pair{a, b}, std::pair{b, a}}) {
                // Columns grow to the right as x does, but rows grow downwards while y grows
                // upwards, hence the swapped order. From (4, 3) to (5, 3) this gives (0, -1). The
                // dot product is then the lean towards the partner, negative for a lean away,
                // which never raises `reach` from its starting 0.
                const glm::vec2 towards(float(other.second - self.second), float(self.first - other.first));
                reach[self] = std::max(reach[self], glm::dot(nudges.at(self), towards));
            }
        }
        ASSERT_EQ(pair.size(), 2u) << "a hint was shown";
        for (const auto& [cell, leaned] : reach)
            EXPECT_GE(leaned, 0.25f) << cell.first << "," << cell.second << " leans a quarter of a cell";
        EXPECT_LE(began, 4) << "on time";
        // Also fails when the pieces never came to rest, as `rested` is then still -1.
        EXPECT_GT(rested, began);
        EXPECT_LE(rested - began, 30) << "at rest again within half a second";
        // Takes off the 60 frames already watched and stops two early again; a period of 300
        // frames leaves 238 to wait. If the period counts from the start of a hint, the second
        // begins two frames later in its round than the first, which the limit of 4 has to allow
        // for.
        if (hint == 0) Frames(int(wc::Board::m_TimeToRepeatSuggest / FRAME) - 60 - 2);
    }
}

// The dim of every popup the level can end with: the continue offer's and the results'.
float Shade(wc::engine::World& world) {
    // The darkest dim counts, not the sum, and a popup that is missing or inactive adds nothing. A
    // gap between one popup and the next therefore shows as a drop.
    float shade = 0;
    for (const char* popup : {"UIRebuy", "PanelResult"})
        if (wc::engine::GameObject* o = world.Find(popup); o && o->ActiveInHierarchy())
            if (wc::engine::GameObject* dim = o->FindChild("Dim"))
                shade = std::max(shade, dim->GetComponent<wc::engine::SpriteRenderer>()->m_Color.a);
    return shade;
}

TEST_F(PlayScreen, TheDimStaysUpWhileTheRefusedContinueOfferHandsOverToTheResults) {
    // With a single move, the first one played uses up the level's moves and brings up the
    // continue offer.
    Start([](json& level) { level["m_LevelTarget"]["m_Moves"] = 1; });
    ASSERT_TRUE(PlayAMove());
    ASSERT_EQ(Run("state")["popups"], json::array({"UIRebuy"}));
    const float full = Shade(World());
    EXPECT_GT(full, 0.5f);
    ASSERT_TRUE(Run("tap NoButton")["ok"].get<bool>());
    // Declared outside the loop because the messages further down go on counting from it.
    int frame = 0;
    for (; frame < 120 && Run("state")["popups"] != json::array({"PanelResult"}); ++frame) {
        EXPECT_NEAR(Shade(World()), full, 0.01f) << "frame " << frame;
        Frames(1);
    }
    // The loop also ends after 120 frames, so this tells an opened result from a wait that ran
    // out.
    EXPECT_EQ(Run("state")["popups"], json::array({"PanelResult"})) << "the results opened";
    // Another 30 frames catch a dip that comes only once the results are up, such as a dim fading
    // in from nothing.
    for (int after = 0; after < 30; ++after, Frames(1))
        EXPECT_NEAR(Shade(World()), full, 0.01f) << "frame " << frame + after << ", the results up";
    const wc::engine::GameObject* offer = World().Find("UIRebuy");
    EXPECT_TRUE(!offer || !offer->ActiveInHierarchy()) << "the offer has gone";
}

TEST_F(PlayScreen, ABoughtContinueClearsTheDimAsAnyPopupDoes) {
    Start([](json& level) { level["m_LevelTarget"]["m_Moves"] = 1; });
    ASSERT_TRUE(PlayAMove());
    ASSERT_TRUE(Run("tap YesButton")["ok"].get<bool>());
    Frames(20); // the hide's fifth of a second
    // Compared exactly: once the popups are inactive, `Shade` returns its initial 0 and no faded
    // alpha is involved.
    EXPECT_EQ(Shade(World()), 0) << "back to the board";
    const wc::engine::GameObject* offer = World().Find("UIRebuy");
    EXPECT_TRUE(!offer || !offer->ActiveInHierarchy());
}

} // namespace
