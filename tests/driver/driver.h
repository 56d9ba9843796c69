#pragma once
// The test driver: runs the real game headless at 1/60 s a frame and takes one command a line, answering each with
// one line of JSON. Input goes through the engine's pointer and hit testing, as a finger's would.
#include "engine/clock.h"
#include "scenes/game.h"

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wc::test {

class Driver {
public:
    // Drives `game`, whose window would be `screen` pixels; the wall clock starts at `now`.
    Driver(Game& game, glm::ivec2 screen, std::chrono::system_clock::time_point now);

    // Carries out one command line and answers its JSON reply ({"ok":true,...} or {"ok":false,"error":"..."}).
    nlohmann::json Execute(std::string_view line);
    // The reply to one command line as the single line of text the driver writes. It never throws: a command that
    // fails unexpectedly answers an error, and bytes that are not UTF-8 (a name or a value as typed) are replaced
    // rather than breaking the reply.
    std::string Answer(std::string_view line);

    static constexpr double FRAME = 1.0 / 60;
    static constexpr double SETTLE_LIMIT_SECONDS = 600;

private:
    using Args = std::vector<std::string>;
    nlohmann::json Wait(const Args& args);
    nlohmann::json Settle(const Args& args);
    nlohmann::json Tap(const Args& args, std::string_view rest);
    nlohmann::json Drag(const Args& args);
    nlohmann::json Back(const Args& args);
    nlohmann::json Focus(const Args& args);
    nlohmann::json Type(std::string_view rest);
    nlohmann::json Now(const Args& args);
    nlohmann::json Get(const Args& args);
    nlohmann::json Set(const Args& args, std::string_view rest);
    nlohmann::json Shot(const Args& args);
    nlohmann::json State(const Args& args);
    void AddLevelState(nlohmann::json& reply) const;
    nlohmann::json Swap(const Args& args);
    nlohmann::json CellTap(const Args& args);
    // The window pixel of a board cell's centre, or none off the board or with no board.
    std::optional<glm::vec2> CellScreen(int row, int col) const;
    nlohmann::json NoBoard(const Args& args);

    void Frames(int count);
    bool Waiting() const;

    Game& m_Game;
    engine::ManualClock* m_Clock;
    glm::ivec2 m_Screen;
};

} // namespace wc::test
