/*
 * Sets up one real level in a world of its own, ready to be stepped and measured. `Open` reads the
 * level's document and optional rules, the constructor loads a scene holding an empty board, and
 * `Build` fills that board from the document. `Open` hands the result back only when both the
 * reading and the building succeed; otherwise it returns null with the reason in `why`.
 */
#include "level_board.h"

#include "board.h"
#include "board/cell.h"
#include "board/fixtures.h"
#include "board/level_info.h"
#include "board/tile.h"
#include "platform/content.h"
#include "platform/folders.h"

#include <fmt/format.h>

namespace wc::bench {

namespace {

constexpr const char* PLAY_SCENE = "PlayScene"; // the board makes the scene of that name the active one

// A template making an object of that name with one component that is given the look.
template <class T, class Look> engine::Template Made(const char* name, const Look& look) {
    // The look is captured by reference, so it must outlive every template made from it.
    return {name, [name, &look](engine::World& world, engine::GameObject* parent) -> engine::GameObject& {
                engine::GameObject& object = world.CreateObject(name, parent);
                object.AddComponent<T>(look);
                return object;
            }};
}

} // namespace

std::unique_ptr<LevelBoard> LevelBoard::Open(const char* argv0, std::string& why) {
    std::optional<std::string> document, rules;
    {
        // One content at a time: this one is gone before any other is made.
        const platform::Content content(platform::DefaultContentDir(), std::nullopt, argv0);
        document = content.ReadMap(std::to_string(MEASURED_LEVEL));
        // The rules may be absent without failing the open; only a missing document does that.
        rules = content.ReadMap(fmt::format("{}_rule", MEASURED_LEVEL));
    }
    if (!document) {
        why = fmt::format("no level {} in the level archive", MEASURED_LEVEL);
        return nullptr;
    }
    std::unique_ptr<LevelBoard> board(new LevelBoard(std::move(*document), rules));
    if (!board->Build()) {
        why = fmt::format("level {} is refused by the reader", MEASURED_LEVEL);
        return nullptr;
    }
    return board;
}

LevelBoard::LevelBoard(std::string document, const std::optional<std::string>& rules)
    : m_Document(std::move(document)) {
    Board::Templates t;
    t.cell = Made<Cell>("Cell", m_CellLook);
    t.tile = Made<Tile>("Tile", m_TileLook);
    t.border = Made<CellBorder>("CellBorder", m_FixtureLook);
    t.fish = Made<Fish>("Fish", m_FixtureLook);
    t.way = Made<Way>("Way", m_FixtureLook);
    t.spawner = Made<Spawner>("Spawner", m_FixtureLook);
    t.saveZone = Made<SaveZone>("SaveZone", m_FixtureLook);
    t.convayor = Made<Convayor>("Convayor", m_FixtureLook);
    t.startBoost = Made<StartBoost>("StartBoost", m_FixtureLook);
    // The templates are captured by value because `t` ends with the constructor while the world
    // keeps the loader. The loader also sets `m_Board`, so nothing may use the board before the
    // scene has loaded.
    m_World.RegisterScene(PLAY_SCENE, [this, t](engine::World& world, engine::Scene&) {
        m_Board = &world.CreateObject("Board").AddComponent<Board>(t);
    });
    m_World.LoadScene(PLAY_SCENE);
    Step(1);                       // the board starts
    m_Board->m_DropRule.emplace(); // as a level load makes, with or without a rule file
    if (rules) m_Board->m_DropRule->Read(*rules);
}

// Parses the kept document afresh on each call, so preparing the level for play never alters the
// source of a later build. A document that does not parse returns false before the board is
// touched.
bool LevelBoard::Build() {
    std::optional<LevelInfo> level = LevelInfo::LoadFromJson(m_Document);
    if (!level) return false;
    level->PrepareForPlay();
    m_Board->ReleaseLevel();
    m_Board->CreateBoardFromLevelInfo(*level);
    m_Board->RefreshBoardBorder();
    return true;
}

// Every step advances the same fixed time, so a run covers the same simulated time however fast
// the machine is.
void LevelBoard::Step(int frames) {
    for (int f = 0; f < frames; ++f)
        m_World.Step(FRAME_SECONDS);
}

std::string LevelBoard::Describe() const {
    int pieces = 0;
    // Counts only valid positions that hold a tile, so gaps and empty cells make the number
    // smaller than width times height.
    for (int row = 0; row < m_Board->Height(); ++row)
        for (int col = 0; col < m_Board->Width(); ++col)
            if (m_Board->IsBoardPositionValidAndContainTile(row, col)) ++pieces;
    return fmt::format("level {}, {}x{}, {} pieces", MEASURED_LEVEL, m_Board->Width(), m_Board->Height(), pieces);
}

} // namespace wc::bench
