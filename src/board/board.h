#pragma once
// The heart of the play scene: the grid of cells, the level's fixtures, where every cell stands in the world, and
// the links along which pieces fall. One board exists per scene.
#include "board/board_position.h"
#include "board/cell.h"
#include "board/drop_rule.h"
#include "board/fixtures.h"
#include "board/level_info.h"
#include "core/routine_waiter.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

#include <array>
#include <deque>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wc {

class Board : public engine::Component {
public:
    static constexpr float m_CellSize = 1.168f; // the distance between neighbouring cell centres
    static constexpr float FIXTURE_DEPTH = -0.1f;

    // What the scene sets on the board: the templates of the pooled cells and pieces, of the border pieces and of
    // the fixtures.
    struct Templates {
        engine::Template cell, tile, border, fish, way, spawner, saveZone, convayor, startBoost;
        // The pooled effects and helpers of a level, by pool name ("SingleExplosion", "Cookie", ...); a pool
        // whose template is missing is not made.
        std::map<std::string, engine::Template, std::less<>> pooled;
    };
    explicit Board(Templates templates) : m_Templates(std::move(templates)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    glm::vec3 BoardCenter() const { return m_BoardCenter; }
    bool m_EditorMode = false;

    // --- geometry ---
    // The centre of the top-left cell: every cell's place is measured from it.
    glm::vec3 GetTopLeftTilePosition() const;
    glm::vec3 CellCentre(int row, int col) const;
    Cell* GetCellByRowAndColumn(int row, int col) const;

    // --- grid queries ---
    // Inside the grid and not a hole.
    bool IsBoardPositionValid(int row, int col) const;
    bool IsBoardPositionValid(BoardPosition p) const { return IsBoardPositionValid(p.row(), p.col()); }
    bool IsBoardPositionValidAndContainTile(int row, int col) const;
    bool IsBoardPositionValidAndContainTile(BoardPosition p) const {
        return IsBoardPositionValidAndContainTile(p.row(), p.col());
    }
    // Whether the column above the cell is shut, so that no straight fall can bring a piece into it.
    bool IsBlockAbove(int row, int col) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- loading ---
    // Loads main level n, or event level n: its drop rules, its document (a random board when it has none or it
    // is broken, with one log line), its pools and its board.
    void LoadLevel(int level, bool isEvent);
    // The same from the texts of a level and its rules (the daily challenge's); none gives the random board.
    void LoadChallenge(const std::optional<std::string>& stringLevel, const std::optional<std::string>& stringRule,
                       int level, bool isEvent);
    int CurrentLevel() const { return m_CurrentLevel; }
    int GetCurrentMove() const { return m_Move; }
    bool IsPlaytest() const { return m_IsPlaytest; }
    // Pieces now flying to a goal: each flier adds one when it takes off and takes one away when it lands.
    int FishFlying() const { return m_FishFlying; }
    void FishFlying(int n) { m_FishFlying = n; }
    // A shuffle runs, or a swap or bounce holds the pieces: either way no piece is pulled onto its cell.
    bool isShuffling() const { return m_IsShuffling; }
    bool isBlockTileAnchorForce() const { return m_IsBlockTileAnchorForce; }
    // The level as the board holds it, for the level's document (the grids and the fixtures).
    void GetLevelInfo(LevelInfo& li) const;
    // Fills the level's pools (the cookie pool only for a cookie level); existing pools keep their objects.
    void InitPooling(const LevelInfo* level);
    // Takes the current level down: pieces and cells back to their pools, locks and fixtures destroyed.
    void ReleaseLevel();

    // --- building ---
    // Builds the whole board of a level: cells, floors, locks, starting pieces, fixtures and fall links.
    void CreateBoardFromLevelInfo(const LevelInfo& li);
    // Gives each random starting piece a colour of the level's start colours that makes no line, where one can.
    engine::Routine ChangeRandom();
    // The level's drop rules (the board-wide start colours among them).
    DropRule m_DropRule;
    // The fallback board: every cell normal, each with a plain piece of a random colour; no fixtures, no links.
    void CreateRandomBoard(int width, int height);
    // The fall links of every cell, and the portal links from each exit to its entrance.
    void CreateCellMapping();
    // Rebuilds every border piece round the playable area.
    void RefreshBoardBorder();

    // --- queries of the refill, the drop rules and the goals ---
    // Order ids 0 to 5: plain pieces of that colour; 6: chocolate pieces; 7: three-tier cream cakes; others 0.
    int GetCountOfTile(int orderId) const;
    // Pieces of that kind; for COLOR only those of that colour.
    int GetCountOfTile(TileType type, int color) const;
    int GetFairyCount() const { return GetCountOfTile(TileType::FAIRY, 0); }
    // The board keeps no turn number.
    int GetTurn() const { return 0; }
    // The next piece for a spawner by the level's drop rules.
    void GetDropTileByRule(TileType& kind, int& colour, int spawnerId, bool fairyExclusion);
    // The draw of a board built with no drop rules: what the open orders miss most, now and then a random colour,
    // never the same value three times in a row.
    void GetRandomTile(TileType& kind, int& colour);
    // The four commonest plain colours on the board, commonest first.
    std::array<int, 4> GetTheMostColorInBoard() const;
    const std::deque<int>& LastSpawn() const { return m_LastSpawn; }

    // Returns a pooled object to its pool after `delay` seconds.
    void Despawn(engine::GameObject& object, float delay);

    // --- level flow ---
    int GetCurrentGameMode() const;
    // The mode's win effect lets the results panel open.
    void SetCanShowEndGame(bool) { m_CanShowEndGame = true; }
    bool CanShowEndGame() const { return m_CanShowEndGame; }
    // Before the results panel: every piece draws its attachment under the panel.
    void PutIngameObjectDown();
    // The picture of the level's world: "miniMap" and the world's number in two digits (15 levels a world).
    static std::string MiniMapName(int level);
    // The world picture the board shows beside the level, or empty when it shows none (event levels, chicken runs).
    const std::string& MiniMap() const { return m_MiniMap; }
    // A chicken run shows no world picture.
    void SetChickenMode() { m_MiniMap.clear(); }
    // The intro has ended: from now on the board accepts moves.
    void StartPlay() { m_LevelStarted = true; }
    bool LevelStarted() const { return m_LevelStarted; }
    // One second after the board starts, the head-up display's level intro.
    engine::Routine coPreStart();

    // The editor's new piece: made from the piece template (not the pool) on the cell, a plain piece of colour 0.
    void AddColor0TileToCell(Cell& cell);

    // --- state the move, its passes and the refill share ---
    // The board-wide join counter "main": every formation explosion and special blast counts itself in and out.
    RoutineWaiter& ExplosionWaiter() { return m_ExplosionRW; }
    // The last pass, combo or swap matched something.
    bool m_Match = false;
    // The praise counter of the move: one a piece that explodes, five a pass that matched.
    int m_MoveScore = 0;
    void AddMoveScore(int amount) { m_MoveScore += amount; }
    // A jam piece exploded, or a spider was hit, during the move: no jam spreads after it.
    bool IsJamExploded() const { return m_IsJamExploded; }
    void IsJamExploded(bool v) { m_IsJamExploded = v; }
    bool SpiderHit() const { return m_bSpiderHit; }
    void SpiderHit(bool v) { m_bSpiderHit = v; }

    // --- boosters: arming from the booster bar (booster_arming.cpp) ---
    bool IsBoardLockedDuringMove() const { return m_BoardLockedDuringMove; }
    bool IsBoardLockedDuringBoost() const { return m_BoardLockedDuringBoost; }
    bool IsBoostSelected() const { return m_IsBoostSelected; }
    BoosterType CurrentBoost() const { return m_CurrentBoost; }
    // Arms a booster: the next tap on the board uses it.
    void OnBoosterSelecte(int type);
    // Disarms: no booster armed, every booster button unselected.
    void ClearBoostSelect();
    void BeginUseBoost();
    void EndUseBoost() { m_BoardLockedDuringBoost = false; }

    // --- the match pass and the explosion round (match_pass.cpp) ---
    // (declarations of the match pass go here)
    // --- end of the match pass ---

    // --- refill, conveyors and shuffle (refill.cpp, convayor_move.cpp, shuffle.cpp) ---
    // (declarations of the refill go here)
    // --- end of the refill ---

    // --- fixtures ---
    void AddFish(int row, int col, int width, int height);
    Fish* GetFishByCell(const Cell& cell) const;
    void RemoveFishByCell(const Cell& cell);
    void ChangeFishSizeByCell(const Cell& cell, int width, int height);
    const std::vector<engine::Handle<Fish>>& FishList() const { return m_FishList; }
    void AddWay(int row, int col, int id, bool isout, bool visible);
    Spawner* AddSpawner(int row, int col, int id);
    void AddSaveZone(int row, int col);
    void AddConvayor(int row, int col, int prev, int next);
    StartBoost* AddStartBoost(int row, int col, int type, int direction);
    Way* GetWayByCell(const Cell& cell) const;
    Spawner* GetSpawnerByCell(const Cell& cell) const;
    SaveZone* GetSaveZoneByCell(const Cell& cell) const;
    Convayor* GetConvayorByCell(const Cell& cell) const;
    StartBoost* GetStartBoostByCell(const Cell& cell) const;
    void RemoveWayByCell(const Cell& cell);
    void RemoveSpawnerByCell(const Cell& cell);
    void RemoveSaveZoneByCell(const Cell& cell);
    void RemoveConvayorByCell(const Cell& cell);
    void RemoveStartBoostByCell(const Cell& cell);
    const std::vector<engine::Handle<Way>>& WayList() const { return m_WayList; }
    const std::vector<engine::Handle<Spawner>>& SpawnerList() const { return m_SpawnerList; }
    const std::vector<engine::Handle<SaveZone>>& SaveZoneList() const { return m_SaveZoneList; }
    const std::vector<engine::Handle<Convayor>>& ConvayorList() const { return m_ConvayorList; }
    const std::vector<engine::Handle<StartBoost>>& StartBoostList() const { return m_StartBoostList; }

private:
    std::size_t Slot(int row, int col) const;
    // What every load ends with: the world picture, and the event run's progress put aside.
    void FinishLoad(int level, bool isEvent);
    // Builds the board of a parsed document, or the random board.
    void Build(std::optional<LevelInfo> level, std::string_view name);
    // Clips the pieces to the playable cells.
    void RefreshMask();
    // Takes the grid's cells back to their pool, once each.
    void ReturnCells();
    // A cell from the pool at (row, col), named and placed, its links cleared.
    Cell& TakeCell(int row, int col);
    template <class T> T& MakeFixture(const engine::Template& tmpl, int row, int col, glm::vec3 offset);
    template <class T> static T* FindAt(const std::vector<engine::Handle<T>>& list, BoardPosition p);
    template <class T> void RemoveAt(std::vector<engine::Handle<T>>& list, BoardPosition p);

    Templates m_Templates;
    int m_Width = 0;
    int m_Height = 0;
    std::vector<engine::Handle<Cell>> m_CellMat; // [row * m_Width + col]
    glm::vec3 m_BoardCenter{0};
    glm::vec3 FishCentre(int row, int col, int width, int height) const;

    int m_CurrentLevel = 0;
    int m_Move = 0;
    bool m_IsPlaytest = false;
    int m_FishFlying = 0;
    RoutineWaiter m_ExplosionRW{"main"};
    bool m_IsJamExploded = false;
    bool m_BoardLockedDuringMove = false;
    bool m_BoardLockedDuringBoost = false;
    bool m_IsBoostSelected = false;
    BoosterType m_CurrentBoost = BoosterType::BOOSTER_NONE;
    bool m_bSpiderHit = false;
    bool m_CanShowEndGame = false;
    bool m_LevelStarted = false;
    std::string m_MiniMap;
    std::deque<int> m_LastSpawn; // the last three values of the no-rules draw
    bool m_IsShuffling = false;
    bool m_IsBlockTileAnchorForce = false;
    std::vector<engine::Handle<Fish>> m_FishList;
    std::vector<engine::Handle<Way>> m_WayList;
    std::vector<engine::Handle<Spawner>> m_SpawnerList;
    std::vector<engine::Handle<StartBoost>> m_StartBoostList;
    std::vector<engine::Handle<Convayor>> m_ConvayorList;
    std::vector<engine::Handle<SaveZone>> m_SaveZoneList;
};

} // namespace wc
