#pragma once
// A headless play scene with the game's own goal modes: the game manager, the event bus, the order box and the mode
// templates as the play scene builds them, the goal keeper, and a board drawn as rows of letters.
#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "goals/mission_manager.h"
#include "goals/moves_box.h"
#include "goals/order_box.h"
#include "platform/content.h"
#include "platform/settings_store.h"
#include "scenes/mode_templates.h"
#include "tests/board/board_fixture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc::testing {

class ModeFixture : public BoardFixture {
protected:
    explicit ModeFixture(bool playtest = false) {
        std::filesystem::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "mode_fixture");
        world.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
        Refrigerator::Instance().SetPlaytestEnabled(playtest);
        world.UnloadScene("PlayScene");
        Steps(1);
        world.LoadScene("PlayScene");
        SimplePool::Preload(m_Templates.cell, 81, "Cell");
        SimplePool::Preload(m_Templates.tile, 81, "Tile");
        world.CreateObject("Bus").AddComponent<EventManager>();
        AddModeScene(world, m_Goals, m_Pooled);
        SimplePool::Preload(m_Pooled.at("Cookie"), 2, "Cookie");
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>(m_Goals);
        Steps(1);
    }
    ~ModeFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // A level of that mode and these rows, with no spawners (nothing new enters, so no cascade follows a match),
    // and play started unless `start` is false (then the board never asks whether the level has ended).
    void Play(const LevelTarget& target, const std::vector<std::string>& rows, bool start = true) {
        LevelInfo li;
        li.m_LevelTarget = target;
        Draw(rows);
        m_Mission->SetMissionFromLevelInfo(li);
        if (start) board().StartPlay();
        Steps(1);
    }
    static LevelTarget Target(LevelTargetType mode, int moves) {
        LevelTarget t;
        t.m_TargetType = mode;
        t.m_Moves = moves;
        t.m_Star1 = 100;
        t.m_Star2 = 200;
        t.m_Star3 = 300;
        return t;
    }
    UIOrderBox& Box() { return *SharedReference::orderBox.Get(); }
    // The shown orders as (kind, count) pairs, in slot order.
    std::vector<std::pair<int, int>> Shown() {
        std::vector<std::pair<int, int>> shown;
        for (int i = 0; i < Box().SlotCount(); ++i)
            if (const UIOrder* order = Box().Order(i)) shown.emplace_back(order->GetID(), order->GetNumber());
        return shown;
    }
    // Steps until `done` holds, at most `limit` frames; answers the frames taken, or -1.
    int StepsUntil(const std::function<bool()>& done, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (done()) return frame;
        }
        return -1;
    }

    std::filesystem::path m_Dir =
        std::filesystem::temp_directory_path() / ("wobblecrest-modes-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    MissionManager::Scene m_Goals;
    std::map<std::string, engine::Template, std::less<>> m_Pooled;
    MissionManager* m_Mission = nullptr;
};

} // namespace wc::testing
