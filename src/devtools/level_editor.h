#pragma once
// The level editor's board tools: a component beside the board of the editor's scene, whose board stands in editor
// mode. The developer picks a tool (a piece, a floor, a lock layer or a fixture) and clicks cells with the left,
// right and middle mouse buttons to place, change or remove it; each tool's clicks run through a fixed cycle. The
// board is saved as the level's document in the editor's level folder, the same form the game reads, and can be
// played or play-tested at once. The goal page (`UIEditor`) edits the same record's goals.
//
// Files: the folder / prefix part + level number + ".json", where the prefix part is the prefix field's text and
// "_" when that text is not empty. A prefix that holds "/", "\" or ".." is refused, so no file outside the folder
// is ever read or written.
#include "board/board.h"
#include "board/level_info.h"
#include "engine/handle.h"
#include "engine/input.h"
#include "engine/object.h"

#include <filesystem>
#include <optional>
#include <string>

namespace wc {

class UIEditor;

enum class EditorAction : int {
    TILE = 0,
    CELL = 1,
    UPPER_TILE = 2,
    FISH = 3,
    WAYIN = 4,
    WAYOUT = 5,
    SPAWNER = 6,
    CANDYBAG = 7,
    CHEHSIRE = 8,
    CONVAYOR = 9,
    SAVEZONE = 10,
    BOOST_1 = 11,
    BOOST_2 = 12,
    BOOST_3 = 13,
    GIFTBOX = 14,
};

class LevelEditor : public engine::Component {
public:
    // Edits the level files of `levelFolder`.
    explicit LevelEditor(std::filesystem::path levelFolder)
        : engine::Component(engine::Tick::Update), m_LevelFolder(std::move(levelFolder)) {}

    int m_CurrentLevel = 1;
    std::string m_Prefix;
    EditorAction m_CurrentAction = EditorAction::TILE;
    TileType m_TileType = TileType::NONE;
    int m_TileColor = 0;
    CellType m_CellType = CellType::CELL_INVALID;
    UpperTileType m_UpperType = UpperTileType::NONE;
    engine::Handle<Board> m_Board;
    std::string m_LevelText;      // "Level: " and the level's number
    LevelInfo m_CurrentLevelInfo; // the record being edited; the goal page edits its goals
    engine::Handle<UIEditor> m_UIEditor;
    std::string m_PrefixTextInput; // what the prefix field holds
    // The last thing the editor has to tell: where it saved, or why it could not.
    std::string m_Status;

    void Start() override;
    void Update(float deltaTime) override;

    // --- the tool selectors of the editor's buttons: each only sets the tool and its piece, floor or lock ---
    void OnColorTileSelected(int tileColor);
    void OnColorTileRunSelected(int tileColor);
    void OnVerticalTileSelected(int tileColor);
    void OnHorizonalTileSelected(int tileColor);
    void OnWrappedTileSelected(int tileColor);
    void OnCandyBagSelected(int tileColor);
    void OnTileSelected(TileType type);
    void SetTileSeclected();
    void OnCheshireSelected();
    void GiftBoxSelected();
    void OnCellSelcted(CellType cellType);
    void SetCellSelected();
    void OnUpperTileSelected(UpperTileType uppertiletype);
    void SetUpperTileSelected();
    void OnSelectAddSaveZone() { m_CurrentAction = EditorAction::SAVEZONE; }
    void OnSelectAddFish() { m_CurrentAction = EditorAction::FISH; }
    void OnSelectAddWayIn() { m_CurrentAction = EditorAction::WAYIN; }
    void OnSelectAddWayOut() { m_CurrentAction = EditorAction::WAYOUT; }
    void OnSelectAddSpawner() { m_CurrentAction = EditorAction::SPAWNER; }
    void OnSelectAddBoost1() { m_CurrentAction = EditorAction::BOOST_1; }
    void OnSelectAddBoost2() { m_CurrentAction = EditorAction::BOOST_2; }
    void OnSelectAddBoost3() { m_CurrentAction = EditorAction::BOOST_3; }
    void OnSelectAddConvayor() { m_CurrentAction = EditorAction::CONVAYOR; }

    // --- levels and files ---
    // The next level, loaded.
    void OnNext();
    // The level before, but not below 1, loaded.
    void OnBack();
    // That level, taken as it comes, loaded.
    void OnLevelSelect(int level);
    // Writes the board and its goals as the level's document; answers whether the whole file was written.
    bool OnSave();
    // Saves, then plays the level in the play scene.
    void OnPlay();
    // Saves, then play-tests the level: the play scene plays it by itself, run after run.
    void OnPlayTest();
    // Loads the level's file with no prefix, or a random 9 by 9 board when it has none.
    void LoadLevel(int level);
    // Loads the current level's file (with the prefix), or a random 9 by 9 board when there is none.
    void LoadCurrentLevel();
    // The prefix part of the file names: the prefix and "_", or nothing.
    std::string GetCurrentPrefx() const;
    // Takes the prefix from its field; answers false, keeping the last prefix, for one that would leave the folder.
    bool UpdatePrefx();
    void RefreshLevelText();
    // The file of a level with the given prefix part.
    std::filesystem::path LevelFile(int level, const std::string& prefixPart) const;
    const std::filesystem::path& LevelFolder() const { return m_LevelFolder; }
    // Whether a prefix keeps the file in the level folder: no "/", "\" or "..".
    static bool IsSafePrefix(const std::string& prefix);

    // --- a click on a cell with one button, as the tools take it ---
    void ApplyTool(Cell& cell, engine::MouseButton button);

private:
    // The piece tool (or the Cheshire's or gift box's, which count) with the piece it paints: its kind and its colour,
    // or the count a counting piece starts at.
    void SelectPiece(TileType type, int colour, EditorAction action = EditorAction::TILE);
    // Reads a level's file into the record and builds it, or builds the random board; `file` may be missing.
    void LoadFile(const std::filesystem::path& file);
    void ChangeTile(Cell& cell);
    void ChangeLock(Cell& cell);
    void ChangeWay(Cell& cell, engine::MouseButton button, bool isOut);
    void ChangeSpawner(Cell& cell, engine::MouseButton button);
    void ChangeFish(Cell& cell);
    void ChangeConvayor(Cell& cell);
    void ToggleSaveZone(Cell& cell);
    void ChangeStartBoost(Cell& cell, engine::MouseButton button, int type);
    // The Cheshire and gift box tools: a new piece of `kind` counting 1, then up to 15, then gone.
    void ChangeCounter(Cell& cell, TileType kind);
    void RemovePiece(Cell& cell);
    // Saves and opens the play scene on the level, with or without the play test.
    void Play(bool playtest);

    std::filesystem::path m_LevelFolder;
};

// The fish sizes of the fish tool's cycle, as width by height, in click order; the next click removes the fish.
inline constexpr std::pair<int, int> FISH_CYCLE[] = {{1, 1}, {1, 2}, {2, 1}, {3, 2}, {2, 3}, {2, 2}};
// A conveyor's directions after one more click: next steps on (wrapping 4 to 1 and moving previous on), never equal
// to previous; none once previous passes 4 (the belt goes).
std::optional<std::pair<int, int>> NextConvayor(int prev, int next);

} // namespace wc
