#include "play_script.h"

#include "engine/random.h"
#include "scenes/game.h"
#include "tests/driver/driver.h"

#include <array>
#include <bit>
#include <fmt/format.h>
#include <stdexcept>
#include <string_view>
#include <type_traits>

namespace wc::test {

namespace {

// FNV-1a over the bytes of every value fed in.
class Fingerprint {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    void Add(const T& value) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(&value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            Byte(bytes[i]);
    }
    void AddText(std::string_view text) {
        for (const char c : text)
            Byte(static_cast<unsigned char>(c));
        Byte(0);
    }
    std::uint64_t Value() const { return m_Hash; }

private:
    void Byte(unsigned char b) {
        m_Hash ^= b;
        m_Hash *= 0x100000001b3ULL;
    }
    std::uint64_t m_Hash = 0xcbf29ce484222325ULL;
};

void AddObject(Fingerprint& print, const engine::GameObject& object) {
    print.AddText(object.Name());
    print.Add(object.ActiveSelf());
    const glm::vec3 p = object.LocalPosition(), s = object.LocalScale();
    for (const float f : {p.x, p.y, p.z, object.LocalRotation(), s.x, s.y, s.z})
        print.Add(std::bit_cast<std::uint32_t>(f));
    for (const auto& child : object.Children())
        AddObject(print, *child);
}

// The script: from the boot screen, Play into level 1 through the loading overlay; then taps on cells picked by a
// fixed sequence of its own (not the game's generator, which it checks), now and then a drag across the board or the
// Back key, and waits of a few frames between.
class Script {
public:
    std::string NextLine() {
        if (m_Opening < OPENING.size()) return OPENING[m_Opening++];
        if (m_Wait) {
            m_Wait = false;
            return fmt::format("wait {}", double(1 + Below(MAX_WAIT_FRAMES)) / 60);
        }
        m_Wait = true;
        const std::uint32_t kind = Below(10);
        if (kind < 8) return fmt::format("cell {} {}", FIRST_ROW + Below(ROWS), FIRST_COLUMN + Below(COLUMNS));
        if (kind == 8) return fmt::format("drag {} {} {} {}", Below(540), Below(960), Below(540), Below(960));
        return "back";
    }

private:
    static constexpr std::uint32_t MAX_WAIT_FRAMES = 9;
    // Level 1's rows 2 to 6 are cells from column 1 to 7.
    static constexpr std::uint32_t FIRST_ROW = 2, ROWS = 5, FIRST_COLUMN = 1, COLUMNS = 7;
    static constexpr std::array<const char*, 3> OPENING{"settle", "tap PlayButton", "settle"};
    std::size_t m_Opening = 0;
    std::uint32_t Below(std::uint32_t n) {
        m_State = m_State * 1664525u + 1013904223u;
        return (m_State >> 8) % n;
    }
    std::uint32_t m_State = 12345;
    bool m_Wait = false;
};

} // namespace

std::string PlayScript(std::uint64_t seed, const std::filesystem::path& dataDir) {
    RunOptions options;
    options.dataDir = dataDir;
    options.seed = seed;
    ResolveRunOptions(options, "wobblecrest-drive");
    Game game(options, true, "determinism");
    Driver driver(game, {540, 960}, std::chrono::system_clock::time_point(std::chrono::seconds(1'780'000'000)));
    game.Boot();
    engine::World& world = game.World();
    Script script;
    while (world.Time().frameCount < SCRIPT_FRAMES) {
        const std::string line = script.NextLine();
        const nlohmann::json answer = driver.Execute(line);
        // The taps may end the level and lead on to a map, where a cell is no longer there to tap.
        const bool leftTheBoard = answer.value("error", "") == "there is no board in this scene";
        if (!answer.value("ok", false) && !leftTheBoard)
            throw std::runtime_error(fmt::format("'{}' failed: {}", line, answer.dump()));
    }
    Fingerprint print;
    print.Add(world.Time().frameCount);
    print.Add(std::bit_cast<std::uint64_t>(world.Time().time));
    for (const engine::Scene* scene : world.LoadedScenes())
        for (const auto& root : scene->Roots())
            AddObject(print, *root);
    print.Add(world.GameRandom().Range(0, 1 << 30));
    print.Add(world.DecorRandom().Range(0, 1 << 30));
    return fmt::format("{:016x}", print.Value());
}

} // namespace wc::test
