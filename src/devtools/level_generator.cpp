/*
 * Drafts a playable level from a plan and a seed, and writes it as a board file with a drop rule
 * file beside it. One Drafter makes one draft: it cuts the outline, picks the features, places the
 * goal, fills in obstacles, adds spawners, and then works out the counts and star scores. The
 * steps share the grid in m_Info, the reserved cells and one random stream, so their order
 * matters: goals claim cells first and obstacles take what is left. Moving or adding a random draw
 * also changes the levels that a given seed produces.
 */
#include "devtools/level_generator.h"

#include "devtools/score_fixer.h"
#include "engine/random.h"
#include "platform/save_file.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <vector>

namespace wc {

namespace {

// The outline tables and several fixed rows below assume a side of 9, which makes MID 4 and LAST
// 8.
constexpr int SIDE = LevelInfo::MAX_SIDE;
constexpr int MID = SIDE / 2; // the middle column, its own mirror
constexpr int LAST = SIDE - 1;
constexpr int GAP_ROW = 4;       // the split boards' empty row, bridged by portals
constexpr float THINNING = 0.7f; // each later attempt keeps this share of the obstacles
constexpr int CHESHIRE_COUNTDOWN = 10;
constexpr int FAIRY_FIRST_TURN = 3;
constexpr int FAIRY_TURN_STEP = 4;
constexpr int MAX_FAIRIES_AT_ONCE = 2;
constexpr int JELLY_PER_FOUNTAIN = 5;
constexpr int CHOCOLATE_BALL_WEIGHT = 5; // per cent of the drops that are chocolate balls where chocolate is
constexpr int CREAM_CAKE_WEIGHT = 8;     // and cream cakes where the order wants more than the board holds

// The top and bottom rows of each column of a family's outline (top above bottom: the column is in the board).
struct Outline {
    std::array<int, SIDE> top;
    std::array<int, SIDE> bottom;
};

// Indexed by the value of BoardFamily, so the rows must stay in the order of that enum. As an
// example, DIAMOND opens rows 3 to 5 in column 0 and rows 0 to 8 in column 4.
constexpr std::array<Outline, std::size_t(BoardFamily::COUNT)> OUTLINES{{
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {8, 8, 8, 8, 8, 8, 8, 8, 8}}, // FULL
    {{2, 1, 0, 0, 0, 0, 0, 1, 2}, {6, 7, 8, 8, 8, 8, 8, 7, 6}}, // OCTAGON
    {{3, 2, 1, 0, 0, 0, 1, 2, 3}, {5, 6, 7, 8, 8, 8, 7, 6, 5}}, // DIAMOND
    {{0, 0, 0, 3, 3, 3, 0, 0, 0}, {8, 8, 8, 8, 8, 8, 8, 8, 8}}, // TOWERS
    {{0, 1, 2, 3, 3, 3, 2, 1, 0}, {8, 8, 8, 8, 8, 8, 8, 8, 8}}, // BOWL
    {{9, 0, 0, 0, 0, 0, 0, 0, 9}, {0, 8, 8, 8, 8, 8, 8, 8, 0}}, // NARROW: seven columns
    {{0, 0, 0, 0, 0, 0, 0, 0, 0}, {8, 8, 8, 8, 8, 8, 8, 8, 8}}, // SPLIT: FULL less its gap row
    {{0, 0, 1, 1, 2, 2, 3, 3, 4}, {4, 5, 5, 6, 6, 7, 7, 8, 8}}, // STEPS
}};

struct Cell {
    int row = 0, col = 0;
};

// The draft under construction, with the random numbers it draws from.
class Drafter {
public:
    // The attempt is added to the multiplied seed, so each retry of one seed draws different
    // numbers. The thinning knob is an exponent: 0 keeps all obstacles, and 2 keeps 0.7 * 0.7,
    // about 49 per cent. A goalPercent of 80 scales the goal counts by 0.8.
    Drafter(const LevelPlan& plan, std::uint64_t seed, const DraftKnobs& knobs)
        : m_Plan(plan), m_Random(seed * 1000003u + std::uint64_t(knobs.attempt)),
          m_Scale(std::pow(THINNING, float(knobs.thinning))), m_GoalScale(float(knobs.goalPercent) / 100.0f),
          m_Difficulty(plan.difficulty) {}

    LevelDraft Draft(int moves);

private:
    // A reference, not a copy: the plan has to outlive the drafter.
    const LevelPlan& m_Plan;
    engine::Random m_Random;
    float m_Scale;                   // the share of obstacles this draft keeps
    float m_GoalScale;               // the goal counts against the plan's
    Feature m_Shown = Feature::NONE; // the features this level shows
    float m_Difficulty;              // 0 to 1
    LevelInfo m_Info;
    std::vector<bool> m_Reserved; // cells that goals or fixtures keep free of obstacles
    // This flag and the next are set while goals and obstacles are placed and read by RuleText,
    // which then gives cakes or chocolate balls a share of the drops.
    bool m_CreamDrops = false;
    bool m_ChocolateDrops = false;

    int At(int row, int col) const { return m_Info.Index(row, col); }
    // The bounds are tested before the grid is read, so callers may ask about neighbours off the
    // board, such as row - 1 at the top.
    bool Valid(int row, int col) const {
        return row >= 0 && row < SIDE && col >= 0 && col < SIDE &&
               m_Info.m_CellType[std::size_t(At(row, col))] != CellType::CELL_INVALID;
    }
    CellType& Floor(const Cell& c) { return m_Info.m_CellType[std::size_t(At(c.row, c.col))]; }
    TileType& Kind(const Cell& c) { return m_Info.m_TileType[std::size_t(At(c.row, c.col))]; }
    int& Colour(const Cell& c) { return m_Info.m_TileColor[std::size_t(At(c.row, c.col))]; }
    UpperTileType& Lock(const Cell& c) { return m_Info.m_UpperTileType[std::size_t(At(c.row, c.col))]; }
    bool Reserved(const Cell& c) const { return m_Reserved[std::size_t(At(c.row, c.col))]; }
    void Reserve(const Cell& c) { m_Reserved[std::size_t(At(c.row, c.col))] = true; }

    // A count that grows from `low` at the easiest to `high` at the hardest, thinned by later attempts.
    int Amount(int low, int high) {
        const float wanted = (float(low) + float(high - low) * m_Difficulty) * m_Scale;
        return std::max(0, int(std::lround(wanted + m_Random.Range(-0.5f, 0.5f))));
    }
    // A count of goal items, which later attempts do not thin.
    int GoalAmount(int low, int high) {
        return int(
            std::lround((float(low) + float(high - low) * m_Difficulty) * m_GoalScale + m_Random.Range(-1.0f, 1.0f)));
    }
    int PlanColour() {
        // The plan must name at least one colour. The upper end of an integer Range is taken as
        // excluded, here and wherever else a list index is drawn.
        return ColourOfLetter(m_Plan.colours[std::size_t(m_Random.Range(0, int(m_Plan.colours.size())))]);
    }
    // The place in the string is the colour number, B being 0 and Y being 5, and an unknown letter
    // becomes 0. MakeOrderGoal casts the same number to OrderType, so both orders have to agree.
    static int ColourOfLetter(char letter) {
        constexpr std::string_view LETTERS = "BOPGRY";
        const auto at = LETTERS.find(letter);
        return at == std::string_view::npos ? 0 : int(at);
    }

    void LayOutline();
    // Free plain cells between the rows, in scan order; `mirrorHalf` keeps to the left half and the middle.
    std::vector<Cell> FreeCells(int fromRow, int toRow, bool mirrorHalf, bool anyFloor = false);
    // Picks up to `count` free cells between the rows, mirrored left to right (a pair counts two), and calls `put`.
    template <class Put> int Scatter(int count, int fromRow, int toRow, Put put, bool mirrored = true);
    // The cell and its mirror, once when they are one.
    std::vector<Cell> WithMirror(const Cell& c) const;

    void MakeOrderGoal();
    void MakeCookieGoal();
    void MakeFishGoal();
    void MakeFairyGoal();
    void MakeChickenGoal();
    void ChooseFeatures();
    void AddFeatures();
    void AddPortals();
    void AddConveyor();
    void AddSpawners();
    std::string RuleText() const;
    bool Shows(Feature feature) const { return Has(m_Shown, feature); }
};

// Cell (3, 1) gives itself and (3, 7). A cell in the middle column is returned once, so it is
// neither filled nor counted twice.
std::vector<Cell> Drafter::WithMirror(const Cell& c) const {
    if (c.col == MID) return {c};
    return {c, Cell{c.row, LAST - c.col}};
}

void Drafter::LayOutline() {
    // Everything starts out invalid and empty, and just the cells of the outline are opened below;
    // all grids must have the same size because they share one index.
    m_Info = LevelInfo{};
    m_Info.m_ID = m_Plan.level;
    m_Info.m_Width = SIDE;
    m_Info.m_Height = SIDE;
    const std::size_t cells = std::size_t(SIDE) * std::size_t(SIDE);
    m_Info.m_CellType.assign(cells, CellType::CELL_INVALID);
    m_Info.m_TileType.assign(cells, TileType::NONE);
    m_Info.m_UpperTileType.assign(cells, UpperTileType::NONE);
    m_Info.m_TileColor.assign(cells, 0);
    m_Reserved.assign(cells, false);
    // Copied, because the shortening and flipping below change it for this draft alone.
    Outline outline = OUTLINES[std::size_t(m_Plan.family)];
    // A short board now and then: its bottom row goes.
    if (m_Plan.family != BoardFamily::SPLIT && m_Random.Chance(0.25f))
        for (int& bottom : outline.bottom)
            bottom = std::max(std::min(bottom, LAST - 1), 0);
    // STEPS is the one outline that is not symmetrical, so flipping it lets the stairs fall to
    // either side.
    if (m_Plan.family == BoardFamily::STEPS && m_Random.Chance(0.5f)) {
        std::reverse(outline.top.begin(), outline.top.end());
        std::reverse(outline.bottom.begin(), outline.bottom.end());
    }
    for (int col = 0; col < SIDE; ++col)
        for (int row = outline.top[std::size_t(col)]; row <= outline.bottom[std::size_t(col)]; ++row) {
            if (m_Plan.family == BoardFamily::SPLIT && row == GAP_ROW) continue;
            const Cell c{row, col};
            Floor(c) = CellType::CELL_NORMAL;
            // RANDOM also marks the cell as unclaimed: FreeCells and Scatter accept no other kind,
            // so an obstacle that changes it blocks later ones.
            Kind(c) = TileType::RANDOM;
            Colour(c) = NO_COLOUR;
        }
}

// With `mirrorHalf` both a cell and its mirror have to be free, and the pair is listed once by its
// left cell. Rows outside the board are clamped. `anyFloor` also admits special floors, which the
// locks use.
std::vector<Cell> Drafter::FreeCells(int fromRow, int toRow, bool mirrorHalf, bool anyFloor) {
    std::vector<Cell> cells;
    for (int row = std::max(fromRow, 0); row <= std::min(toRow, LAST); ++row)
        for (int col = 0; col < (mirrorHalf ? MID + 1 : SIDE); ++col) {
            const Cell c{row, col};
            bool free = true;
            for (const Cell& m : WithMirror(c))
                free = free && Valid(m.row, m.col) && !Reserved(m) && Kind(m) == TileType::RANDOM &&
                       Lock(m) == UpperTileType::NONE && (anyFloor || Floor(m) == CellType::CELL_NORMAL);
            // Without mirroring, the verdict on the pair is thrown away and the cell is judged by
            // itself.
            if (!mirrorHalf) {
                free = Valid(row, col) && !Reserved(c) && Kind(c) == TileType::RANDOM &&
                       Lock(c) == UpperTileType::NONE && (anyFloor || Floor(c) == CellType::CELL_NORMAL);
            }
            // A cell that a spawner feeds stays free, so pieces keep coming in.
            if (free && (row == 0 || !Valid(row - 1, col))) free = false;
            if (free) cells.push_back(c);
        }
    return cells;
}

template <class Put> int Drafter::Scatter(int count, int fromRow, int toRow, Put put, bool mirrored) {
    int placed = 0;
    std::vector<Cell> cells = FreeCells(fromRow, toRow, mirrored);
    // Ends when enough is placed or no candidates are left, so the result can be lower than
    // `count`. It can also be one higher: a count of 3 with two off-centre pairs places 4. Goals
    // that must match the board therefore use the returned number.
    while (placed < count && !cells.empty()) {
        const std::size_t pick = std::size_t(m_Random.Range(0, int(cells.size())));
        const Cell c = cells[pick];
        cells.erase(cells.begin() + std::ptrdiff_t(pick));
        const std::vector<Cell> group = mirrored ? WithMirror(c) : std::vector<Cell>{c};
        bool free = true;
        for (const Cell& m : group)
            free = free && !Reserved(m) && Kind(m) == TileType::RANDOM && Lock(m) == UpperTileType::NONE;
        if (!free) continue;
        for (const Cell& m : group) {
            put(m);
            ++placed;
        }
    }
    return placed;
}

void Drafter::MakeOrderGoal() {
    LevelTarget& target = m_Info.m_LevelTarget;
    target.m_TargetType = LevelTargetType::ORDER;
    const auto order = [&](OrderType kind, int count) {
        // Kind and quantity are parallel lists, so they grow together. The level takes three
        // orders at most, and further ones are dropped, which is why feature orders are made
        // before the colours.
        if (count <= 0 || target.m_TypeNeed.size() >= 3) return;
        target.m_TypeNeed.push_back(int(kind));
        target.m_Quantity.push_back(count);
    };
    // The feature's own order first, as its tutorial teaches it.
    if (Shows(Feature::GIFT_BOXES)) {
        const int boxes = Scatter(std::max(2, Amount(2, 8)), 2, LAST - 1, [&](const Cell& c) {
            Kind(c) = TileType::GIFT_BOX;
            // The colour field carries the box's count: 1 at difficulty 0, 2 at 0.5 and 3 at 1.
            Colour(c) = 1 + int(std::lround(m_Difficulty * 2));
        });
        order(OrderType::GIFT_BOX, boxes);
    }
    if (Shows(Feature::CREAM_CAKES)) {
        const int cakes = Scatter(std::max(2, Amount(3, 10)), 2, LAST, [&](const Cell& c) {
            Kind(c) = m_Random.Chance(m_Difficulty) ? TileType::CREAMCAKE_1 : TileType::CREAMCAKE_3;
            Colour(c) = NO_COLOUR;
        });
        // A tutorial never gets cake drops, so its order equals the cakes on the board. When cakes
        // do drop, the next line asks for more than were placed.
        m_CreamDrops = !m_Plan.tutorial && m_Random.Chance(0.5f);
        order(OrderType::CREAMCAKE_3, cakes + (m_CreamDrops ? GoalAmount(2, 6) : 0));
    }
    if (Shows(Feature::CHOCOLATE)) {
        // A pool of chocolate floor near the bottom, with a chocolate piece or two to pour more.
        const int floors =
            Scatter(std::max(4, Amount(6, 16)), 5, LAST, [&](const Cell& c) { Floor(c) = CellType::CELL_NUTELLA; });
        Scatter(2, 2, 4, [&](const Cell& c) {
            Kind(c) = TileType::NUTELLA;
            Colour(c) = NO_COLOUR;
        });
        m_ChocolateDrops = true;
        // The order exceeds the number of floors placed, and the flag set above makes RuleText add
        // chocolate balls to the drops.
        order(OrderType::CHOCOLATE, floors + GoalAmount(2, 8));
    }
    if (Shows(Feature::JELLY_FOUNTAINS)) {
        const int fountains = Scatter(std::max(1, Amount(1, 3)), 3, LAST, [&](const Cell& c) {
            Kind(c) = TileType::JELLY_SPLASH;
            Colour(c) = NO_COLOUR;
        });
        // Two fountains with a GoalAmount of 3 make an order of 2 * 5 + 3 = 13.
        order(OrderType::GREEN_JELLY, fountains * JELLY_PER_FOUNTAIN + GoalAmount(0, 6));
    }
    // Then colours: fewer kinds and counts on calm levels, more on hard ones.
    const int colourKinds = target.m_TypeNeed.empty() ? (m_Random.Chance(0.3f + m_Difficulty * 0.5f) ? 3 : 2) : 1;
    std::string letters = m_Plan.colours;
    for (int k = 0; k < colourKinds && !letters.empty(); ++k) {
        const std::size_t pick = std::size_t(m_Random.Range(0, int(letters.size())));
        const int colour = ColourOfLetter(letters[pick]);
        // The letter is taken out of the copy, so no colour is ordered twice.
        letters.erase(pick, 1);
        // A third colour lowers each count so the total stays similar: for a GoalAmount of 30, two
        // kinds ask for 30 * 2 / 2 + 8 = 38 each, and three kinds for 60 / 3 + 8 = 28 each.
        order(OrderType(colour), GoalAmount(20, 48) * 2 / (colourKinds > 2 ? 3 : 2) + 8);
    }
}

void Drafter::MakeCookieGoal() {
    m_Info.m_LevelTarget.m_TargetType = LevelTargetType::COOKIE;
    const int wanted = std::max(8, GoalAmount(12, 26));
    // Up to difficulty 0.15 no cell becomes CELL_COOKIE1; at 0.5 the chance is 35 per cent, and it
    // stops growing at 70.
    const float doubleShare = std::clamp(m_Difficulty - 0.15f, 0.0f, 0.7f);
    // The number placed is not kept, because Draft counts the cookies on the finished board.
    Scatter(wanted, 2, LAST, [&](const Cell& c) {
        Floor(c) = m_Random.Chance(doubleShare) ? CellType::CELL_COOKIE1 : CellType::CELL_COOKIE;
    });
}

void Drafter::MakeFishGoal() {
    m_Info.m_LevelTarget.m_TargetType = LevelTargetType::ICE_CREAM;
    const int fish = std::max(2, GoalAmount(3, 7));
    // Shapes: one by one, two wide, two tall, and two by two on harder levels.
    constexpr std::array<std::array<int, 2>, 4> SHAPES{{{1, 1}, {2, 1}, {1, 2}, {2, 2}}};
    const float thick = 0.2f + m_Difficulty * 0.8f; // the chance of a further ice layer
    // The limit on tries ends the loop on a crowded board. Fewer fish than wanted may then be
    // placed, and Draft sets the goal from the list, not from `fish`.
    for (int placed = 0, tries = 0; placed < fish && tries < 200; ++tries) {
        // The 2 by 2 shape stands last in the table, so a bound of 3 leaves it out up to
        // difficulty 0.4.
        const auto& shape = SHAPES[std::size_t(m_Random.Range(0, m_Difficulty > 0.4f ? 4 : 3))];
        const int width = shape[0], height = shape[1];
        // The bounds keep the whole shape on the grid: with a height of 2 the last starting row is
        // 7.
        const int row = m_Random.Range(2, SIDE - height + 1), col = m_Random.Range(0, SIDE - width + 1);
        bool free = true;
        for (int r = row; r < row + height; ++r)
            for (int c = col; c < col + width; ++c)
                free = free && Valid(r, c) && !Reserved({r, c}) && Floor({r, c}) == CellType::CELL_NORMAL &&
                       Kind({r, c}) == TileType::RANDOM && Valid(r - 1, c);
        if (!free) continue;
        // The second chance is drawn only when the first fails. At difficulty 0 `thick` is 0.2, so
        // ICE3 comes in 12 per cent of cases, ICE2 in 20 per cent of the rest, about 18, and ICE1
        // in about 70.
        const CellType ice = m_Random.Chance(thick * 0.6f) ? CellType::CELL_ICE3
                             : m_Random.Chance(thick)      ? CellType::CELL_ICE2
                                                           : CellType::CELL_ICE1;
        for (int r = row; r < row + height; ++r)
            for (int c = col; c < col + width; ++c) {
                Floor({r, c}) = ice;
                // Reserving keeps later fish, obstacles and locks off the ice over this fish.
                Reserve({r, c});
            }
        // The lists of fixtures store the column before the row, the reverse of the Cell type
        // here.
        m_Info.m_FishLish.push_back({col, row, width, height});
        ++placed;
    }
}

void Drafter::MakeFairyGoal() {
    m_Info.m_LevelTarget.m_TargetType = LevelTargetType::BOSS;
    // The save zones: the lowest cell of every column.
    for (int col = 0; col < SIDE; ++col)
        for (int row = LAST; row >= 0; --row)
            if (Valid(row, col)) {
                m_Info.m_SaveZoneList.push_back({col, row, 0});
                // Keeps the exit cell clear of obstacles and locks. The break then moves on to the
                // next column, and a column without cells gets no zone.
                Reserve({row, col});
                break;
            }
    const int onBoard = m_Difficulty > 0.5f ? 2 : 1;
    // The goal is always above the number meant for the board, so at least one more fairy has to
    // arrive through the FAIRY line that RuleText writes.
    const int goal = std::max(onBoard + 1, GoalAmount(2, 5));
    Scatter(
        onBoard, 1, 3,
        [&](const Cell& c) {
            Kind(c) = TileType::FAIRY;
            Colour(c) = 0;
            Reserve(c);
        },
        false);
    m_Info.m_LevelTarget.m_Fairies = goal;
}

void Drafter::MakeChickenGoal() {
    m_Info.m_LevelTarget.m_TargetType = LevelTargetType::CHICKEN_RUN;
    // The house at the top of the middle column, the chickens at the foot of the outer ones, each on a short
    // stretch of grass; the ice between them is what the player breaks.
    int houseRow = 0;
    // On TOWERS and BOWL the middle column starts at row 3, so the house stands there and not in
    // row 0.
    while (houseRow < LAST && !Valid(houseRow, MID))
        ++houseRow;
    const Cell house{houseRow, MID};
    Kind(house) = TileType::CHICKEN_TARGET;
    Colour(house) = NO_COLOUR;
    Reserve(house);
    std::vector<int> columns;
    // Finds the outermost left column that reaches the row above the last: column 0 on FULL, 1 on
    // OCTAGON and 2 on DIAMOND.
    for (int col = 0; col < MID; ++col)
        if (Valid(LAST - 1, col)) {
            columns.push_back(col);
            break;
        }
    const int chickens = m_Difficulty > 0.55f ? 3 : 2;
    int placed = 0;
    // The order is left, its mirror on the right, then the middle, so the middle column gets a
    // chicken only when three are wanted.
    for (const int col :
         {columns.empty() ? 1 : columns.front(), columns.empty() ? LAST - 1 : LAST - columns.front(), MID}) {
        if (placed >= chickens) break;
        int row = LAST;
        while (row > 0 && !Valid(row, col))
            --row;
        const Cell chicken{row, col};
        Kind(chicken) = TileType::CHICKEN;
        Colour(chicken) = NO_COLOUR;
        Reserve(chicken);
        // Points towards the middle column. For the middle itself it is 0, so the three grass
        // cells below shrink to the one above: the others are the chicken's own cell or a repeat,
        // both already reserved.
        const int step = col < MID ? 1 : col > MID ? -1 : 0;
        for (const Cell& grass : {Cell{row - 1, col}, Cell{row, col + step}, Cell{row - 1, col + step}})
            if (Valid(grass.row, grass.col) && !Reserved(grass)) {
                Floor(grass) = CellType::CELL_CHICKEN_PATH;
                Reserve(grass);
            }
        ++placed;
    }
    // This goal is stored in the same field as the fairies and equals the chickens on the board.
    m_Info.m_LevelTarget.m_Fairies = placed;
    // Ice rows across the middle, thicker on harder levels.
    const int iceRows = std::max(1, int(std::lround(float(Amount(1, 3)) * m_GoalScale)));
    // The rows start at 3 and stop short of the one above the last, so ice never reaches the two
    // lowest rows. Reserved cells keep the grass and house clear.
    for (int row = 3; row < 3 + iceRows && row < LAST - 1; ++row)
        for (int col = 0; col < SIDE; ++col)
            if (Valid(row, col) && !Reserved({row, col}) && Floor({row, col}) == CellType::CELL_NORMAL)
                Floor({row, col}) = m_Difficulty > 0.5f ? CellType::CELL_ICE3 : CellType::CELL_ICE2;
}

void Drafter::AddPortals() {
    // Every column of a split board jumps its gap: out at the row above, in at the row below.
    int id = 1;
    for (int col = 0; col < SIDE; ++col) {
        if (!Valid(GAP_ROW - 1, col) || !Valid(GAP_ROW + 1, col)) continue;
        // Both ends share one ID, which ties them together, so every column needs its own. A full
        // split board uses 1 to 9.
        m_Info.m_WayList.push_back({col, GAP_ROW - 1, id, true, false});
        m_Info.m_WayList.push_back({col, GAP_ROW + 1, id, false, false});
        ++id;
    }
}

void Drafter::AddConveyor() {
    // A ring of two rows in the middle of the board, turning clockwise.
    constexpr int TOP = 4, BOTTOM = 5;
    // The ring spans columns 1 to 7 or 2 to 6, always centred.
    const int left = m_Random.Chance(0.5f) ? 2 : 1, right = LAST - left;
    // All cells are tested before the first belt is laid, so there is either a whole ring or none.
    // A split board has no row 4 and therefore never gets one.
    for (int col = left; col <= right; ++col)
        for (const int row : {TOP, BOTTOM})
            if (!Valid(row, col) || Reserved({row, col})) return;
    constexpr int FROM_LEFT = 1, FROM_ABOVE = 2, FROM_RIGHT = 3, FROM_BELOW = 4; // and the same as "to" directions
    constexpr int TO_LEFT = 1, TO_UP = 2, TO_RIGHT = 3, TO_DOWN = 4;
    // Keeps three things in step for each cell: the belt record, the floor that shows its
    // direction, and the reservation that keeps obstacles off.
    const auto belt = [&](int row, int col, int prev, int next, CellType floor) {
        m_Info.m_ConvayorLIst.push_back({col, row, prev, next});
        Floor({row, col}) = floor;
        Reserve({row, col});
    };
    // With `left` at 2, the top row enters (4, 2) from below, runs right and turns down at (4, 6).
    // The second loop takes it in at (5, 6) from above, runs left and turns up at (5, 2), which
    // closes the ring.
    for (int col = left; col <= right; ++col) {
        if (col == right)
            belt(TOP, col, FROM_LEFT, TO_DOWN, CellType::CONVEYOR_DOWN);
        else
            belt(TOP, col, col == left ? FROM_BELOW : FROM_LEFT, TO_RIGHT, CellType::CONVEYOR_RIGHT);
    }
    for (int col = right; col >= left; --col) {
        if (col == left)
            belt(BOTTOM, col, FROM_RIGHT, TO_UP, CellType::CONVEYOR_UP);
        else
            belt(BOTTOM, col, col == right ? FROM_ABOVE : FROM_RIGHT, TO_LEFT, CellType::CONVEYOR_LEFT);
    }
}

void Drafter::ChooseFeatures() {
    // The world's own feature always shows; on a mixed level earlier ones each come with a chance that grows with
    // the difficulty, at most two of them.
    m_Shown = m_Plan.featured;
    if (m_Plan.tutorial) return;
    int extras = 0;
    // Feature values are single bits, tried from the lowest up, so earlier ones get the first
    // chance at the two places.
    for (int i = 0; i < FEATURE_COUNT && extras < 2; ++i) {
        const Feature feature = Feature(1u << i);
        if (!Has(m_Plan.features, feature) || Has(m_Plan.featured, feature)) continue;
        // The chance is 12 per cent at difficulty 0 and 42 per cent at 1.
        if (!m_Random.Chance(0.12f + 0.3f * m_Difficulty)) continue;
        m_Shown = m_Shown | feature;
        ++extras;
    }
}

// Runs after the goal, so obstacles take only cells the goal left free. Features that
// MakeOrderGoal has already placed are skipped for ORDER levels, which would otherwise get them
// twice.
void Drafter::AddFeatures() {
    const auto shows = [&](Feature feature) { return Shows(feature); };
    const bool simple = m_Plan.mode == LevelTargetType::BOSS || m_Plan.mode == LevelTargetType::CHICKEN_RUN;
    // Comes before the obstacles because the ring needs a fixed block of cells, while the others
    // can go wherever there is room.
    if (shows(Feature::CONVEYORS) && !simple) AddConveyor();
    // The piece stays RANDOM, but the floor is no longer normal, so the obstacles below pass these
    // cells by.
    if (shows(Feature::COLOUR_CELLS))
        Scatter(Amount(3, 10), 2, LAST, [&](const Cell& c) { Floor(c) = CellType::CELL_RANDOM; });
    if (shows(Feature::ICE_CUBES))
        Scatter(Amount(2, 12), 3, LAST, [&](const Cell& c) {
            // Counts on four ice cube kinds with consecutive values. At difficulty 0.5 the base is
            // 2 and the draw adds -1 or 0, so the second or third kind is chosen; the clamp keeps
            // both ends inside the four.
            Kind(c) =
                TileType(int(TileType::ICE_CUBE1) + std::clamp(int(m_Difficulty * 4) + m_Random.Range(-1, 1), 0, 3));
            Colour(c) = NO_COLOUR;
        });
    if (shows(Feature::JAM))
        Scatter(Amount(2, 8), 5, LAST, [&](const Cell& c) {
            Kind(c) = TileType::JAM;
            Colour(c) = NO_COLOUR;
        });
    if (shows(Feature::SPIDERS) && !simple)
        Scatter(
            std::max(1, Amount(1, 2)), 4, LAST,
            [&](const Cell& c) {
                Kind(c) = TileType::SPIDER;
                Colour(c) = NO_COLOUR;
            },
            false);
    if (shows(Feature::GIFT_BOXES) && m_Plan.mode != LevelTargetType::ORDER)
        Scatter(Amount(2, 6), 2, LAST - 1, [&](const Cell& c) {
            Kind(c) = TileType::GIFT_BOX;
            Colour(c) = 1 + int(std::lround(m_Difficulty * 2));
        });
    if (shows(Feature::CREAM_CAKES) && m_Plan.mode != LevelTargetType::ORDER)
        Scatter(Amount(2, 8), 3, LAST, [&](const Cell& c) {
            Kind(c) = TileType::CREAMCAKE_3;
            Colour(c) = NO_COLOUR;
        });
    if (shows(Feature::CHESHIRE) && !simple)
        Scatter(
            1, 1, 3,
            [&](const Cell& c) {
                Kind(c) = TileType::CHESIRE;
                // Counts down from 10 at difficulty 0 and from 7 at 1, so harder levels leave less
                // time.
                Colour(c) = CHESHIRE_COUNTDOWN - int(std::lround(m_Difficulty * 3));
            },
            false);
    if (shows(Feature::BUTTERFLIES))
        Scatter(Amount(2, 6), 2, LAST, [&](const Cell& c) {
            Kind(c) = TileType::BUTTERFLY;
            Colour(c) = NO_COLOUR;
        });
    if (shows(Feature::CANDY_BAGS))
        Scatter(Amount(2, 6), 2, LAST, [&](const Cell& c) {
            Kind(c) = TileType::CANDYBAG;
            Colour(c) = PlanColour();
        });
    if (shows(Feature::CHOCOLATE) && m_Plan.mode != LevelTargetType::ORDER && !simple) {
        Scatter(Amount(1, 3), 3, LAST, [&](const Cell& c) {
            Kind(c) = TileType::CHOCOLATE_BALL;
            Colour(c) = CHOCOLATE_BALL_COLOUR;
        });
        m_ChocolateDrops = true;
    }
    if (shows(Feature::JELLY_FOUNTAINS) && m_Plan.mode != LevelTargetType::ORDER)
        Scatter(
            1, 3, LAST,
            [&](const Cell& c) {
                Kind(c) = TileType::JELLY_SPLASH;
                Colour(c) = NO_COLOUR;
            },
            false);
    if (shows(Feature::SPECIALS)) {
        constexpr std::array<TileType, 3> SPECIALS{TileType::VERTICAL, TileType::HORIZONAL, TileType::WRAPPED};
        // Ready-made specials help the player, so their number falls with the difficulty: 3 at 0,
        // 2 at 0.5 and never below 1.
        Scatter(
            std::max(1, 3 - int(m_Difficulty * 3)), 3, LAST,
            [&](const Cell& c) {
                Kind(c) = SPECIALS[std::size_t(m_Random.Range(0, int(SPECIALS.size())))];
                Colour(c) = PlanColour();
            },
            false);
    }
    // Left out on ICE_CREAM levels, where ice floors mark the cells that hide fish.
    if (shows(Feature::ICE_FLOORS) && m_Plan.mode != LevelTargetType::ICE_CREAM)
        Scatter(Amount(2, 10), 3, LAST,
                [&](const Cell& c) { Floor(c) = m_Difficulty > 0.5f ? CellType::CELL_ICE2 : CellType::CELL_ICE1; });
    // Locks last: they sit over what is there, goals included, but never over a fairy, a chicken or its house.
    if (shows(Feature::LOCKS)) {
        // With `anyFloor` the locks may lie over cookie or chocolate floors. The piece must still
        // be RANDOM and the cell unreserved, so obstacles and fixtures stay unlocked.
        std::vector<Cell> cells = FreeCells(2, LAST, true, true);
        int locks = Amount(3, 14);
        while (locks > 0 && !cells.empty()) {
            const std::size_t pick = std::size_t(m_Random.Range(0, int(cells.size())));
            for (const Cell& m : WithMirror(cells[pick])) {
                Lock(m) = UpperTileType::WIRE_LOCK;
                // Each locked cell counts, so a pair takes two and the total may go one over: 3
                // wanted can become 4.
                --locks;
            }
            cells.erase(cells.begin() + std::ptrdiff_t(pick));
        }
    }
}

void Drafter::AddSpawners() {
    // Pieces enter at the top cell of every column that holds no house.
    for (int col = 0; col < SIDE; ++col)
        for (int row = 0; row < SIDE; ++row)
            if (Valid(row, col)) {
                if (Kind({row, col}) != TileType::CHICKEN_TARGET) m_Info.m_SpawnerList.push_back({col, row, 0});
                // Only the topmost cell of a column counts, so the lower half of a split board
                // gets no spawners and is fed through its portals.
                break;
            }
}

std::string Drafter::RuleText() const {
    std::string spaced;
    for (const char letter : m_Plan.colours) {
        if (!spaced.empty()) spaced += ' ';
        spaced += letter;
    }
    std::string text;
    if (m_ChocolateDrops || m_CreamDrops) {
        // The colours share what the chocolate balls and cakes leave.
        const int special = (m_ChocolateDrops ? CHOCOLATE_BALL_WEIGHT : 0) + (m_CreamDrops ? CREAM_CAKE_WEIGHT : 0);
        const int colours = int(m_Plan.colours.size());
        // The weights add up to 100, with the first colour taking the remainder. With five colours
        // and both extras, 87 is left: 87 / 5 = 17 each with 2 over, so the first gets 19.
        const int each = (100 - special) / colours;
        text += "RULE=";
        for (int i = 0; i < colours; ++i)
            text +=
                fmt::format("{} {} ", m_Plan.colours[std::size_t(i)], each + (i == 0 ? (100 - special) % colours : 0));
        if (m_ChocolateDrops) text += fmt::format("N {} ", CHOCOLATE_BALL_WEIGHT);
        if (m_CreamDrops) text += fmt::format("C {} ", CREAM_CAKE_WEIGHT);
        // Every entry ends in a space, so the last one is overwritten by the line end.
        text.back() = '\n';
    } else {
        text += "RULE=EQUAL " + spaced + "\n";
    }
    text += "BOARD=" + spaced + "\n";
    if (m_Plan.mode == LevelTargetType::BOSS) {
        int onBoard = 0;
        // Counted on the board, because Scatter may have found room for fewer fairies than
        // planned.
        for (const TileType kind : m_Info.m_TileType)
            onBoard += kind == TileType::FAIRY ? 1 : 0;
        text += fmt::format("FAIRY={}", MAX_FAIRIES_AT_ONCE);
        // One more fairy than the goal needs, so that a lost one can be made good.
        for (int i = 0; i <= m_Info.m_LevelTarget.m_Fairies - onBoard; ++i)
            text += fmt::format(" {}", FAIRY_FIRST_TURN + FAIRY_TURN_STEP * i);
        text += '\n';
    }
    return text;
}

LevelDraft Drafter::Draft(int moves) {
    LayOutline();
    ChooseFeatures();
    if (m_Plan.family == BoardFamily::SPLIT) AddPortals();
    switch (m_Plan.mode) {
    case LevelTargetType::ORDER:
        MakeOrderGoal();
        break;
    case LevelTargetType::COOKIE:
        MakeCookieGoal();
        break;
    case LevelTargetType::ICE_CREAM:
        MakeFishGoal();
        break;
    case LevelTargetType::BOSS:
        MakeFairyGoal();
        break;
    case LevelTargetType::CHICKEN_RUN:
        MakeChickenGoal();
        break;
    }
    // The goal must come first because it reserves its cells, and the spawners last because they
    // look for the chicken house.
    AddFeatures();
    AddSpawners();
    LevelTarget& target = m_Info.m_LevelTarget;
    target.m_Moves = std::clamp(moves, MIN_MOVES, DRAFT_MOVES);
    // Taken from the fish actually placed, so the goal can be met even when room ran out.
    target.m_IceCream = int(m_Info.m_FishLish.size());
    // Counted after the features, since a conveyor can replace cookie floors.
    target.m_Cookie = CountCookie(m_Info);
    // The scores are derived from the target, so its moves and counts must be set before this.
    SetStarScores(target);
    return {m_Info, RuleText()};
}

} // namespace

LevelDraft DraftLevel(const LevelPlan& plan, std::uint64_t seed, const DraftKnobs& knobs, std::optional<int> moves) {
    // The level is shifted up by 20 bits so that it does not overlap small seeds: levels 5 and 6
    // get different boards from the same seed. The last term separates an event level from the
    // main level of the same number.
    Drafter drafter(plan, seed ^ (std::uint64_t(plan.level) << 20) ^ (plan.event ? 0x9e37u : 0u), knobs);
    // Without a given number of moves the draft gets DRAFT_MOVES, which is also the most that
    // Draft allows.
    return drafter.Draft(moves.value_or(DRAFT_MOVES));
}

void SetStarScores(LevelTarget& target) {
    const StarScores stars = FixedStarScores(target);
    target.m_Star1 = stars.star1;
    target.m_Star2 = stars.star2;
    target.m_Star3 = stars.star3;
}

bool WriteDraft(const LevelDraft& draft, const std::string& name, const std::filesystem::path& folder,
                std::string* problem) {
    // The board is checked before anything is written, so a draft that cannot be built leaves no
    // files behind.
    if (const auto broken = draft.info.Problem()) {
        if (problem) *problem = fmt::format("level {} is no board the game can build: {}", name, *broken);
        return false;
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (!draft.info.SaveToJson(folder / (name + ".json"))) {
        if (problem) *problem = fmt::format("could not write {}", (folder / (name + ".json")).string());
        return false;
    }
    // For the name "12" the pair is "12.json" and "12_rule.txt". The rule goes second, so true
    // means that both were written.
    return platform::SaveWholeFile(folder / (name + "_rule.txt"), draft.rule, problem);
}

} // namespace wc
