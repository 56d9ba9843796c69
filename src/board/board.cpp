/*
 * Builds a level's board and takes it down: cells, pieces, borders, mask and the fixtures that
 * stand on cells. Start picks a numbered level or a challenge; both loaders release the old level,
 * read the drop rule, pass the level or none to Build, and end in FinishLoad. Build fills the
 * pools before it creates cells, since cells and pieces are spawned from them. m_CellMat holds one
 * handle per grid slot, and each kind of fixture has its own list of handles. Cell positions
 * follow from the board's size and centre, so both are set before cells are taken.
 */
#include "board/board.h"

#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/simple_pool.h"
#include "engine/random.h"
#include "engine/world.h"
#include "goals/mission_manager.h"
#include "match/formation.h"
#include "screens/ui_ingame.h"

#include <algorithm>
#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace wc {

namespace {
// Where the board sits below the screen's middle, in world units.
constexpr float BOARD_DROP = 2.07f;
constexpr const char* BORDER = "Border";
constexpr float PRE_START_SECONDS = 1; // from the board's start to the level intro

} // namespace

// The centre of cell (0,0). With 9 by 9 cells of size 1 and a zero m_BoardCenter, x is 0.5 - 4.5 =
// -4 and y is 4.5 - 0.5 - 2.07 = 1.93.
glm::vec3 Board::GetTopLeftTilePosition() const {
    const float s = m_CellSize;
    return glm::vec3(s / 2 - float(m_Width) * s / 2, float(m_Height) * s / 2 - s / 2 - BOARD_DROP, 0) + m_BoardCenter;
}

// Rows count downwards while y grows upwards, hence the minus. On the 9 by 9 board of size 1, row
// 2, column 3 lies at (-1, -0.07).
glm::vec3 Board::CellCentre(int row, int col) const {
    return GetTopLeftTilePosition() + glm::vec3(float(col) * m_CellSize, -float(row) * m_CellSize, 0);
}

// A position without a cell counts as invalid, so callers may ask about neighbours beyond the
// edge.
bool Board::IsBoardPositionValid(int row, int col) const {
    const Cell* cell = GetCellByRowAndColumn(row, col);
    return cell && !cell->IsInvalid();
}

bool Board::IsBoardPositionValidAndContainTile(int row, int col) const {
    // The validity test comes first: it guarantees that the second lookup finds a cell.
    return IsBoardPositionValid(row, col) && !GetCellByRowAndColumn(row, col)->IsEmpty();
}

// Walks up the column from the cell above, and the first thing that settles the matter decides: a
// block gives true, while an ordinary piece, a spawner or a missing cell gives false. With rows 3
// and 2 empty and a block in row 1, row 4 gets true, unless a spawner stands at row 3 or 2.
bool Board::IsBlockAbove(int row, int col) const {
    for (int r = row - 1; r >= 0; --r) {
        const Cell* cell = GetCellByRowAndColumn(r, col);
        if (!cell) return false;
        if (!cell->IsEmpty() && !cell->IsBlock()) return false;
        // Tested before the spawner, so a block in the spawner's own cell still counts as
        // blocking.
        if (cell->IsBlock()) return true;
        if (GetSpawnerByCell(*cell)) return false;
    }
    return false;
}

void Board::Awake() {
    if (GameManager* manager = GameManager::Instance()) manager->BoardInstance(HandleOf(this));
}

void Board::OnDestroy() {
    SimplePool::Release();
    // A scene loaded in place of this one (the editor's play) may already have put its own board there.
    if (GameManager* manager = GameManager::Instance(); manager && manager->BoardInstance() == this)
        manager->BoardInstance({});
}

// In the editor this only fills the pools and returns: no level is loaded, the manager is not told
// of a level, and no intro starts.
void Board::Start() {
    Refrigerator& fridge = Refrigerator::Instance();
    if (!m_EditorMode) GetWorld().SetActiveScene("PlayScene");
    if (fridge.PlaytestEnabled()) m_IsPlaytest = true;
    if (m_EditorMode) {
        InitPooling(nullptr);
        return;
    }
    // Level number 0 stands for a challenge, whose texts come from the m_ChallengeTexts hook when
    // one is set.
    if (fridge.LevelToPlay() != 0)
        LoadLevel(fridge.LevelToPlay(), fridge.IsEvent());
    else {
        const ChallengeTexts texts = m_ChallengeTexts ? m_ChallengeTexts() : ChallengeTexts{};
        LoadChallenge(texts.level, texts.rule, 0, false);
    }
    RefreshBoardBorder();
    m_CurrentLevel = fridge.LevelToPlay();
    if (GameManager* manager = GameManager::Instance()) manager->OnLevelPlay(m_CurrentLevel);
    if (fridge.PlaytestEnabled() && s_PlayTest) GetWorld().StartRoutine(Object(), s_PlayTest(*this));
    GetWorld().StartRoutine(Object(), coPreStart());
}

// s_PlayTest is static and so shared by every board. It is cleared through the world's end hook,
// so that the function and whatever it captured do not carry over into a later world.
void Board::UsePlayTest(engine::World& world, PlayTest playTest) {
    s_PlayTest = std::move(playTest);
    world.AtEnd([] { s_PlayTest = {}; });
}

// Looks up the manager and the display only after the wait, so it works with those present at that
// moment. Without a display it calls StartPlay itself, since no intro can run.
engine::Routine Board::coPreStart() {
    co_await engine::WaitSeconds{PRE_START_SECONDS};
    GameManager* manager = GameManager::Instance();
    UIIngame* hud = manager ? manager->UIIngameInstance() : nullptr;
    if (!hud) {
        if (manager) spdlog::warn("the play scene has no head-up display: the level starts without its intro");
        StartPlay();
        co_return;
    }
    // The intro belongs to the display, so that it ends with it.
    co_await GetWorld().StartRoutine(hud->Object(), hud->coShowLevelDescription());
}

// A level with no file or a broken one still yields a playable board, because Build deals a random
// one when it gets no level. Level 12 is looked up as "12", or as "ev_12" for an event.
void Board::LoadLevel(int level, bool isEvent) {
    Refrigerator::Instance().SetHaveNewLevel(false);
    // The old pieces and cells go back to their pools before Build spawns new ones from the same
    // pools.
    ReleaseLevel();
    // emplace replaces the whole rule, so nothing of the last level's rule remains. It is loaded
    // before Build because ChangeRandom reads its board rule for the colours of random pieces.
    m_DropRule.emplace();
    m_DropRule->LoadLevelRule(level, isEvent);
    const std::string name = (isEvent ? "ev_" : "") + std::to_string(level);
    const GameManager* manager = GameManager::Instance();
    const auto text = manager ? manager->GetMap(name) : std::nullopt;
    std::optional<LevelInfo> info;
    if (text) {
        std::string problem;
        info = LevelInfo::LoadFromJson(*text, &problem);
        if (!info) spdlog::warn("level {} is broken ({}): playing a random board", name, problem);
    } else if (manager) { // a board without the game around it is built by hand
        spdlog::warn("level {} has no file: playing a random board", name);
    }
    Build(std::move(info), name);
    FinishLoad(level, isEvent);
}

// Runs after Build: the mission mode asked for here is set there, and the search for a good move
// needs the pieces in place.
void Board::FinishLoad(int level, bool isEvent) {
    if (!Refrigerator::Instance().IsEvent()) m_MiniMap = MiniMapName(level); // an event level keeps the picture
    if (MissionManager* goals = GameManager::CurrentMissionMgr(); goals && goals->IsChickenRunMode()) SetChickenMode();
    GameManager* gm = GameManager::Instance();
    if (isEvent && gm) {
        // The event level is saved before the manager's number is put back to 1; in the other
        // order the 1 would be saved.
        Refrigerator::Instance().SetSaveLevelEvent(gm->GetCurrentLevelEvent());
        gm->SetCurrentLevelEvent(1);
    }
    // A board dealt without a single good move would leave the player nothing to swap: it is reshuffled during the
    // intro, as after a continue, and takes no move until the shuffled pieces have landed and their lines cleared.
    if (!m_EditorMode && !IsThereGoodMove()) GetWorld().StartRoutine(Object(), coCheckShuffleAfterAddMoves());
}

// Works as LoadLevel does, but takes its texts from the caller. No level text means a random board
// without a warning, while a broken text is logged first. The level number is used only by
// FinishLoad.
void Board::LoadChallenge(const std::optional<std::string>& stringLevel, const std::optional<std::string>& stringRule,
                          int level, bool isEvent) {
    Refrigerator::Instance().SetHaveNewLevel(false);
    ReleaseLevel();
    m_DropRule.emplace();
    m_DropRule->LoadChallengeRule(stringRule, isEvent);
    std::optional<LevelInfo> info;
    if (stringLevel) {
        std::string problem;
        info = LevelInfo::LoadFromJson(*stringLevel, &problem);
        if (!info) spdlog::warn("the challenge level is broken ({}): playing a random board", problem);
    }
    Build(std::move(info), "challenge");
    FinishLoad(level, isEvent);
}

void Board::Build(std::optional<LevelInfo> level, std::string_view /*name*/) {
    if (level) {
        level->PrepareForPlay();
        InitPooling(&*level);
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->SetMissionFromLevelInfo(*level);
        CreateBoardFromLevelInfo(*level);
    } else {
        InitPooling(nullptr);
        CreateRandomBoard(LevelInfo::MAX_SIDE, LevelInfo::MAX_SIDE);
        if (MissionManager* goals = GameManager::CurrentMissionMgr()) goals->SetStandInMission();
    }
    // Borders and mask are derived from the finished cells, their positions and which of them are
    // valid, so they come after the board is created.
    RefreshBoardBorder();
    RefreshMask();
    m_Move = 0;
}

// Each valid cell adds one rectangle as x, y, width and height, with x and y at its lowest corner.
// A cell of size 1 centred on (1, 2) gives (0.5, 1.5, 1, 1).
void Board::RefreshMask() {
    std::vector<glm::vec4> rects;
    for (const auto& handle : m_CellMat)
        if (const Cell* cell = handle.Get(); cell && !cell->IsInvalid()) {
            const glm::vec3 c = cell->Object().Position();
            rects.emplace_back(c.x - m_CellSize / 2, c.y - m_CellSize / 2, m_CellSize, m_CellSize);
        }
    GetWorld().SetMask(Tile::BOARD_MASK, std::move(rects));
}

// The reverse of CreateBoardFromLevelInfo. It overwrites the size, the grids and the fixture
// lists, and leaves the record's other fields, such as m_LevelTarget, as they were.
void Board::GetLevelInfo(LevelInfo& li) const {
    // The grids below are the board's own size, whatever size the record held before.
    li.m_Width = m_Width;
    li.m_Height = m_Height;
    li.m_CellType.clear();
    li.m_TileType.clear();
    li.m_TileColor.clear();
    li.m_UpperTileType.clear();
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            const Cell* cell = GetCellByRowAndColumn(row, col);
            const Tile* tile = cell ? cell->GetTile() : nullptr;
            const UpperTile* lock = cell ? cell->GetUpperTile() : nullptr;
            // A missing cell is written as invalid and a missing piece or lock as NONE. Every slot
            // therefore adds one entry to each of the four grids, and their indices stay in step.
            li.m_CellType.push_back(cell ? cell->cellType() : CellType::CELL_INVALID);
            li.m_TileType.push_back(tile ? tile->Type() : TileType::NONE);
            li.m_TileColor.push_back(tile ? tile->Color() : 0);
            li.m_UpperTileType.push_back(lock ? lock->Type() : UpperTileType::NONE);
        }
    // The fixture records put the column before the row, while the Add methods take the row first.
    // Fixtures whose handle has gone dead are skipped.
    li.m_FishLish.clear();
    for (const auto& h : m_FishList)
        if (const Fish* f = h.Get())
            li.m_FishLish.push_back({f->Position().col(), f->Position().row(), f->Width(), f->Height()});
    li.m_WayList.clear();
    for (const auto& h : m_WayList)
        if (const Way* w = h.Get())
            li.m_WayList.push_back({w->Position().col(), w->Position().row(), w->ID(), w->IsOut(), w->Visible()});
    li.m_SpawnerList.clear();
    for (const auto& h : m_SpawnerList)
        if (const Spawner* sp = h.Get())
            li.m_SpawnerList.push_back({sp->Position().col(), sp->Position().row(), sp->ID()});
    li.m_ConvayorLIst.clear();
    for (const auto& h : m_ConvayorList)
        if (const Convayor* c = h.Get())
            li.m_ConvayorLIst.push_back({c->Position().col(), c->Position().row(), c->Prev(), c->Next()});
    li.m_SaveZoneList.clear();
    // The last number is written as 0; CreateBoardFromLevelInfo reads only the row and column of a
    // save zone.
    for (const auto& h : m_SaveZoneList)
        if (const SaveZone* z = h.Get()) li.m_SaveZoneList.push_back({z->Position().col(), z->Position().row(), 0});
    li.m_StartBoostList.clear();
    for (const auto& h : m_StartBoostList)
        if (const StartBoost* b = h.Get())
            li.m_StartBoostList.push_back({b->Position().col(), b->Position().row(), b->Type(), b->Direction()});
}

// Preloads each pool under the name that Spawn later asks for. A null level means a random board
// or the editor.
void Board::InitPooling(const LevelInfo* level) {
    struct Pool {
        const char* name;
        int count;
    };
    static constexpr Pool POOLS[] = {
        {"Tile", 80},     {"Cell", 80},        {"SingleExplosion", 80}, {"FxNutella", 10}, {"BonusStar", 20},
        {"FxBossHit", 4}, {"ThunderCloud", 4}, {"ButterFly", 5},        {"Cookie", 5},     {"CheeringText", 1},
        {"BoostFX", 5},   {"FxIceBreak", 5},   {"FxGroundIce", 5},      {"FxCookie", 5},   {"Spider", 5},
    };
    for (const Pool& pool : POOLS) {
        const std::string_view name = pool.name;
        // Cookies are preloaded only for a level whose target is cookies, so without a level there
        // are none.
        if (name == "Cookie" && (!level || level->m_LevelTarget.m_TargetType != LevelTargetType::COOKIE)) continue;
        // Pieces and cells have template fields of their own. The others are looked up by name,
        // and a name without a template gets no pool, which is why users of a pool such as the
        // blasts ask SimplePool::Has first.
        const engine::Template* tmpl = name == "Tile"   ? &m_Templates.tile
                                       : name == "Cell" ? &m_Templates.cell
                                                        : nullptr;
        if (!tmpl) {
            const auto found = m_Templates.pooled.find(name);
            if (found == m_Templates.pooled.end()) continue;
            tmpl = &found->second;
        }
        SimplePool::Preload(*tmpl, pool.count, name);
    }
}

// Empties the board before the next load. Pieces and cells go back to their pools, while the
// fixtures, which MakeFixture instantiates afresh, are destroyed. On a board that holds nothing
// yet, the loops have nothing to do.
void Board::ReleaseLevel() {
    // Nothing of the last level's input points into the cells going back to their pool.
    if (engine::GameObject* frame = m_FXSelect.Get()) GetWorld().Destroy(*frame);
    m_FXSelect = {};
    m_SelectedCell = m_MoveCellA = m_MoveCellB = nullptr;
    m_IsTouching = false;
    for (const auto& handle : m_CellMat) {
        Cell* cell = handle.Get();
        if (!cell) continue;
        // The piece is given back while the cell still points to it; once SetTile has cleared the
        // pointer, it could no longer be reached from here.
        if (Tile* tile = cell->GetTile()) SimplePool::Despawn(tile->Object());
        cell->RemoveUpperTile();
        cell->SetTile(nullptr);
        // Only an active cell is given back, so one that is already inactive is not despawned a
        // second time.
        if (cell->Object().ActiveSelf()) SimplePool::Despawn(cell->Object());
    }
    m_CellMat.clear();
    // Generic because every fixture list has another element type. The list is cleared even where
    // a handle was already dead.
    const auto destroyAll = [this](auto& list) {
        for (const auto& handle : list)
            if (auto* fixture = handle.Get()) GetWorld().Destroy(fixture->Object());
        list.clear();
    };
    destroyAll(m_SpawnerList);
    destroyAll(m_FishList);
    destroyAll(m_WayList);
    destroyAll(m_ConvayorList);
    destroyAll(m_SaveZoneList);
    destroyAll(m_StartBoostList);
}

// Both creators call this before they resize m_CellMat, since the assign would otherwise drop the
// handles of cells still in use. After ReleaseLevel the list is already empty and nothing happens.
void Board::ReturnCells() {
    for (const auto& handle : m_CellMat)
        if (Cell* cell = handle.Get(); cell && cell->Object().ActiveSelf()) SimplePool::Despawn(cell->Object());
    m_CellMat.clear();
}

// Needs the "Cell" pool filled, m_CellMat sized, and the board's size and centre set: the object's
// place comes from CellCentre and the handle is stored straight into its slot.
Cell& Board::TakeCell(int row, int col) {
    engine::GameObject* object = SimplePool::Spawn("Cell", CellCentre(row, col), 0);
    Cell& cell = *object->GetComponent<Cell>();
    m_CellMat[Slot(row, col)] = engine::MakeHandle(cell);
    // Links start out null, and CreateCellMapping sets only those that lead to a valid cell. A
    // link kept from the last level could point to an unrelated cell.
    cell.Down(nullptr);
    cell.DownLeft(nullptr);
    cell.DownRight(nullptr);
    cell.SetPosition({row, col});
    cell.SetTile(nullptr);
    cell.IsSelectedInFomation(false);
    cell.RemoveUpperTile(); // a cell taken again carries nothing of its last level
    object->SetName(fmt::format("Cell({},{})", row, col));
    return cell;
}

void Board::CreateRandomBoard(int width, int height) {
    ReturnCells();
    m_Width = width;
    m_Height = height;
    m_CellMat.assign(std::size_t(width) * std::size_t(height), {});
    // The last level's offset would otherwise shift the new board, because TakeCell places cells
    // relative to this centre.
    m_BoardCenter = {};
    for (int row = 0; row < height; ++row)
        for (int col = 0; col < width; ++col) {
            Cell& cell = TakeCell(row, col);
            cell.SetCell(CellType::CELL_NORMAL);
            engine::GameObject* piece = SimplePool::Spawn("Tile", cell.Object().Position(), 0);
            Tile& tile = *piece->GetComponent<Tile>();
            tile.SetOwner(cell, true, true);
            // Range leaves out its upper bound, so the colours run from 0 to COLOUR_COUNT - 1.
            tile.SetTile(TileType::COLOR, GetWorld().GameRandom().Range(0, COLOUR_COUNT));
        }
}

// Goes by dependency: size, centre, cells with their pieces and locks, fixtures, and last the
// links between cells. Fixtures with bad positions are dropped one by one and the rest of the
// level is still built.
void Board::CreateBoardFromLevelInfo(const LevelInfo& li) {
    ReturnCells();
    m_Width = li.m_Width;
    m_Height = li.m_Height;
    m_CellMat.assign(std::size_t(m_Width) * std::size_t(m_Height), {});
    // The playable cells' bounding box centres the board.
    int minRow = 9, minCol = 9, maxRow = 0, maxCol = 0;
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col)
            if (li.m_CellType[std::size_t(li.Index(row, col))] != CellType::CELL_INVALID) {
                minRow = std::min(minRow, row);
                maxRow = std::max(maxRow, row);
                minCol = std::min(minCol, col);
                maxCol = std::max(maxCol, col);
            }
    // For a 9 by 9 grid of cell size 1. When columns 2 to 8 are playable their middle is column 5,
    // which would stand at x = 1, and 4 - 5 = -1 brings it back to 0. With playable rows 0 to 6, y
    // is 3 - 4.35 = -1.35. The editor keeps the full grid in place.
    m_BoardCenter = m_EditorMode
                        ? glm::vec3(0)
                        : glm::vec3(4 - float(minCol + maxCol) * 0.5f, float(minRow + maxRow) * 0.5f - 4.35f, 0);
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            const auto i = std::size_t(li.Index(row, col));
            Cell& cell = TakeCell(row, col);
            const CellType floor = li.m_CellType[i];
            cell.SetCell(floor);
            // An invalid position still has its Cell object, so its slot is filled, but it gets
            // neither piece nor lock.
            if (floor == CellType::CELL_INVALID) continue;
            if (li.m_TileType[i] != TileType::NONE) {
                engine::GameObject* piece = SimplePool::Spawn("Tile", cell.Object().Position(), 0);
                Tile& tile = *piece->GetComponent<Tile>();
                tile.SetOwner(cell, true, true);
                tile.SetTile(li.m_TileType[i], li.m_TileColor[i]);
            }
            if (li.m_UpperTileType[i] != UpperTileType::NONE) cell.SetUpperTile(li.m_UpperTileType[i]);
        }
    // In the editor random pieces stay random, so that GetLevelInfo writes them back as such.
    if (!m_EditorMode) GetWorld().StartRoutine(Object(), ChangeRandom());
    // Fixtures outside the grid have no cell to stand on: each is left out with a line in the log.
    const auto inside = [this](std::string_view what, int row, int col) {
        if (row >= 0 && row < m_Height && col >= 0 && col < m_Width) return true;
        spdlog::warn("the {} at row {}, column {} is off the board: left out", what, row, col);
        return false;
    };
    for (const FishInfo& f : li.m_FishLish) {
        // A fish is freed by the ice of every cell of its block, so the whole block must lie on the grid.
        const bool fits = f.width >= 1 && f.height >= 1 && f.row >= 0 && f.row < m_Height && f.col >= 0 &&
                          f.col < m_Width && f.height <= m_Height - f.row && f.width <= m_Width - f.col;
        // The size is compared with the room left, not added to the position, so a huge number in
        // the level cannot overflow. On 9 rows, a fish of height 3 at row 7 has 9 - 7 = 2 rows
        // left and is refused.
        if (!fits) {
            spdlog::warn("the fish at row {}, column {}, {} by {} cells, does not lie on the board: left out", f.row,
                         f.col, f.width, f.height);
            continue;
        }
        AddFish(f.row, f.col, f.width, f.height);
    }
    for (const WayInfo& w : li.m_WayList)
        if (inside("portal end", w.row, w.col)) AddWay(w.row, w.col, w.id, w.isout, w.visible);
    for (const SpawnerInfo& sp : li.m_SpawnerList)
        if (inside("spawner", sp.row, sp.col)) AddSpawner(sp.row, sp.col, sp.id);
    for (const SaveZoneInfo& z : li.m_SaveZoneList)
        if (inside("save zone", z.row, z.col)) AddSaveZone(z.row, z.col);
    for (const ConvayorInfo& c : li.m_ConvayorLIst) {
        if (!inside("belt cell", c.row, c.col)) continue;
        // A belt cell must lie on the grid itself and so must the cells it leads to, hence this
        // second check with its own message.
        if (!IsConvayorOnGrid(c.row, c.col, c.prev, c.next)) {
            spdlog::warn("the belt cell at row {}, column {} leads off the board: left out", c.row, c.col);
            continue;
        }
        AddConvayor(c.row, c.col, c.prev, c.next);
    }
    for (const StartBoostInfo& b : li.m_StartBoostList)
        if (inside("start-boost marker", b.row, b.col)) AddStartBoost(b.row, b.col, b.type, b.direction);
    // Comes last because the portal links are made from m_WayList, so a portal end left out above
    // links nothing.
    CreateCellMapping();
}

// Gives each random piece a plain colour, trying the allowed colours in random order until one
// makes no formation with the pieces round it. If every colour makes one, the last colour tried
// stays. The walk itself never waits, so the whole board is settled in one go.
engine::Routine Board::ChangeRandom() {
    engine::Random& random = GetWorld().GameRandom();
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            Tile* tile = cell ? cell->GetTile() : nullptr;
            if (!tile || !tile->IsRandom()) continue;
            std::vector<int> ids;
            if (m_DropRule && m_DropRule->m_BoardRule) {
                std::vector<int> listed;
                for (const int id : m_DropRule->m_BoardRule->m_ID)
                    if (id <= COLOUR_COUNT - 1) listed.push_back(id);
                // Each entry is drawn once and removed, so the loop ends after as many draws as
                // there are entries. An id listed twice is also tried twice.
                while (!listed.empty()) { // in random order
                    const auto pick = std::size_t(random.Range(0, int(listed.size())));
                    ids.push_back(listed[pick]);
                    listed.erase(listed.begin() + std::ptrdiff_t(pick));
                }
            } else {
                ids = {0, 1, 2, 3, 4, 5};
            }
            while (!ids.empty()) {
                // Every try begins with all cells unmarked, so marks from the search for the
                // previous colour do not count in this one.
                for (const auto& handle : m_CellMat)
                    if (Cell* c = handle.Get()) c->IsSelectedInFomation(false);
                const auto pick = std::size_t(random.Range(0, int(ids.size())));
                const int colour = ids[pick];
                ids.erase(ids.begin() + std::ptrdiff_t(pick));
                // The colour is put on the piece before the search, because the formation is read
                // from the board itself.
                tile->SetTile(TileType::COLOR, colour);
                Fomation fm;
                GetNoneSquareFormationFromCell(*this, row, col, fm, nullptr, nullptr);
                // No valid formation means no ready-made match, so this colour is kept.
                if (!fm.m_Valid) break;
            }
        }
    co_await engine::EndOfFrame{};
}

// Sets where a piece can go from each cell: straight down or diagonally. Links to invalid cells
// stay null. The bottom row is left out, as it has nothing below it in the grid.
void Board::CreateCellMapping() {
    for (int row = 0; row + 1 < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            if (!cell || cell->IsInvalid()) continue;
            if (IsBoardPositionValid(row + 1, col)) cell->Down(GetCellByRowAndColumn(row + 1, col));
            if (col > 0 && IsBoardPositionValid(row + 1, col - 1))
                cell->DownLeft(GetCellByRowAndColumn(row + 1, col - 1));
            if (col + 1 < m_Width && IsBoardPositionValid(row + 1, col + 1))
                cell->DownRight(GetCellByRowAndColumn(row + 1, col + 1));
        }
    // A portal exit falls into the entrance of its id; of several entrances the last listed wins.
    for (const auto& exit : m_WayList) {
        const Way* x = exit.Get();
        if (!x || !x->IsOut()) continue;
        for (const auto& entrance : m_WayList) {
            const Way* y = entrance.Get();
            if (!y || y == x || y->IsOut() || y->ID() != x->ID()) continue;
            Cell* from = GetCellByRowAndColumn(x->Position().row(), x->Position().col());
            Cell* to = GetCellByRowAndColumn(y->Position().row(), y->Position().col());
            // Replaces the straight link that the first loop may have set, so portals must come
            // after the grid. The diagonal links stay.
            if (from) from->Down(to);
        }
    }
}

// Fifteen levels share a picture: level 15 gives 14 / 15 + 1 = 1, "miniMap01", and level 16 gives
// "miniMap02". Level 0, which a challenge passes, gives "miniMap01" too, since -1 / 15 rounds
// towards zero.
std::string Board::MiniMapName(int level) {
    constexpr int LEVELS_PER_WORLD = 15;
    return fmt::format("miniMap{:02}", (level - 1) / LEVELS_PER_WORLD + 1);
}

// Does nothing when there is no piece template. The new piece is instantiated from the template
// and not taken from the pool.
void Board::AddColor0TileToCell(Cell& cell) {
    if (!m_Templates.tile.build) return;
    if (Tile* old = cell.GetTile()) { // the new piece replaces the cell's piece, which would be left behind
        SimplePool::Despawn(old->Object());
        cell.SetTile(nullptr);
    }
    engine::GameObject& piece =
        GetWorld().Instantiate(m_Templates.tile, nullptr, cell.Object().Position() + glm::vec3(0, 0, -0.5f));
    Tile* tile = piece.GetComponent<Tile>();
    if (!tile) return;
    tile->SetOwner(cell, false, false);
    tile->SetTile(TileType::COLOR, 0);
}

// Rebuilds every border from nothing, so it can be called again whenever cells become valid or
// invalid.
void Board::RefreshBoardBorder() {
    const auto valid = [this](int r, int c) { return IsBoardPositionValid(r, c); };
    // An end: 1 turning round the corner of a valid cell beyond, 2 running straight on, 0 closing an outer corner.
    const auto end = [&](int cornerRow, int cornerCol, int nextRow, int nextCol) {
        return valid(cornerRow, cornerCol) ? 1 : valid(nextRow, nextCol) ? 2 : 0;
    };
    for (int row = 0; row < m_Height; ++row)
        for (int col = 0; col < m_Width; ++col) {
            Cell* cell = GetCellByRowAndColumn(row, col);
            if (!cell) continue;
            engine::GameObject* border = cell->Object().FindChild(BORDER);
            // The holder is made once per cell object and found again by name. Its old pieces are
            // destroyed first, or repeated calls would pile them up.
            if (!border) border = &GetWorld().CreateObject(BORDER, &cell->Object());
            for (const auto& child : border->Children())
                GetWorld().Destroy(*child);
            // Checked after the old pieces are gone, so a cell that has become invalid loses its
            // border.
            if (cell->IsInvalid() || !m_Templates.border.build) continue;
            struct Side {
                int neighbourRow, neighbourCol;
                int left, right;
                float rotation;
            };
            // Left and right are taken facing outwards, and the rotation turns the top side's
            // piece counter-clockwise. For cell (0,0) of a full rectangle the top side has left
            // end 0, as neither (-1,-1) nor (0,-1) is valid, and right end 2, as the edge runs on
            // above (0,1).
            const Side sides[4] = {
                {row - 1, col, end(row - 1, col - 1, row, col - 1), end(row - 1, col + 1, row, col + 1), 0},
                {row, col - 1, end(row + 1, col - 1, row + 1, col), end(row - 1, col - 1, row - 1, col), 90},
                {row, col + 1, end(row - 1, col + 1, row - 1, col), end(row + 1, col + 1, row + 1, col), 270},
                {row + 1, col, end(row + 1, col + 1, row, col + 1), end(row + 1, col - 1, row, col - 1), 180},
            };
            for (const Side& side : sides) {
                // A side shared with a valid cell is inside the board and needs no edge.
                if (valid(side.neighbourRow, side.neighbourCol)) continue;
                engine::GameObject& piece =
                    GetWorld().Instantiate(m_Templates.border, border, cell->Object().Position());
                if (auto* b = piece.GetComponent<CellBorder>()) b->SetSprite(side.left, side.right);
                piece.SetLocalRotation(side.rotation);
            }
        }
}

// The template must carry a T, which is used unchecked. The grid position set here is what FindAt
// and RemoveAt compare; the caller adds the fixture to its list.
template <class T> T& Board::MakeFixture(const engine::Template& tmpl, int row, int col, glm::vec3 offset) {
    engine::GameObject& object = GetWorld().Instantiate(tmpl, nullptr, {});
    T& fixture = *object.GetComponent<T>();
    fixture.Position({row, col});
    object.SetPosition(CellCentre(row, col) + glm::vec3(0, 0, FIXTURE_DEPTH) + offset);
    return fixture;
}

// Gives the first live fixture at the position, or null. Dead handles are skipped.
template <class T> T* Board::FindAt(const std::vector<engine::Handle<T>>& list, BoardPosition p) {
    for (const auto& handle : list)
        if (T* fixture = handle.Get(); fixture && fixture->Position() == p) return fixture;
    return nullptr;
}

// Removes at most one fixture, the first found there. It returns straight after the erase, which
// invalidates the iterator.
template <class T> void Board::RemoveAt(std::vector<engine::Handle<T>>& list, BoardPosition p) {
    for (auto it = list.begin(); it != list.end(); ++it)
        if (T* fixture = it->Get(); fixture && fixture->Position() == p) {
            GetWorld().Destroy(fixture->Object());
            list.erase(it);
            return;
        }
}

// The middle of the fish's whole block, counted from its top left cell. With cells of size 1, a
// fish 3 wide and 2 high is centred 1 to the right of that cell's centre and 0.5 below it.
glm::vec3 Board::FishCentre(int row, int col, int width, int height) const {
    const float s = m_CellSize;
    return GetTopLeftTilePosition() + glm::vec3(float(col) * s + float(width - 1) * s / 2,
                                                -float(row) * s - float(height - 1) * s / 2, FIXTURE_DEPTH);
}

void Board::AddFish(int row, int col, int width, int height) {
    Fish& fish = MakeFixture<Fish>(m_Templates.fish, row, col, {});
    fish.SetSize(width, height);
    // MakeFixture centred the fish on a single cell, so its place is set again for the full size.
    fish.Object().SetPosition(FishCentre(row, col, width, height));
    m_FishList.push_back(engine::MakeHandle(fish));
}

// A fish is found only by its top left cell, not by the other cells it covers.
Fish* Board::GetFishByCell(const Cell& cell) const {
    return FindAt(m_FishList, cell.Position());
}
void Board::RemoveFishByCell(const Cell& cell) {
    RemoveAt(m_FishList, cell.Position());
}
// The top left cell stays put, so a new size also moves the centre. A cell without a fish is
// ignored.
void Board::ChangeFishSizeByCell(const Cell& cell, int width, int height) {
    Fish* fish = GetFishByCell(cell);
    if (!fish) return;
    fish->SetSize(width, height);
    fish->Object().SetPosition(FishCentre(fish->Position().row(), fish->Position().col(), width, height));
}

void Board::AddWay(int row, int col, int id, bool isout, bool visible) {
    const float shift = m_CellSize / 3;
    // An exit is drawn a third of a cell below the centre and an entrance a third above. The shift
    // is for show: the grid position stays the cell's own.
    Way& way = MakeFixture<Way>(m_Templates.way, row, col, {0, isout ? -shift : shift, 0});
    way.SetID(id, isout, visible);
    if (!m_EditorMode) {
        // In play the number is the editor's; a hidden end still links its cells.
        if (engine::GameObject* score = way.Object().FindChild("Score")) score->SetActive(false);
        way.Object().SetActive(visible);
    }
    m_WayList.push_back(engine::MakeHandle(way));
}

Spawner* Board::AddSpawner(int row, int col, int id) {
    // Drawn one cell above the cell it serves, while its grid position is that cell, so
    // GetSpawnerByCell finds it there.
    Spawner& spawner = MakeFixture<Spawner>(m_Templates.spawner, row, col, {0, m_CellSize, 0});
    spawner.SetID(id);
    // Shown only in the editor. In play it stays in m_SpawnerList, where IsBlockAbove looks it up.
    spawner.Object().SetActive(m_EditorMode);
    m_SpawnerList.push_back(engine::MakeHandle(spawner));
    return &spawner;
}

void Board::AddSaveZone(int row, int col) {
    SaveZone& zone = MakeFixture<SaveZone>(m_Templates.saveZone, row, col, {});
    m_SaveZoneList.push_back(engine::MakeHandle(zone));
}

// prev and next are stored unchecked; the level loader tests them with IsConvayorOnGrid
// beforehand.
void Board::AddConvayor(int row, int col, int prev, int next) {
    Convayor& belt = MakeFixture<Convayor>(m_Templates.convayor, row, col, {});
    belt.SetConvayor(prev, next);
    m_ConvayorList.push_back(engine::MakeHandle(belt));
}

// The object belongs to the world, so the returned pointer is good only until the marker is
// removed or the level released.
StartBoost* Board::AddStartBoost(int row, int col, int type, int direction) {
    StartBoost& marker = MakeFixture<StartBoost>(m_Templates.startBoost, row, col, {});
    marker.SetType(type, direction);
    marker.Object().SetActive(m_EditorMode);
    m_StartBoostList.push_back(engine::MakeHandle(marker));
    return &marker;
}

Way* Board::GetWayByCell(const Cell& cell) const {
    return FindAt(m_WayList, cell.Position());
}
Spawner* Board::GetSpawnerByCell(const Cell& cell) const {
    return FindAt(m_SpawnerList, cell.Position());
}
SaveZone* Board::GetSaveZoneByCell(const Cell& cell) const {
    return FindAt(m_SaveZoneList, cell.Position());
}
Convayor* Board::GetConvayorByCell(const Cell& cell) const {
    return FindAt(m_ConvayorList, cell.Position());
}
StartBoost* Board::GetStartBoostByCell(const Cell& cell) const {
    return FindAt(m_StartBoostList, cell.Position());
}
// Takes away the portal end itself; a link that CreateCellMapping has already made from it stays
// in the cell.
void Board::RemoveWayByCell(const Cell& cell) {
    RemoveAt(m_WayList, cell.Position());
}
void Board::RemoveSpawnerByCell(const Cell& cell) {
    RemoveAt(m_SpawnerList, cell.Position());
}
void Board::RemoveSaveZoneByCell(const Cell& cell) {
    RemoveAt(m_SaveZoneList, cell.Position());
}
void Board::RemoveConvayorByCell(const Cell& cell) {
    RemoveAt(m_ConvayorList, cell.Position());
}
void Board::RemoveStartBoostByCell(const Cell& cell) {
    RemoveAt(m_StartBoostList, cell.Position());
}

} // namespace wc
