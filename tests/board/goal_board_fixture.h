#pragma once
// A headless play scene with the game manager, a goal keeper whose orders want the colours a test names, and the
// pools of the explosion effects: the board as explosions and match passes see it.
#include "board_fixture.h"
#include "core/game_manager.h"
#include "core/refrigerator.h"
#include "goals/game_mode.h"
#include "goals/mission_manager.h"
#include "platform/content.h"
#include "platform/settings_store.h"

#include <filesystem>
#include <functional>
#include <glm/vec3.hpp>
#include <memory>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc::testing {

// Orders that want every piece of the colours in `wanted`, without end, and note what reaches them.
class WantingMode : public GameMode {
public:
    struct Earned {
        TileType type;
        int color;
    };
    static constexpr glm::vec3 ORDER_BOX{3, 8, -0.5f};

    engine::Routine SetTarget(const LevelTarget& /*target*/) override { return {}; }
    bool IsCompleted(bool /*movesLeft*/) const override { return false; }
    void GetShownOrders(std::vector<int>& /*type*/, std::vector<int>& /*amount*/) const override {}
    bool WillBeEarn(TileType type, int color, glm::vec3& targetPos, int& orderID) override {
        ++asked;
        if (!wanted.contains(color)) return false;
        reserved.push_back({type, color});
        targetPos = ORDER_BOX;
        orderID = 0;
        return true;
    }
    bool IsOrderSlot(int orderID) const override { return orderID == 0; }
    void OnTileEarn(TileType type, int color, int /*orderID*/) override { earned.push_back({type, color}); }
    void GetCurrentDemand(std::vector<int>& type, std::vector<int>& amount) const override {
        type = demandTypes;
        amount = demandAmounts;
    }

    std::set<int> wanted;
    std::vector<int> demandTypes, demandAmounts; // what the orders still ask for: order ids and counts
    int asked = 0;
    std::vector<Earned> reserved, earned;
};

// On each pooled effect: counts the copies shown now and notes where the last one appeared.
class ShownEffect : public engine::Component {
public:
    struct Count {
        int shown = 0, appeared = 0;
        glm::vec3 last{0};
    };
    explicit ShownEffect(Count& count) : m_Count(&count) {}
    void OnEnable() override {
        ++m_Count->shown;
        ++m_Count->appeared;
        m_Count->last = Object().Position();
    }
    void OnDisable() override { --m_Count->shown; }

private:
    Count* m_Count;
};

class GoalBoardFixture : public BoardFixture {
protected:
    GoalBoardFixture() {
        std::filesystem::create_directories(m_Dir);
        m_Content = std::make_unique<platform::Content>(m_Dir, std::nullopt, "goal_board_fixture");
        world.CreateObject("GameManager").AddComponent<GameManager>(*m_Store, *m_Content);
        m_Goals.m_GameModeTemplate[std::size_t(LevelTargetType::ORDER)] =
            ComponentTemplate<WantingMode>("Orders", m_TileLook);
        m_BurstTemplate = EffectTemplate("SingleExplosion", m_Bursts);
        m_IceTemplate = EffectTemplate("FxIceBreak", m_IceBreaks);
        Boot(false);
    }
    ~GoalBoardFixture() override {
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }

    // The play scene again, with its goal keeper, in play-test mode or not; with the effects' pools or without.
    void Boot(bool playtest, bool effectPools = true) {
        Refrigerator::Instance().SetPlaytestEnabled(playtest);
        // The last board and goal keeper end first, so that they do not sign out their successors.
        world.UnloadScene("PlayScene");
        Steps(1);
        world.LoadScene("PlayScene");
        SimplePool::Preload(m_Templates.cell, 81, "Cell");
        SimplePool::Preload(m_Templates.tile, 81, "Tile");
        if (effectPools) {
            SimplePool::Preload(m_BurstTemplate, 4, "SingleExplosion");
            SimplePool::Preload(m_IceTemplate, 4, "FxIceBreak");
        }
        m_Bursts = {};
        m_IceBreaks = {};
        m_Mission = &world.CreateObject("MissionManager").AddComponent<MissionManager>(m_Goals);
        Steps(1);
        LevelInfo level;
        level.m_LevelTarget.m_TargetType = LevelTargetType::ORDER;
        level.m_LevelTarget.m_TypeNeed = {0};
        level.m_LevelTarget.m_Quantity = {10};
        level.m_LevelTarget.m_Moves = 20;
        m_Mission->SetMissionFromLevelInfo(level);
    }

    WantingMode& Orders() { return *dynamic_cast<WantingMode*>(m_Mission->Mode()); }
    // A full 9 by 9 board of five plain colours, no two neighbours alike along a row or a column (no line anywhere),
    // with orders that want nothing.
    void DrawFullBoard() {
        std::vector<std::string> rows;
        for (int r = 0; r < 9; ++r) {
            std::string row;
            for (int c = 0; c < 9; ++c)
                row += "BOPGR"[(r + 2 * c) % 5];
            rows.push_back(row);
        }
        Draw(rows);
        Orders().wanted.clear();
    }
    int Score() const { return m_Mission->GetScore(); }
    // The kind on a cell, NONE for an empty one.
    TileType KindAt(int row, int col) {
        const Tile* tile = At(row, col).GetTile();
        return tile ? tile->Type() : TileType::NONE;
    }
    // Steps until `done` holds, at most `limit` frames; answers the frames taken, or -1.
    int StepsUntil(const std::function<bool()>& done, int limit = 240) {
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (done()) return frame;
        }
        return -1;
    }
    static engine::Template EffectTemplate(const char* name, ShownEffect::Count& count) {
        return {name, [name, &count](engine::World& w, engine::GameObject* parent) -> engine::GameObject& {
                    engine::GameObject& o = w.CreateObject(name, parent);
                    o.AddComponent<ShownEffect>(count);
                    return o;
                }};
    }

    std::filesystem::path m_Dir =
        std::filesystem::temp_directory_path() / ("wobblecrest-goal-board-" + std::to_string(getpid()));
    std::unique_ptr<platform::SettingsStore> m_Store = platform::SettingsStore::Open(":memory:");
    std::unique_ptr<platform::Content> m_Content;
    MissionManager::Scene m_Goals;
    MissionManager* m_Mission = nullptr;
    ShownEffect::Count m_Bursts, m_IceBreaks;
    engine::Template m_BurstTemplate, m_IceTemplate;
};

} // namespace wc::testing
