/*
 * Turns button presses and mouse clicks into changes of a live board, and moves that board to and
 * from level files. A selector stores the current tool with its piece, and on a later frame Update
 * maps a released mouse button to a cell and ApplyTool sends it to the matching change method. The
 * board itself is the working copy: OnSave pulls it into m_CurrentLevelInfo before writing, and
 * LoadFile fills both together. Start has to bind the board handle first, since loading, saving
 * and clicks do nothing without it.
 */
#include "devtools/level_editor.h"

#include "board/tile.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "core/simple_pool.h"
#include "devtools/editor_panels.h"
#include "devtools/imgui_layer.h"
#include "devtools/ui_editor.h"
#include "engine/camera.h"
#include "engine/world.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>
#include <system_error>

namespace wc {

namespace {

using engine::MouseButton;

constexpr int RANDOM_SIDE = 9;                      // the board of a level that has no file yet
constexpr int DIRECTIONS = 4;                       // a conveyor's directions, 1 left, 2 up, 3 right, 4 down
constexpr int START_BOOST_DIRECTIONS = 4;           // a start-boost marker's, 0 left, 1 up, 2 right, 3 down
constexpr int COUNTER_FIRST = 1, COUNTER_LAST = 15; // the Cheshire and gift box tools count from 1 up to 15
constexpr const char* PLAY_SCENE = "PlayScene";

} // namespace

// Walks the pairs of different directions in order, so a belt never leads back to the side it came
// from. From (1, 4) next wraps and gives (2, 1); from (2, 1) it would be (2, 2), so a second step
// makes it (2, 3). From (4, 3) the second step wraps and lifts prev to 5, which ends the cycle.
std::optional<std::pair<int, int>> NextConvayor(int prev, int next) {
    const auto step = [&] {
        if (next == DIRECTIONS) {
            next = 1;
            ++prev;
        } else {
            ++next;
        }
    };
    step();
    // One extra step is enough: it either raises next past prev, or wraps next to 1 while prev
    // moves on to at least 2.
    if (next == prev) step();
    if (prev > DIRECTIONS) return std::nullopt;
    return std::pair{prev, next};
}

void LevelEditor::Start() {
    // The board must sit on the same object as the editor, because the component is dereferenced
    // without a check.
    m_Board = engine::MakeHandle(*Object().GetComponent<Board>());
    // A goal page that was assigned beforehand is kept; otherwise one on the same object is used,
    // and the editor also works with none.
    if (!m_UIEditor.Get())
        if (UIEditor* page = Object().GetComponent<UIEditor>()) m_UIEditor = engine::MakeHandle(*page);
    // The widgets of the run's layer, over the board, for as long as the editor lives.
    GetWorld().AddOverlay(
        [](engine::RenderDevice& device, engine::DrawList& list) {
            // The layer is looked up at every draw and not captured, so nothing is drawn while
            // there is no current layer.
            if (const ImGuiLayer* widgets = ImGuiLayer::Current()) widgets->Draw(device, list);
        },
        Object());
    LoadCurrentLevel();
}

// --- tool selectors ---

void LevelEditor::SelectPiece(TileType type, int colour, EditorAction action) {
    m_CurrentAction = action;
    m_TileType = type;
    m_TileColor = colour;
}
void LevelEditor::OnColorTileSelected(int tileColor) {
    SelectPiece(TileType::COLOR, tileColor);
}
void LevelEditor::OnColorTileRunSelected(int tileColor) {
    SelectPiece(TileType::COLOR, tileColor);
}
void LevelEditor::OnVerticalTileSelected(int tileColor) {
    SelectPiece(TileType::VERTICAL, tileColor);
}
void LevelEditor::OnHorizonalTileSelected(int tileColor) {
    SelectPiece(TileType::HORIZONAL, tileColor);
}
void LevelEditor::OnWrappedTileSelected(int tileColor) {
    SelectPiece(TileType::WRAPPED, tileColor);
}
void LevelEditor::OnCandyBagSelected(int tileColor) {
    SelectPiece(TileType::CANDYBAG, tileColor);
}
void LevelEditor::OnTileSelected(TileType type) {
    SelectPiece(type, 0);
}
// Switches back to the piece tool without touching the kind and colour, so the last chosen piece
// is painted again. SetCellSelected and SetUpperTileSelected do the same for floors and locks.
void LevelEditor::SetTileSeclected() {
    m_CurrentAction = EditorAction::TILE;
}
void LevelEditor::OnCheshireSelected() {
    SelectPiece(TileType::CHESIRE, COUNTER_FIRST, EditorAction::CHEHSIRE);
}
void LevelEditor::GiftBoxSelected() {
    SelectPiece(TileType::GIFT_BOX, COUNTER_FIRST, EditorAction::GIFTBOX);
}
void LevelEditor::OnCellSelcted(CellType cellType) {
    m_CurrentAction = EditorAction::CELL;
    m_CellType = cellType;
}
void LevelEditor::SetCellSelected() {
    m_CurrentAction = EditorAction::CELL;
}
void LevelEditor::OnUpperTileSelected(UpperTileType uppertiletype) {
    m_CurrentAction = EditorAction::UPPER_TILE;
    m_UpperType = uppertiletype;
}
void LevelEditor::SetUpperTileSelected() {
    m_CurrentAction = EditorAction::UPPER_TILE;
}

// --- levels and files ---

void LevelEditor::OnNext() {
    ++m_CurrentLevel;
    LoadCurrentLevel();
}

void LevelEditor::OnBack() {
    // At level 1 the number stays 1, but the file is still loaded again and replaces the board on
    // screen.
    m_CurrentLevel = std::max(1, m_CurrentLevel - 1);
    LoadCurrentLevel();
}

void LevelEditor::OnLevelSelect(int level) {
    m_CurrentLevel = level;
    LoadCurrentLevel();
}

// A plain text search: "a..b" is refused just as ".." is, and an empty prefix passes.
bool LevelEditor::IsSafePrefix(const std::string& prefix) {
    return prefix.find('/') == std::string::npos && prefix.find('\\') == std::string::npos &&
           prefix.find("..") == std::string::npos;
}

bool LevelEditor::UpdatePrefx() {
    if (!IsSafePrefix(m_PrefixTextInput)) {
        m_Status =
            fmt::format("The prefix \"{}\" is refused: it may not hold \"/\", \"\\\" or \"..\"", m_PrefixTextInput);
        spdlog::error("{}", m_Status);
        return false;
    }
    // Assigned only after the check, so after a refusal the file names still use the last accepted
    // prefix.
    m_Prefix = m_PrefixTextInput;
    return true;
}

// With the prefix "ev", level 12 is stored as "ev_12.json"; with an empty one it is "12.json",
// without a leading underscore.
std::string LevelEditor::GetCurrentPrefx() const {
    return m_Prefix.empty() ? std::string() : m_Prefix + "_";
}

std::filesystem::path LevelEditor::LevelFile(int level, const std::string& prefixPart) const {
    return m_LevelFolder / (prefixPart + std::to_string(level) + ".json");
}

void LevelEditor::RefreshLevelText() {
    m_LevelText = "Level: " + std::to_string(m_CurrentLevel);
}

// The prefix is taken over first because it decides the file name; a refused one stops the save
// before the record or the disk is touched.
bool LevelEditor::OnSave() {
    Board* board = m_Board.Get();
    if (!UpdatePrefx() || !board) return false;
    board->GetLevelInfo(m_CurrentLevelInfo);
    const std::filesystem::path file = LevelFile(m_CurrentLevel, GetCurrentPrefx());
    std::error_code error;
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // reports it.
    std::filesystem::create_directories(m_LevelFolder, error);
    if (!m_CurrentLevelInfo.SaveToJson(file)) {
        m_Status = fmt::format("Could not write {}", file.string());
        return false;
    }
    m_Status = fmt::format("Saved {}", file.string());
    spdlog::info("{}", m_Status);
    return true;
}

void LevelEditor::Play(bool playtest) {
    // A level whose file could not be written would play the old one: the developer is told instead.
    if (!OnSave()) return;
    Refrigerator& fridge = Refrigerator::Instance();
    // The request and the level number are stored before the scene is loaded, so they are in place
    // when the play scene starts.
    if (playtest) GameManager::RequestPlaytest(m_CurrentLevel, fridge.IsEvent());
    fridge.SetLevelToPlay(m_CurrentLevel);
    GetWorld().LoadScene(PLAY_SCENE);
}

void LevelEditor::OnPlay() {
    Play(false);
}

void LevelEditor::OnPlayTest() {
    Play(true);
}

void LevelEditor::LoadFile(const std::filesystem::path& file) {
    Board* board = m_Board.Get();
    if (!board) return;
    // The old level is released before either way of building a new one, so pieces and fixtures of
    // two levels do not mix.
    board->ReleaseLevel();
    std::error_code error;
    std::optional<LevelInfo> level;
    // This overload reports through `error` instead of throwing, and a file that is merely missing
    // leaves `error` clear.
    if (std::filesystem::exists(file, error)) {
        std::string problem;
        level = LevelInfo::Load(file, &problem);
        if (!level) {
            m_Status = fmt::format("{} is not a level ({}): a random board stands in", file.string(), problem);
            spdlog::error("{}", m_Status);
        }
    }
    if (level) {
        m_CurrentLevelInfo = std::move(*level);
        board->CreateBoardFromLevelInfo(m_CurrentLevelInfo);
        m_Status = fmt::format("Loaded {}", file.string());
    } else {
        board->CreateRandomBoard(RANDOM_SIDE, RANDOM_SIDE);
        // The random board is copied back into the record, so the goal page and a later save see
        // what is on screen.
        board->GetLevelInfo(m_CurrentLevelInfo);
        // Tells a new level from an unreadable one: a file that exists but failed to load keeps
        // the message set above.
        if (!error && !std::filesystem::exists(file, error))
            m_Status = fmt::format("{} is new: a random board to start from", file.filename().string());
    }
    RefreshLevelText();
    // The record has just been replaced, so the page must show the goals of the new one.
    if (UIEditor* page = m_UIEditor.Get()) page->RefreshMissionPage();
    board->RefreshBoardBorder();
}

void LevelEditor::LoadCurrentLevel() {
    UpdatePrefx(); // a refused prefix keeps the last one
    LoadFile(LevelFile(m_CurrentLevel, GetCurrentPrefx()));
}

void LevelEditor::LoadLevel(int level) {
    LoadFile(LevelFile(level, ""));
}

// --- clicks ---

void LevelEditor::Update(float /*deltaTime*/) {
    ImGuiLayer* widgets = ImGuiLayer::Current();
    // The widget frame has to be opened before WantsMouse is asked and the panels are drawn, and
    // EndFrame closes it below. There is no early return in between, so the two calls stay paired.
    if (widgets) widgets->NewFrame();
    const Board* board = m_Board.Get();
    const UIEditor* page = m_UIEditor.Get();
    const bool overWidgets = widgets && widgets->WantsMouse();
    const engine::Camera* camera = GetWorld().MainCamera();
    const engine::Input& input = GetWorld().GetInput();
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right, MouseButton::Middle}) {
        // A click counts when the button is released. It is ignored over a widget, outside editor
        // mode or without a camera, so that pressing a panel button does not also paint the cell
        // behind it.
        if (!input.ButtonReleased(button) || !board || !board->m_EditorMode || overWidgets || !camera) continue;
        if (page && page->m_MissionPage) continue;
        const glm::vec3 point = camera->ViewFor(GetWorld().ScreenSize()).ScreenToWorld(input.ButtonReleasedAt(button));
        // A point that hits no cell gives null, and the click is dropped.
        if (Cell* cell = board->GetCellByPosition(point)) ApplyTool(*cell, button);
    }
    if (widgets) {
        // Drawn after the clicks were applied, so the panels already show this frame's changes.
        DrawEditorPanels(*this, m_UIEditor.Get());
        widgets->EndFrame();
    }
}

void LevelEditor::ApplyTool(Cell& cell, MouseButton button) {
    Board* board = m_Board.Get();
    // Helpers such as ChangeWay and ChangeFish dereference the board handle without a check, so
    // they rely on this one.
    if (!board) return;
    const bool left = button == MouseButton::Left, right = button == MouseButton::Right;
    switch (m_CurrentAction) {
    case EditorAction::TILE:
    case EditorAction::CANDYBAG:
        if (left) ChangeTile(cell);
        break;
    case EditorAction::CELL:
        if (left) {
            cell.SetCell(m_CellType);
            // A changed floor can change the shape of the board, so its border is drawn anew.
            board->RefreshBoardBorder();
        }
        break;
    case EditorAction::UPPER_TILE:
        if (left) ChangeLock(cell);
        break;
    case EditorAction::FISH:
        if (left) ChangeFish(cell);
        break;
    case EditorAction::WAYIN:
    case EditorAction::WAYOUT:
        ChangeWay(cell, button, m_CurrentAction == EditorAction::WAYOUT);
        break;
    case EditorAction::SPAWNER:
        if (left || right) ChangeSpawner(cell, button);
        break;
    case EditorAction::CHEHSIRE:
        if (left) ChangeCounter(cell, TileType::CHESIRE);
        break;
    case EditorAction::GIFTBOX:
        if (left) ChangeCounter(cell, TileType::GIFT_BOX);
        break;
    case EditorAction::CONVAYOR:
        if (left) ChangeConvayor(cell);
        break;
    case EditorAction::SAVEZONE:
        if (left) ToggleSaveZone(cell);
        break;
    case EditorAction::BOOST_1:
    case EditorAction::BOOST_2:
    case EditorAction::BOOST_3:
        // Turns the tool into a marker type from 1 to 3: BOOST_3 is 13, and 13 - 11 + 1 gives 3.
        // The three BOOST values must therefore stay consecutive.
        ChangeStartBoost(cell, button, int(m_CurrentAction) - int(EditorAction::BOOST_1) + 1);
        break;
    }
}

void LevelEditor::RemovePiece(Cell& cell) {
    if (Tile* tile = cell.GetTile()) {
        // The cell lets go of the tile before the tile returns to the pool, so it does not keep
        // pointing at an object that may be reused.
        cell.SetTile(nullptr);
        SimplePool::Despawn(tile->Object());
    }
}

void LevelEditor::ChangeTile(Cell& cell) {
    // NONE serves as the eraser of the piece tool.
    if (m_TileType == TileType::NONE) {
        RemovePiece(cell);
        return;
    }
    // SetTile needs an existing tile, so an empty cell first gets a plain one that is then turned
    // into the chosen piece.
    if (cell.IsEmpty()) m_Board.Get()->AddColor0TileToCell(cell);
    if (Tile* tile = cell.GetTile()) tile->SetTile(m_TileType, m_TileColor);
}

void LevelEditor::ChangeLock(Cell& cell) {
    const UpperTile* lock = cell.GetUpperTile();
    // Clicking with the same lock takes it off, while a different lock replaces the one that is
    // there.
    if (lock && lock->Type() == m_UpperType)
        cell.RemoveUpperTile();
    else
        cell.SetUpperTile(m_UpperType);
}

// Left adds a way with ID 0 or raises the ID of the one there, right removes it, and middle flips
// its visibility. `isOut` counts only for a new way: an existing one keeps its direction whichever
// of the two tools is clicked.
void LevelEditor::ChangeWay(Cell& cell, MouseButton button, bool isOut) {
    Board& board = *m_Board.Get();
    Way* way = board.GetWayByCell(cell);
    const BoardPosition at = cell.Position();
    switch (button) {
    case MouseButton::Left:
        if (!way)
            board.AddWay(at.row(), at.col(), 0, isOut, true);
        else
            way->SetID(way->ID() + 1, way->IsOut(), way->Visible());
        break;
    case MouseButton::Right:
        if (way) board.RemoveWayByCell(cell);
        break;
    case MouseButton::Middle:
        if (way) way->SetID(way->ID(), way->IsOut(), !way->Visible());
        break;
    }
}

// Left adds a spawner with ID 0 or raises its ID by one. Right works as a toggle: it removes a
// spawner, or puts one with ID 0 where there is none.
void LevelEditor::ChangeSpawner(Cell& cell, MouseButton button) {
    Board& board = *m_Board.Get();
    Spawner* spawner = board.GetSpawnerByCell(cell);
    const BoardPosition at = cell.Position();
    if (button == MouseButton::Left) {
        if (spawner)
            spawner->SetID(spawner->ID() + 1);
        else
            board.AddSpawner(at.row(), at.col(), 0);
    } else if (spawner) {
        board.RemoveSpawnerByCell(cell);
    } else if (Spawner* added = board.AddSpawner(at.row(), at.col(), 0)) {
        added->SetID(0);
    }
}

void LevelEditor::ChangeFish(Cell& cell) {
    Board& board = *m_Board.Get();
    const Fish* fish = board.GetFishByCell(cell);
    if (!fish) {
        const auto [width, height] = FISH_CYCLE[0];
        board.AddFish(cell.Position().row(), cell.Position().col(), width, height);
        return;
    }
    const std::pair size{fish->Width(), fish->Height()};
    const auto* it = std::ranges::find(FISH_CYCLE, size);
    if (it == std::end(FISH_CYCLE)) return; // a size of no cycle stays
    // The step happens inside the test. A 1 by 1 fish moves on to 1 by 2, while 2 by 2 is the last
    // entry, so the step reaches the end and the fish is removed.
    if (++it == std::end(FISH_CYCLE))
        board.RemoveFishByCell(cell);
    else
        board.ChangeFishSizeByCell(cell, it->first, it->second);
}

void LevelEditor::ChangeConvayor(Cell& cell) {
    Board& board = *m_Board.Get();
    Convayor* belt = board.GetConvayorByCell(cell);
    if (!belt) {
        // A new belt runs from left (1) to up (2), the first pair of the cycle. There are twelve
        // such pairs, so the twelfth click after this one removes the belt.
        board.AddConvayor(cell.Position().row(), cell.Position().col(), 1, 2);
        return;
    }
    if (const auto next = NextConvayor(belt->Prev(), belt->Next()))
        belt->SetConvayor(next->first, next->second);
    else
        board.RemoveConvayorByCell(cell);
}

void LevelEditor::ToggleSaveZone(Cell& cell) {
    Board& board = *m_Board.Get();
    if (board.GetSaveZoneByCell(cell))
        board.RemoveSaveZoneByCell(cell);
    else
        board.AddSaveZone(cell.Position().row(), cell.Position().col());
}

// Left turns an existing marker by one direction, 3 going back to 0, and keeps its own type;
// `type` is used only for a new marker. Right removes it, and middle does nothing.
void LevelEditor::ChangeStartBoost(Cell& cell, MouseButton button, int type) {
    Board& board = *m_Board.Get();
    StartBoost* marker = board.GetStartBoostByCell(cell);
    if (button == MouseButton::Left) {
        if (marker)
            marker->SetType(marker->Type(), (marker->Direction() + 1) % START_BOOST_DIRECTIONS);
        else
            board.AddStartBoost(cell.Position().row(), cell.Position().col(), type, 0);
    } else if (button == MouseButton::Right && marker) {
        board.RemoveStartBoostByCell(cell);
    }
}

void LevelEditor::ChangeCounter(Cell& cell, TileType kind) {
    if (cell.IsEmpty()) m_Board.Get()->AddColor0TileToCell(cell);
    Tile* tile = cell.GetTile();
    if (!tile) return;
    // A piece of another kind is replaced by a fresh counter at 1, whatever its colour was.
    if (tile->Type() != kind) {
        tile->SetTile(kind, COUNTER_FIRST);
        return;
    }
    const int counter = tile->Color();
    // The tile's colour holds the count: 14 becomes 15, and a click at 15 removes the piece.
    if (counter >= 0 && counter < COUNTER_LAST)
        tile->SetTile(m_TileType, counter + 1);
    else
        RemovePiece(cell);
}

} // namespace wc
