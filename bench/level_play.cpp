#include "level_play.h"

#include "board.h"
#include "board/board.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "engine/random.h"
#include "goals/mission_manager.h"
#include "legal_moves.h"
#include "platform/content.h"
#include "platform/folders.h"
#include "platform/settings_store.h"

#include <utility>
#include <vector>

namespace wc::bench {

namespace {

// A move still under way after this many frames (a minute of game time) is given up on.
constexpr int MAX_MOVE_FRAMES = 60 * 60;

} // namespace

std::unique_ptr<LevelPlay> LevelPlay::Open(const char* argv0, std::string& why) {
    std::unique_ptr<LevelPlay> play(new LevelPlay);
    // The board reads the play-test switch when it starts, inside the level board's opening.
    Refrigerator& fridge = Refrigerator::Instance();
    play->m_WasPlaytest = fridge.PlaytestEnabled();
    fridge.SetPlaytestEnabled(true);
    play->m_Level = LevelBoard::Open(argv0, why);
    if (!play->m_Level) return nullptr;
    std::optional<LevelInfo> info = LevelInfo::LoadFromJson(play->m_Level->Document());
    if (!info) {
        why = "the level's document is refused by the reader";
        return nullptr;
    }
    play->m_Info = std::move(*info);
    play->m_Info.PrepareForPlay();
    play->m_Moves = play->m_Info.m_LevelTarget.m_Moves;
    engine::World& world = *engine::World::Current();
    play->m_Board = world.FindComponent<Board>();
    // The level board has opened and let go of its content: this one is now the only one.
    play->m_Store = platform::SettingsStore::Open(":memory:");
    play->m_Content = std::make_unique<platform::Content>(platform::DefaultContentDir(), std::nullopt, argv0);
    GameManager& manager =
        world.CreateObject("GameManager").AddComponent<GameManager>(*play->m_Store, *play->m_Content);
    manager.BoardInstance(engine::MakeHandle(*play->m_Board)); // the board woke before the manager
    play->m_Goals = &world.CreateObject("MissionManager").AddComponent<MissionManager>();
    play->m_Level->Step(1);
    play->NewRun();
    return play;
}

LevelPlay::~LevelPlay() {
    Refrigerator::Instance().SetPlaytestEnabled(m_WasPlaytest);
}

void LevelPlay::NewRun() {
    m_Level->Build();
    m_Goals->SetMissionFromLevelInfo(m_Info);
    m_Level->Step(1); // the random starting pieces take their colours
}

bool LevelPlay::CanPlay() {
    return m_Goals->IsMovesLeft() && m_Board->IsThereGoodMove();
}

int LevelPlay::PlayMove() {
    const std::vector<std::pair<Cell*, Cell*>> moves = LegalMoves(*m_Board);
    if (moves.empty()) return 0;
    engine::World& world = m_Board->GetWorld();
    const auto [a, b] = moves[std::size_t(world.GameRandom().Range(0, int(moves.size())))];
    world.StartRoutine(m_Board->Object(), m_Board->SwapCell(*a, *b));
    int frames = 0;
    while (!(m_Board->CanMove() && !m_Board->IsBoardLockedDuringMove()) && frames < MAX_MOVE_FRAMES) {
        m_Level->Step(1);
        ++frames;
    }
    return frames;
}

} // namespace wc::bench
