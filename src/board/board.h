#pragma once
// The heart of the play scene: the grid of cells, the level's fixtures, where every cell stands in the world, and
// the links along which pieces fall. One board exists per scene.
#include "board/board_position.h"
#include "board/cell.h"
#include "board/drop_rule.h"
#include "board/fixtures.h"
#include "board/force.h"
#include "board/level_info.h"
#include "core/routine_waiter.h"
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/scene.h"

#include <array>
#include <deque>
#include <functional>
#include <glm/vec3.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace wc {

class TestingDashboard;

class Board : public engine::Component {
public:
    static constexpr float m_CellSize = 1.168f; // the distance between neighbouring cell centres
    static constexpr float FIXTURE_DEPTH = -0.1f;

    // What the scene sets on the board: the templates of the pooled cells and pieces, of the border pieces and of
    // the fixtures.
    struct Templates {
        engine::Template cell, tile, border, fish, way, spawner, saveZone, convayor, startBoost;
        // The frame shown on the selected cell.
        engine::Template selectFrame;
        // The pooled effects and helpers of a level, by pool name ("SingleExplosion", "Cookie", ...); a pool
        // whose template is missing is not made.
        std::map<std::string, engine::Template, std::less<>> pooled;
    };
    explicit Board(Templates templates) : engine::Component(engine::Tick::Update), m_Templates(std::move(templates)) {}

    int Width() const { return m_Width; }
    int Height() const { return m_Height; }
    glm::vec3 BoardCenter() const { return m_BoardCenter; }
    bool m_EditorMode = false;

    // --- geometry ---
    // The centre of the top-left cell: every cell's place is measured from it.
    glm::vec3 GetTopLeftTilePosition() const;
    glm::vec3 CellCentre(int row, int col) const;
    // The cell at (row, col), or none outside the grid. Inline: the rules ask for cells in every scan.
    Cell* GetCellByRowAndColumn(int row, int col) const {
        if (row < 0 || row >= m_Height || col < 0 || col >= m_Width) return nullptr;
        return m_CellMat[Slot(row, col)].Get();
    }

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
    // The daily challenge's level and rule texts as the cloud gave them, which level 0 plays; the scene wires it
    // in, and without it (or without texts) the challenge is the random board.
    struct ChallengeTexts {
        std::optional<std::string> level;
        std::optional<std::string> rule;
    };
    std::function<ChallengeTexts()> m_ChallengeTexts;
    int CurrentLevel() const { return m_CurrentLevel; }
    int GetCurrentMove() const { return m_Move; }
    bool IsPlaytest() const { return m_IsPlaytest; }
    void IsPlaytest(bool playtest) { m_IsPlaytest = playtest; }
    // Pieces now flying to a goal: each flier adds one when it takes off and takes one away when it lands.
    int FishFlying() const { return m_FishFlying; }
    void FishFlying(int n) { m_FishFlying = n; }
    // A shuffle runs, or a swap or bounce holds the pieces: either way no piece is pulled onto its cell.
    bool isShuffling() const { return m_IsShuffling; }
    bool isBlockTileAnchorForce() const { return m_IsBlockTileAnchorForce; }
    // The level as the board holds it, for the level's document (its size, the grids and the fixtures).
    void GetLevelInfo(LevelInfo& li) const;
    // Fills the level's pools (the cookie pool only for a cookie level); existing pools keep their objects.
    void InitPooling(const LevelInfo* level);
    // Takes the current level down: pieces and cells back to their pools, locks and fixtures destroyed.
    void ReleaseLevel();

    // --- the play test (devtools/play_test.h) ---
    // The routine a board starts on itself when it starts with the play-test request set.
    using PlayTest = std::function<engine::Routine(Board&)>;
    // Makes `playTest` what every board of the run starts under the play-test request, until the world ends. Without
    // one a board in play-test mode plays no play test: so runs that want only the presentation cut short, and play
    // their own moves, install none.
    static void UsePlayTest(engine::World& world, PlayTest playTest);
    // The scene's play-test dashboard, or none.
    engine::Handle<TestingDashboard> m_TestingDashboard;

    // --- building ---
    // Builds the whole board of a level: cells, floors, locks, starting pieces, fixtures and fall links.
    void CreateBoardFromLevelInfo(const LevelInfo& li);
    // Gives each random starting piece a colour of the level's start colours that makes no line, where one can.
    engine::Routine ChangeRandom();
    // The level's drop rules (the board-wide start colours among them); none on a board that no level or challenge
    // load built, which then draws its spawns by the fallback draw.
    std::optional<DropRule> m_DropRule;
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

    // --- input, the move and the level flow (board_input.cpp, move_pipeline.cpp, level_flow.cpp) ---
    void Update(float deltaTime) override;
    // The cell under a world point, or none.
    Cell* GetCellByPosition(glm::vec3 point) const;
    // Shows the selection frame on the cell, or hides it.
    void SetFXSelect(bool show, Cell* cell, bool isBoost);
    // Tries the swap of the cell with its neighbour that way; always answers false.
    bool MoveCellUp(Cell& cell);
    bool MoveCellDown(Cell& cell);
    bool MoveCellLeft(Cell& cell);
    bool MoveCellRight(Cell& cell);
    // Whether a swap of the two cells makes a line or is a combo pair.
    bool IsGoodMove(Cell& a, Cell& b);
    // The cells of the line formations a trial swap of the two cells makes through each of them (0 for none); the
    // pieces are swapped back, and the formation marks the searches set stay.
    int TrialLineCells(Cell& a, Cell& b);
    // The wobble of a refused swap, each piece towards the other.
    engine::Routine BounceBackUp(Cell& a, Cell& b);
    engine::Routine BounceBackDown(Cell& a, Cell& b);
    engine::Routine BounceBackLeft(Cell& a, Cell& b);
    engine::Routine BounceBackRight(Cell& a, Cell& b);
    // The developer autoplay's choice of a move.
    void AutoMove();
    bool m_AutoPlay = false;
    bool CanMove() const { return m_CanMove; }
    // Whether the board takes the player's next move now: the level under way with moves left, and no move, booster
    // or reshuffle holding it.
    bool InputOpen() const;
    Cell* SelectedCell() const { return m_SelectedCell; }

    // One accepted swap, from the slide to the moment the board takes the next move.
    engine::Routine SwapCell(Cell& a, Cell& b);
    void BeginMove() { m_BoardLockedDuringMove = true; }
    void EndMove();
    // Refills and matches until a pass matches nothing; always refills once.
    engine::Routine MatchEndFill();
    // Pieces on random-colour cells change colour.
    engine::Routine RandomCellExecute();
    // One of the board's spiders, drawn at random, or none.
    Tile* GetRandomSpider();
    Cell* MoveCellA() const { return m_MoveCellA; }
    Cell* MoveCellB() const { return m_MoveCellB; }
    // The board's last move cells become a and b (a gift box's hop counts as one).
    void SetMoveCells(Cell* a, Cell* b) { m_MoveCellA = a, m_MoveCellB = b; }

    // The hint timer, once an idle frame.
    void UpdateSuggestMove(float deltaTime);
    void SuggestMove();
    void PlaySuggestMoveAnimation(Cell& a, Cell& b);
    void PlayTutorialSuggestion(int level);
    void StopTutorialSuggestion(int level);
    engine::Routine coTutorialSuggestion(int level);
    // The end-of-level check, once an idle frame after the hint timer.
    void CheckEndGame();
    // The answer of the continue offer.
    void OnRebuyConfirmed(bool yes);
    // Ends the level, won or lost: the board takes no more input. Always answers false.
    bool OnLevelEnded(bool win, bool track);
    engine::Routine DisplayEndGamePanelAfterSeconds(float sec);
    // Reshuffles until a good move is left, the board locked throughout: after a continue, and at a deal with none.
    engine::Routine coCheckShuffleAfterAddMoves();
    // The chicken mode's goal is met: the end-of-move reshuffles stop.
    void SetLevelEnded() { m_LogicEnded = true; }
    bool LogicEnded() const { return m_LogicEnded; }
    void OnCheatClick();
    bool LevelEnded() const { return m_LevelEnded; }
    // How the level ended: won (true) or lost (false); none while it goes on.
    std::optional<bool> LevelResult() const { return m_LevelResult; }
    bool WaitingRebuy() const { return m_WaitingRebuy; }
    bool ReBuy() const { return m_ReBuy; }
    float SuggestMoveTimer() const { return m_SuggestMoveTimer; }
    static constexpr float m_TimeToSuggest = 10;      // seconds of idleness before the first hint
    static constexpr float m_TimeToRepeatSuggest = 5; // seconds between hints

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
    // A match pass: finds every formation (those that make a special piece first), explodes each in waves from its
    // centre, sets off the second blast of the wrapped pieces waiting for it, and ends once every explosion
    // counted in "main" has finished. `a` and `b` are the swap's cells (a where the move began), or none.
    engine::Routine CheckMatchAndFill(Cell* a, Cell* b);
    // One formation's explosion: a wave of its cells every tenth of a second, from the create cell outwards; its
    // special piece is placed a tenth of a second in, and the score added and `onFinish` called after the last wave.
    // (`struct` names the formation record of match/formation.h here, in this namespace.)
    engine::Routine FomationExplode(struct Fomation fm, RoutineWaiter::TaskCompleteDelegate onFinish);
    // A tenth of a second later, the special piece of a formation on its create cell.
    engine::Routine SpawnTileAfterSeconds(int row, int col, TileType type, int color, float seconds);
    // The start of an explosion round: every piece may explode, and hit its neighbours, once again.
    void ResetExplodeFlag();
    // Hits the obstacles on the four cells next to `position`.
    void ExplodeNearby(BoardPosition position);
    // Ends once the join counter is complete (at once when it is).
    engine::Routine WaitForAllFinish(RoutineWaiter& rw);
    // Whether some swap of two neighbours makes a line or is a combo pair; if not, the board needs a shuffle.
    bool IsThereGoodMove();
    // Whether the two pieces make a combo when swapped (striped, wrapped and bomb pairs, a bomb and a plain piece).
    static bool IsCombo(const Tile& a, const Tile& b);
    // Exchanges the two cells' pieces and their owner links, without moving them.
    static void SwapCellLogic(Cell& a, Cell& b);
    // --- end of the match pass ---

    // --- refill, conveyors and shuffle (refill.cpp, convayor_move.cpp, shuffle.cpp) ---
    // Fills the board once the explosions are over: round by round the pieces fall along the fall links and through
    // portals, slide diagonally into cells that nothing can fall into, leave at save zones (fairies) or at the
    // bottom (Cheshires), and new ones enter at the spawners, until a round changes nothing; then every piece walks
    // its route and the routine ends when all have arrived. `wait` is not used.
    engine::Routine RefillBoard(bool wait);
    // From the end of the refill's first wait to its last step.
    bool IsRefilling() const { return m_IsRefilling; }
    // Moves every conveyor belt one step: pieces and floors pass to the next belt cell; when a piece moved, the
    // board refills and matches until nothing matches.
    engine::Routine ConvayorMove();
    // One move less for every Cheshire on the board.
    engine::Routine CheshireCountDown();
    // Redistributes the plain pieces at random, with one move prepared where three of a colour and a fitting
    // pattern of cells allow it.
    engine::Routine ShuffleBoard();
    // Whether the last shuffle prepared a move.
    bool ShufflePreparedMove() const { return m_ShufflePreparedMove; }
    // The board's reshuffle: while it has no good move and `enough` (when given) does not say stop, a shuffle and a
    // refill-and-match pass; it gives up after a shuffle that could prepare no move, and after MAX_SHUFFLE_ROUNDS.
    engine::Routine ShuffleUntilGoodMove(std::function<bool()> enough);
    static constexpr int MAX_SHUFFLE_ROUNDS = 5;
    // Whether the list holds the cell at (row, col).
    static bool IsCellInList(const std::vector<Cell*>& list, int row, int col);
    // Whether a piece could still go down from (row, col) in its column: not from the bottom row, nor above a portal
    // exit; otherwise whether any cell of the column below is not a hole.
    bool IsThereAnyCellDown(int row, int col) const;
    // Whether both steps of a belt cell at (row, col), the one its pieces come from and the one they go to, stay on
    // the grid (a belt that leads off it is no part of a level).
    bool IsConvayorOnGrid(int row, int col, int prev, int next) const;
    // Whether the board has drop rules to draw its spawns by (a board built by a level or challenge load does).
    bool HasDropRules() const;
    // The pieces that `count` butterflies fly to, one each as far as they go: plain pieces at rest drawn at random,
    // then, when those run out, any plain piece once more.
    std::vector<Tile*> PickButterflyTargets(std::size_t count);

private:
    // Every butterfly leaves its cell to take off from where it stood; answers the flying butterflies.
    std::vector<engine::Handle<engine::GameObject>> TakeButterfliesOff();
    // Sends each butterfly to its picked piece, each counted on `walks` until it is gone; those that find no plain
    // piece are not launched and hold nothing up.
    void LaunchButterflies(const std::vector<engine::Handle<engine::GameObject>>& butterflies, RoutineWaiter& walks);

    bool m_IsRefilling = false;
    bool m_ShufflePreparedMove = false;

public:
    // --- end of the refill ---

    // --- board effects: praise, selfie, slow motion, star shower (board_effects.cpp) ---
    // The praise of a move worth `score`: the words pop up over the board for two seconds, meanwhile
    // `m_CheeringTextOn` holds. Started and not awaited by the move.
    engine::Routine ShowCheeringText(int score);
    // Set while a praise is shown: the end-of-level bonus waits for it.
    bool m_CheeringTextOn = false;
    // Every piece of that kind and colour does its little dance; nothing for a colour above 5.
    void PlaySelfie(TileType kind, int color);
    // Game time slows to a fifth for a moment and comes back (a scene may bind it).
    void PlaySlowMotion();
    engine::Routine coSlowMotion();
    // Stars twinkle now and then at random places around the board, never near its middle; runs until its object
    // ends. The star is the template the scene puts among the pooled ones under `STAR_SHOWER_TEMPLATE`.
    engine::Routine PlayFxStarEffect();
    static constexpr const char* STAR_SHOWER_TEMPLATE = "StarShower";
    // --- end of the board effects ---

    // --- blasts, push waves, combos and boosters (blasts.cpp, combos.cpp, boosters.cpp) ---
    // The blast of an exploding special piece, started at once and not awaited: a striped piece's sweep, a wrapped
    // piece's 3 by 3, a colour bomb's strike (which makes the bomb a plain piece of the colour it strikes at once).
    void ExplodeTile(Tile& tile);
    engine::Routine ExplodeHorizonalTile(Tile& tile);
    engine::Routine ExplodeVerticalTile(Tile& tile);
    engine::Routine ExplodeWrapped(Tile& tile);
    engine::Routine ExplodeBomb(Tile& tile);
    // A sweep along b's row (column) outwards from b, hitting every piece that blasts destroy; with `playeffect`
    // the streak in `color`. Counted in "main" while it runs.
    engine::Routine ExplodeRow(BoardPosition b, bool playeffect, int color);
    engine::Routine ExplodeColumn(BoardPosition b, bool playeffect, int color);
    // A push wave at `pos` (its strength and reach are always the same: `size` and `radius` are not used).
    void AddForce(int col, int row, glm::vec3 pos, float size, float radius);
    // Whether no push wave runs.
    bool CanAddForce() const { return m_ForceList.empty(); }
    const std::vector<Force>& ForceList() const { return m_ForceList; }
    // Takes a bolt back to its pool once it has shown.
    engine::Routine coExplodeAndDespawnThunder(engine::Handle<engine::GameObject> thunder, Tile* tile);
    // The plain colour most pieces on the board have (the lower on a tie; 0 with none).
    int MostCommonPlainColour() const;
    // A bolt from `from` to the piece, which is set off.
    void StrikeWithLightning(glm::vec3 from, Tile& target);
    // Only the bolt, taken back to its pool when it has shown.
    void ShowLightning(glm::vec3 from, Tile& target);
    // A bolt from `from` to the piece, or none when the scene has no bolts; its spawner takes it back.
    engine::GameObject* SpawnLightning(glm::vec3 from, const Tile& target);

    // The combined blast of a swapped pair (a the cell the move began on, b where the moved piece went), in place
    // of the swap's formations; ends once every blast it caused has ended. A pair that fits no combo only waits.
    engine::Routine ComboMove(Cell& a, Cell& b);
    enum class ComboKind { None, StripStrip, StripWrap, WrapWrap, StripBomb, ColorBomb, WrappedBomb, BombBomb };
    // The combo a pair sets off, by the first that fits, either way round.
    static ComboKind ComboOf(const Tile& a, const Tile& b);
    engine::Routine ComboStripStrip(Cell& a, Cell& b);
    engine::Routine ComboStripWrap(Cell& a, Cell& b);
    engine::Routine ComboWrapWrap(Cell& a, Cell& b);
    engine::Routine ComboStripBomb(Cell& a, Cell& b);
    engine::Routine ComboColorBomb(Cell& a, Cell& b);
    engine::Routine ComboWrappedBomb(Cell& a, Cell& b);
    engine::Routine ComboBombBomb(Cell& a, Cell& b);
    // A piece struck by a bomb combo turns striped (wrapped) 0.3 s later and the bolt goes; 0.3 s on it shakes.
    engine::Routine coTransformToStrippedDespawnThunder(engine::Handle<engine::GameObject> thunder, Tile& tile);
    engine::Routine coTransformToWrappedDespawnThunder(engine::Handle<engine::GameObject> thunder, Tile& tile);

    // A booster used on a cell: one from the stock, its routine, the refill and the reshuffles; no move counted.
    engine::Routine OnUseBoost(Cell& cell);
    // The hammer: the piece on the cell breaks, unless boosters leave its kind alone.
    engine::Routine DoBoostSingle(Cell& c);
    // Lightning strikes every piece of the cell's row (column) that boosters touch, obstacles too.
    engine::Routine DoBoostRow(Cell& c);
    engine::Routine DoBoostColumn(Cell& c);
    // Lightning strikes every piece of the cell's piece's colour.
    engine::Routine DoBoostColor(Cell& c);
    // Sets off the cell's piece, with no refill.
    void DoBoostSingleNoFill(Cell& c);

    // The player left the level from its settings panel: a loss.
    void OnHomeConfirmed();
    // A won level's bonus: 400 a move left and a star making a striped piece of each, their blasts, the board
    // settled, the result saved and the results shown.
    engine::Routine EndGameBonus();
    // The scene's banner shown when the bonus starts.
    void SetEndGameText(engine::Handle<engine::GameObject> banner) { m_EndGaneText = std::move(banner); }
    // --- end of the blasts ---

private:
    engine::Routine ExplodeStriped(Tile& tile, bool row);
    engine::Routine ExplodeLine(BoardPosition b, bool playeffect, int color, bool row);
    // The bomb turns plain in `colour` and strikes every candy of that colour with lightning, one at a time.
    engine::Routine StrikeColour(Tile& bomb, int colour);
    void PlayLongExplosion(BoardPosition b, int color, bool turned);
    engine::Routine ComboSpecialsFromBomb(Cell& a, Cell& b, bool wrapped);
    engine::Routine DoBoostLine(Cell& c, bool row);
    // Sets off every piece the bonus marked (and with `specialsToo` every special); answers how many.
    int SetOffMarked(bool specialsToo);
    engine::Handle<engine::GameObject> m_EndGaneText;
    // The hammer's burst on the cell.
    void PlayBoostBurst(Cell& c);
    engine::Routine coTransformDespawnThunder(engine::Handle<engine::GameObject> thunder, Cell* cell, bool wrapped);
    // The push waves, advanced and applied every frame.
    void SimulateForce(float deltaTime);
    std::vector<Force> m_ForceList;

public:
    // --- fixtures ---
    void AddFish(int row, int col, int width, int height);
    Fish* GetFishByCell(const Cell& cell) const;
    void RemoveFishByCell(const Cell& cell);
    void ChangeFishSizeByCell(const Cell& cell, int width, int height);
    const std::vector<engine::Handle<Fish>>& FishList() const { return m_FishList; }
    // The fish not yet freed; the freeing rule takes a freed fish off it.
    std::vector<engine::Handle<Fish>>& FishList() { return m_FishList; }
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
    std::size_t Slot(int row, int col) const { return std::size_t(row) * std::size_t(m_Width) + std::size_t(col); }
    // What every load ends with: the world picture, the event run's progress put aside, and the reshuffle of a board
    // dealt without a good move.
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

    static inline PlayTest s_PlayTest;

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
    // Whether a swap may start from the selected cell now.
    bool CanSwapFrom(const Cell* selected) const;
    void DropSelection();
    bool m_IsTouching = false;
    glm::vec3 m_TouchStartPos{0};
    Cell* m_SelectedCell = nullptr;
    bool m_CanMove = true;
    Cell* m_MoveCellA = nullptr;
    Cell* m_MoveCellB = nullptr;
    bool m_LevelEnded = false;
    std::optional<bool> m_LevelResult;
    bool m_LogicEnded = false;
    bool m_ReBuy = false;
    bool m_WaitingRebuy = false;
    int m_CheatCount = 0;
    float m_SuggestMoveTimer = m_TimeToSuggest;
    double lastTimeSuggest = 0;
    engine::RoutineHandle m_coTutorialSuggest;
    engine::Handle<engine::GameObject> m_FXSelect;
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
