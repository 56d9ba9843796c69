#pragma once
// The real game, headless through the test driver, on a data folder of its own and led to a server by a settings
// file (or offline without one). The server answers in real time while the game runs as fast as it can, so
// `Until` steps the game a frame at a time and lets a moment of real time pass between frames until what the test
// waits for holds.
#include "screens/ui_advert_view.h"
#include "services/admob_controller.h"
#include "tests/driver/driver.h"
#include "tests/server/test_server.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace wc::testing {

struct GameStart {
    std::optional<std::filesystem::path> config{}; // none: offline
    std::optional<int> level{};                    // straight into the play scene on this level
    std::optional<std::filesystem::path> levels{}; // loose level files
    // Stored settings to write before the game boots (a returning player, a passed first advert).
    std::vector<std::pair<std::string, int>> stored{};
};

class OnlineGame {
public:
    static constexpr auto PATIENCE = std::chrono::seconds(10);

    OnlineGame(const std::filesystem::path& dataDir, const GameStart& start) {
        RunOptions options;
        options.dataDir = dataDir;
        options.seed = 11;
        options.config = start.config;
        options.level = start.level;
        options.levels = start.levels;
        ResolveRunOptions(options, "wobblecrest-dev");
        m_Game = std::make_unique<Game>(options, true, "services_test");
        m_Driver = std::make_unique<test::Driver>(*m_Game, glm::ivec2{540, 960},
                                                  engine::ParseIsoTime("2026-06-01T12:00:00Z").value());
        for (const auto& [key, value] : start.stored)
            m_Game->Settings().SetInt(key, value);
        m_Game->Boot();
    }
    ~OnlineGame() {
        m_Driver.reset();
        m_Game.reset();
    }
    OnlineGame(const OnlineGame&) = delete;
    OnlineGame& operator=(const OnlineGame&) = delete;
    OnlineGame(OnlineGame&&) = delete;
    OnlineGame& operator=(OnlineGame&&) = delete;

    Game& game() { return *m_Game; }
    engine::World& world() { return m_Game->World(); }
    nlohmann::json Run(const std::string& line) { return m_Driver->Execute(line); }

    // Steps the game until `done` holds; false when it has not within `PATIENCE` of real time.
    bool Until(const std::function<bool()>& done) {
        const auto give_up = std::chrono::steady_clock::now() + PATIENCE;
        while (!done()) {
            if (std::chrono::steady_clock::now() > give_up) return false;
            world().Step(test::Driver::FRAME);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    // Steps the game a frame, so that what it asks for is sent, and on until the server has answered all of it.
    bool Answered() {
        world().Step(test::Driver::FRAME);
        return Until([this] { return m_Game->Online().Backend().InFlight() == 0; });
    }
    // Advances game time to `seconds` since the run began.
    void WaitUntil(double seconds) {
        const double left = seconds - world().Time().time;
        if (left > 0) Run("wait " + std::to_string(left));
    }

    AdmobController& adverts() { return *AdmobController::Instance(); }
    UIAdvertView& view() { return *adverts().m_View.Get(); }
    // Whether a popup of that object name is open.
    bool PopupOpen(const std::string& name) {
        const nlohmann::json popups = Run("state")["popups"];
        return std::find(popups.begin(), popups.end(), name) != popups.end();
    }

private:
    std::unique_ptr<Game> m_Game;
    std::unique_ptr<test::Driver> m_Driver;
};

} // namespace wc::testing
