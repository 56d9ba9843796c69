/*
 * Turns one line of text into an action on the running game and a JSON reply. Execute splits the
 * line into words, keeps the raw remainder beside them and picks a handler; a handler either
 * queues input on the world and steps frames so that the game takes it in, or only reads and
 * writes state. Answer wraps Execute for callers that need text and no exceptions. The driver
 * moves the game on only by stepping frames, so each command starts from the state the last one
 * left. An input command returns once its input is delivered; settle waits out what that input set
 * off.
 */
#include "tests/driver/driver.h"

#include "board/board.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "engine/camera.h"
#include "engine/drawable.h"
#include "engine/tween.h"
#include "engine/ui/control.h"
#include "goals/mission_manager.h"
#include "platform/image_codec.h"
#include "platform/offscreen.h"
#include "screens/boot_screen.h"
#include "screens/loading_scene.h"
#include "screens/ui_popup.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <functional>
#include <map>
#include <span>
#include <sstream>

namespace wc::test {

namespace {

using engine::PointerPhase;
using nlohmann::json;

constexpr int DRAG_FRAMES = 6; // a finger's drag takes a tenth of a second
// Pixels from the window's corner a drag may reach: a finger may leave the window, never by this much.
constexpr double DRAG_REACH = 1'000'000;

json Ok() {
    return {{"ok", true}};
}
// A failure the handlers foresee is returned as a reply like this one, not thrown, so a caller
// tells success from failure by "ok" alone.
json Error(std::string message) {
    return {{"ok", false}, {"error", std::move(message)}};
}

// The whole text must be the number: "1.5x" leaves ptr short of the end and gives none. from_chars
// also reads "inf" and "nan", which the isfinite test turns away before they reach frame counts or
// coordinates.
std::optional<double> ToNumber(const std::string& text) {
    double value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

// The whole number in the text when it is one and fits an int: never wrapped or cut to fit.
std::optional<int> ToInt(const std::string& text) {
    int value = 0;
    const auto* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // "2147483648" fails through ec, being out of range; "12a" and "3.5" parse a prefix and fail
    // because ptr stops short. "+5" fails too, as from_chars takes no plus sign.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

// Reads the arguments as whole numbers into `out`; the error reply for the first that is none or does not fit.
std::optional<json> ReadInts(std::string_view command, const std::vector<std::string>& args, std::span<int> out) {
    // The size of `out` sets how many arguments are read, so the caller must have checked that
    // `args` holds at least that many. On an error the slots before the bad argument are already
    // filled.
    for (std::size_t i = 0; i < out.size(); ++i) {
        const auto n = ToInt(args[i]);
        if (!n)
            return Error(
                fmt::format("{}: '{}' is not a whole number from {} to {}", command, args[i], INT_MIN, INT_MAX));
        out[i] = *n;
    }
    return std::nullopt;
}

// A control can be tapped when it is tappable and nothing lies over its centre.
bool Reachable(engine::World& world, engine::Control& control) {
    // Tap presses this same centre, so a control that passes here is the one the hit test finds
    // under the finger.
    return control.Tappable() && engine::Input::TopControlAt(world, engine::ScreenCentre(world, control)) == &control;
}

} // namespace

// The driver keeps a reference to the game, which must outlive it. Its callers make it before they
// call Boot, so the first frames already run on this clock and at this screen size.
Driver::Driver(Game& game, glm::ivec2 screen, std::chrono::system_clock::time_point now)
    : m_Game(game), m_Screen(screen) {
    auto clock = std::make_unique<engine::ManualClock>(now);
    // The world takes ownership of the clock on the move below; this plain pointer stays behind so
    // that the now command can set it. Giving the world another clock later would leave the
    // pointer stale.
    m_Clock = clock.get();
    game.World().SetClock(std::move(clock));
    game.World().SetScreenSize(screen);
}

// The one place where the driver steps the world. A count of 0 does nothing, which is how "wait 0"
// passes no time.
void Driver::Frames(int count) {
    for (int i = 0; i < count; ++i)
        m_Game.World().Step(FRAME);
}

json Driver::Execute(std::string_view line) {
    std::istringstream in{std::string(line)};
    std::string command;
    in >> command;
    Args args;
    for (std::string word; in >> word;)
        args.push_back(word);
    // What follows the command word, as typed (for names and texts with spaces).
    std::string_view rest = line.substr(std::min(line.size(), line.find(command) + command.size()));
    // For "tap Play Again" the command is "tap" and the rest becomes "Play Again". Only spaces at
    // the front go: inner and trailing ones stay, and a handler that minds them trims them itself.
    while (!rest.empty() && rest.front() == ' ')
        rest.remove_prefix(1);

    using Handler = std::function<json()>;
    // The handlers capture `args` and `rest` by reference, so the table is built afresh for each
    // line and must not outlive this call.
    const std::map<std::string, Handler, std::less<>> handlers = {
        {"wait", [&] { return Wait(args); }},     {"settle", [&] { return Settle(args); }},
        {"tap", [&] { return Tap(args, rest); }}, {"drag", [&] { return Drag(args); }},
        {"back", [&] { return Back(args); }},     {"type", [&] { return Type(rest); }},
        {"now", [&] { return Now(args); }},       {"get", [&] { return Get(args); }},
        {"set", [&] { return Set(args, rest); }}, {"shot", [&] { return Shot(args); }},
        {"state", [&] { return State(args); }},   {"swap", [&] { return Swap(args); }},
        {"cell", [&] { return CellTap(args); }},  {"focus", [&] { return Focus(args); }},
    };
    if (command.empty()) return Error("empty command");
    auto it = handlers.find(command);
    if (it == handlers.end()) return Error("unknown command '" + command + "'");
    return it->second();
}

std::string Driver::Answer(std::string_view line) {
    json reply;
    try {
        // A command that throws halfway is not undone: frames already stepped and input already
        // queued stay as they are when the error reply is made.
        reply = Execute(line);
    } catch (const std::exception& e) {
        reply = Error(std::string("the command failed: ") + e.what());
    }
    // An indent of -1 keeps the reply on one line, and a line break inside a string is written as
    // an escape, so one reply is one line of output.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

json Driver::Wait(const Args& args) {
    if (args.size() != 1) return Error("usage: wait SECONDS");
    const auto seconds = ToNumber(args[0]);
    // The longest wait is 600 * 100 = 60,000 s, about 3.6 million frames, which keeps the cast to
    // int below in range.
    if (!seconds || *seconds < 0 || *seconds > SETTLE_LIMIT_SECONDS * 100) return Error("wait: bad number of seconds");
    // Part of a frame counts as a whole one: 0.51 s is 30.6 frames and steps 31. The 1e-9 stops a
    // quotient that rounding left a hair above a whole number from costing an extra frame.
    Frames(int(std::ceil(*seconds / FRAME - 1e-9)));
    return Ok();
}

bool Driver::Waiting() const {
    // Nothing is moving: no routine runs, no tween plays and no scene is still loading.
    engine::World& world = m_Game.World();
    if (world.Routines().RunningCount() != 0 || world.GetTweens().PlayingCount() != 0 || world.Loading()) return false;
    // A boot screen waits until Play shows, and a scene change until its overlay has gone.
    if (const FirstScene* boot = FirstScene::Current(); boot && !boot->Ready()) return false;
    // The overlay is asked about apart from world.Loading(), since it can still be up once the
    // scene itself has loaded.
    if (UILoadingScene::Current()) return false;
    // In a level, the player is waited for once the intro has let the board take moves and nothing is in flight.
    const GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    // Without a board, as on the map, the checks above decide alone.
    return !board || (board->LevelStarted() && board->FishFlying() == 0);
}

json Driver::Settle(const Args& args) {
    if (!args.empty()) return Error("usage: settle");
    // At rest for two frames running: the frame after a move ends is the one in which the board asks whether the
    // level has ended, and may open a panel.
    const int limit = int(SETTLE_LIMIT_SECONDS / FRAME);
    bool restedBefore = false;
    for (int frames = 0; frames < limit; ++frames) {
        // The first pass never counts as rest, so at least one frame runs before the game is
        // judged. A game already at rest steps twice and answers "frames": 2.
        const bool rests = frames > 0 && Waiting();
        if (rests && restedBefore) return {{"ok", true}, {"frames", frames}};
        restedBefore = rests;
        Frames(1);
    }
    // A routine or tween that never ends comes out here as an error instead of holding the caller
    // for good.
    return Error("settle: the game did not come to rest in 600 s of game time");
}

json Driver::Tap(const Args& args, std::string_view rest) {
    if (args.empty()) return Error("usage: tap NAME");
    engine::World& world = m_Game.World();
    std::string name(rest); // names may hold spaces; a space after the name is none of it
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back())))
        name.pop_back();
    engine::Control* target = nullptr;
    bool found = false;
    // Several active controls may share a name, so the search goes on past covered ones to the
    // first that can be tapped. `found` remembers that the name was seen, which keeps "covered"
    // apart from "not there" in the errors below.
    for (engine::Control* c : world.Controls()) {
        if (c->Object().Name() != name || !c->IsActive()) continue;
        found = true;
        if (Reachable(world, *c)) {
            target = c;
            break;
        }
    }
    if (!found) return Error("tap: no visible control named '" + name + "'");
    if (!target) return Error("tap: '" + name + "' is covered or cannot be tapped now");
    const glm::vec2 at = engine::ScreenCentre(world, *target);
    // Press and release go in separate frames, so the world steps once with the pointer down.
    world.GetInput().QueuePointer(PointerPhase::Down, at);
    Frames(1);
    world.GetInput().QueuePointer(PointerPhase::Up, at);
    Frames(1);
    return Ok();
}

json Driver::Drag(const Args& args) {
    if (args.size() != 4) return Error("usage: drag X Y X Y");
    // All four coordinates are checked before the pointer goes down, so a bad one cannot leave a
    // drag half made with the finger still pressed.
    double v[4];
    for (int i = 0; i < 4; ++i) {
        const auto n = ToNumber(args[std::size_t(i)]);
        if (!n || std::abs(*n) > DRAG_REACH) return Error("drag: bad coordinate '" + args[std::size_t(i)] + "'");
        v[i] = *n;
    }
    engine::Input& input = m_Game.World().GetInput();
    const glm::vec2 from{float(v[0]), float(v[1])}, to{float(v[2]), float(v[3])};
    input.QueuePointer(PointerPhase::Down, from);
    Frames(1);
    for (int i = 1; i <= DRAG_FRAMES; ++i) {
        // The moves are evenly spaced: a drag of 60 pixels goes 10, 20 and so on to 60. The last
        // lands on `to`, where the release follows, and the whole drag takes 1 + 6 + 1 = 8 frames.
        input.QueuePointer(PointerPhase::Move, from + (to - from) * (float(i) / DRAG_FRAMES));
        Frames(1);
    }
    input.QueuePointer(PointerPhase::Up, to);
    Frames(1);
    return Ok();
}

// One frame delivers the key press. A panel or scene change it starts may still be under way when
// the reply comes, so settle before reading the result.
json Driver::Back(const Args& args) {
    if (!args.empty()) return Error("usage: back");
    m_Game.World().GetInput().QueueBack();
    Frames(1);
    return Ok();
}

json Driver::Focus(const Args& args) {
    if (!args.empty()) return Error("usage: focus");
    m_Game.World().GetInput().QueueFocusGained();
    Frames(1);
    return Ok();
}

// Takes the raw remainder rather than the words, so runs of spaces inside the text and spaces
// after it are typed as given.
json Driver::Type(std::string_view rest) {
    if (rest.empty()) return Error("usage: type TEXT");
    m_Game.World().GetInput().QueueText(std::string(rest));
    Frames(1);
    return Ok();
}

json Driver::Now(const Args& args) {
    if (args.size() != 1) return Error("usage: now ISO-TIME");
    const auto time = engine::ParseIsoTime(args[0]);
    if (!time) return Error("now: not a date and time: '" + args[0] + "'");
    // No frame is stepped: the new time is there for whatever reads the clock next.
    m_Clock->Set(*time);
    return Ok();
}

json Driver::Get(const Args& args) {
    if (args.size() != 1) return Error("usage: get KEY");
    json reply = Ok();
    // A key with no value is not an error: the reply is ok with a null value. Otherwise the JSON
    // type shows how the value is stored, a number or a string.
    const auto value = m_Game.Settings().Get(args[0]);
    if (!value)
        reply["value"] = nullptr;
    else if (const auto* i = std::get_if<std::int64_t>(&*value))
        reply["value"] = *i;
    else
        reply["value"] = std::get<std::string>(*value);
    return reply;
}

json Driver::Set(const Args& args, std::string_view rest) {
    if (args.size() < 2) return Error("usage: set KEY VALUE");
    const std::string& key = args[0];
    // `rest` begins with the key, so cutting its length leaves the value as typed, inner spaces
    // included.
    std::string_view value = rest.substr(std::min(rest.size(), key.size()));
    while (!value.empty() && value.front() == ' ')
        value.remove_prefix(1);
    const std::string text(value);
    // A whole number that fits is stored as one; anything else as text.
    const auto whole = ToInt(text);
    // "set KEY 007" stores the number 7, while "3000000000", too big for an int, and "5" with a
    // space after it are stored as text.
    const bool taken = whole ? m_Game.Settings().SetInt(key, *whole) : m_Game.Settings().SetString(key, text);
    return taken ? Ok() : Error("set: the settings store refused the write (the log says why)");
}

json Driver::Shot(const Args& args) {
    if (args.size() != 1) return Error("usage: shot FILE");
    // The frame buffer is made for this one picture at the driver's screen size, and no frame is
    // stepped, so taking a shot does not change the course of a run. The list is built for the
    // same device that presents it.
    platform::Offscreen screen(m_Screen.x, m_Screen.y, m_Game.Content());
    if (!screen.Valid()) return Error("shot: cannot make a frame buffer");
    engine::DrawList list;
    m_Game.World().BuildDrawList(screen.Device(), list);
    screen.Device().Present(list);
    if (!platform::WritePng(args[0], screen.Capture())) return Error("shot: cannot write '" + args[0] + "'");
    return Ok();
}

json Driver::State(const Args& args) {
    if (!args.empty()) return Error("usage: state");
    engine::World& world = m_Game.World();
    json reply = Ok();
    const engine::Scene* scene = world.ActiveScene();
    reply["scene"] = scene ? json(scene->Name()) : json(nullptr);
    // The panels open now, by object name, each once.
    std::vector<const UIPopup*> open;
    // Open panels are found from what is drawn, by walking up from each drawable to its popup. A
    // panel with several drawables turns up several times, hence the search in `open`; entries in
    // the list may be null.
    for (engine::Component* c : world.Drawables().Items()) {
        const UIPopup* popup = c ? c->Object().GetComponentInParent<UIPopup>() : nullptr;
        if (popup && popup->IsOpen() && std::find(open.begin(), open.end(), popup) == open.end()) open.push_back(popup);
    }
    json popups = json::array();
    for (const UIPopup* popup : open)
        popups.push_back(popup->Object().Name());
    reply["popups"] = popups;
    json controls = json::array();
    // The same test as in tap, so a name listed here is one that tap can press while nothing has
    // moved on.
    for (engine::Control* c : world.Controls())
        if (Reachable(world, *c)) controls.push_back(c->Object().Name());
    reply["controls"] = controls;
    json texts = json::array();
    for (engine::Component* c : world.Drawables().Items())
        if (const auto* t = dynamic_cast<const engine::TextRenderer*>(c); t && t->Visible()) texts.push_back(t->m_Text);
    reply["texts"] = texts;
    reply["coins"] = m_Game.Settings().GetInt("Coin", GlobalConfig::START_COIN);
    AddLevelState(reply);
    return reply;
}

void Driver::AddLevelState(json& reply) const {
    const GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    const MissionManager* goals = gm ? gm->MissionMgrInstance() : nullptr;
    // With no level in play the keys below are left out altogether, so a reader must check for
    // "board" or "result" before using them.
    if (!board || !goals) return;
    // A copy, so that the board can write its present state into it without touching the level the
    // goals hold.
    LevelInfo li = goals->GetLevelInfo() ? *goals->GetLevelInfo() : LevelInfo{};
    board->GetLevelInfo(li);
    reply["board"] = json::parse(li.ToJson());
    reply["score"] = goals->GetScore();
    reply["movesLeft"] = goals->GetMovesLeft();
    json orders = json::array();
    std::vector<int> kinds, counts;
    goals->GetShownOrders(kinds, counts);
    // The two lists run in parallel; each order goes out as a pair, kind first and then count.
    for (std::size_t i = 0; i < kinds.size(); ++i)
        orders.push_back({kinds[i], counts[i]});
    reply["orders"] = orders;
    // Null until the level has ended, which lets a player loop go on making moves while "result"
    // is null.
    const std::optional<bool> result = board->LevelResult();
    reply["result"] = result ? json(*result ? "won" : "lost") : json(nullptr);
    reply["ready"] = board->InputOpen();
}

std::optional<glm::vec2> Driver::CellScreen(int row, int col) const {
    const GameManager* gm = GameManager::Instance();
    const Board* board = gm ? gm->BoardInstance() : nullptr;
    const engine::Camera* camera = m_Game.World().MainCamera();
    // Rows run from 0 to Height() - 1 and columns from 0 to Width() - 1. A missing board or camera
    // gives none as well, so callers that want to name a missing board check for it first.
    if (!board || !camera || row < 0 || col < 0 || row >= board->Height() || col >= board->Width()) return std::nullopt;
    return camera->ViewFor(m_Game.World().ScreenSize()).WorldToScreen(board->CellCentre(row, col));
}

json Driver::CellTap(const Args& args) {
    if (args.size() != 2) return Error("usage: cell ROW COL");
    std::array<int, 2> cell{};
    if (auto bad = ReadInts("cell", args, cell)) return *bad;
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->BoardInstance()) return NoBoard(args);
    const auto at = CellScreen(cell[0], cell[1]);
    if (!at) return Error("cell: no such cell on this board");
    engine::Input& input = m_Game.World().GetInput();
    input.QueuePointer(PointerPhase::Down, *at);
    Frames(1);
    input.QueuePointer(PointerPhase::Up, *at);
    Frames(1);
    return Ok();
}

json Driver::Swap(const Args& args) {
    if (args.size() != 4) return Error("usage: swap ROW COL ROW COL");
    std::array<int, 4> v{};
    if (auto bad = ReadInts("swap", args, v)) return *bad;
    const GameManager* gm = GameManager::Instance();
    if (!gm || !gm->BoardInstance()) return NoBoard(args);
    // In 64 bits: the distance between two ints may not fit one.
    const auto apart = [](int a, int b) { return std::llabs(std::int64_t{a} - std::int64_t{b}); };
    // Neighbours differ by one step in one direction: (2,3) and (2,4) give 0 + 1 = 1. A diagonal
    // pair gives 2 and a cell with itself 0, and both are refused.
    if (apart(v[0], v[2]) + apart(v[1], v[3]) != 1) return Error("swap: the two cells are not neighbours");
    const auto from = CellScreen(v[0], v[1]), to = CellScreen(v[2], v[3]);
    if (!from || !to) return Error("swap: no such cell on this board");
    // Goes through the drag command, so the pixels travel as text and meet the same checks as
    // typed ones. An ok reply means the drag was made, not that the board accepted the swap;
    // settle and then state show that.
    json reply = Drag({std::to_string(from->x), std::to_string(from->y), std::to_string(to->x), std::to_string(to->y)});
    // The pixels dragged between, so that a run can be replayed by hand in a window of the same size.
    if (reply.value("ok", false)) {
        reply["from"] = {from->x, from->y};
        reply["to"] = {to->x, to->y};
    }
    return reply;
}

json Driver::NoBoard(const Args&) {
    return Error("there is no board in this scene");
}

} // namespace wc::test
