/*
 * Composes a world's scenery from a few tinted pictures, adds the dots between level buttons and
 * covers a world with a cloud that starts hidden. What varies is drawn from a hash of the world's
 * number and the sweet's index, with no random state, so rebuilding a world gives the same
 * picture. `BuildScenery` has to run before `BuildTrail`, which finds the "Background" child by
 * name and hangs its dots there. The shared sorting orders keep ground, trail and sweets below the
 * buttons, and clouds above them.
 */
#include "scenes/map_scenery.h"

#include "engine/drawable.h"
#include "engine/spline.h"
#include "scenes/hud_parts.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>

namespace wc::map {

namespace {

using namespace engine;

// The meadow's colours, one set a world in turn: strawberry, mint, lemon, blueberry, peach, lilac, pistachio.
constexpr std::array<glm::vec4, 7> GROUND_TINTS = {{{1.00f, 0.86f, 0.91f, 1},
                                                    {0.82f, 0.97f, 0.88f, 1},
                                                    {1.00f, 0.96f, 0.78f, 1},
                                                    {0.84f, 0.90f, 1.00f, 1},
                                                    {1.00f, 0.88f, 0.78f, 1},
                                                    {0.92f, 0.85f, 1.00f, 1},
                                                    {0.88f, 0.96f, 0.76f, 1}}};
constexpr std::array<glm::vec4, 5> SWEET_TINTS = {
    {{1, 1, 1, 1}, {1, 0.85f, 0.9f, 1}, {0.85f, 0.95f, 1, 1}, {1, 0.95f, 0.8f, 1}, {0.9f, 1, 0.88f, 1}}};
struct Piece {
    const char* picture;
    glm::vec2 size;
};
constexpr std::array<Piece, 5> SWEETS = {{{"map_tree", {2.2f, 2.6f}},
                                          {"map_house", {2.4f, 2.4f}},
                                          {"map_cane", {1.2f, 2.2f}},
                                          {"map_hill", {4.2f, 2.0f}},
                                          {"map_lolly", {1.3f, 2.1f}}}};
constexpr int SWEETS_PER_WORLD = 9;
constexpr float PATH_CLEAR = 2.0f; // sweets stand at least this far from the middle of the winding path
constexpr int TRAIL_DOTS = 3;      // between two buttons
constexpr float TRAIL_DOT = 0.32f;

// A small hash of the world and the piece: the same world always gets the same scenery.
std::uint32_t Mix(std::uint32_t a, std::uint32_t b) {
    // Unsigned arithmetic wraps around by definition, so the result is the same on every platform.
    // Changing a constant here rearranges the sweets of all worlds.
    std::uint32_t h = a * 0x9E3779B1u ^ (b + 0x7F4A7C15u + (a << 6) + (a >> 2));
    h ^= h >> 15;
    h *= 0x2C1B3C6Du;
    h ^= h >> 12;
    return h;
}
// Maps a hash to 0 up to 0.9999 in steps of 1/10000; a hash ending in 6789 gives 0.6789.
float Unit(std::uint32_t h) {
    return float(h % 10'000) / 10'000.f;
}

} // namespace

void BuildScenery(World& world, GameObject& worldObject, int worldNumber) {
    GameObject& background = world.CreateObject("Background", &worldObject);
    // The extra 0.04 makes neighbouring grounds overlap by a hair, so no gap shows at the seam.
    SpriteRenderer& ground = hud::Sprite(world, background, "Ground", "map_ground", {0, WORLD_HEIGHT / 2, 0},
                                         {WORLD_WIDTH, WORLD_HEIGHT + 0.04f}, SCENERY_ORDER);
    // World numbers must start at 1. The tints repeat after seven, so world 8 is strawberry again;
    // mirroring the even worlds makes neighbours differ further.
    ground.m_Color = GROUND_TINTS[std::size_t(worldNumber - 1) % GROUND_TINTS.size()];
    ground.m_FlipX = worldNumber % 2 == 0;
    const auto seed = std::uint32_t(worldNumber);
    // Each sweet has a band of 21.52 / 9 = 2.39 units and stands between 0.2 and 0.8 of its
    // height, so the anchors of two neighbours are at least 0.4 of a band apart. Different shifts
    // of one hash choose the picture, place and tint.
    for (int i = 0; i < SWEETS_PER_WORLD; ++i) {
        const std::uint32_t h = Mix(seed, std::uint32_t(i));
        const Piece& piece = SWEETS[(h >> 3) % SWEETS.size()];
        // Spread up the world in bands, each sweet to one side of the path.
        const float y = (float(i) + 0.2f + 0.6f * Unit(h >> 7)) * WORLD_HEIGHT / SWEETS_PER_WORLD;
        const float side = (h & 1) ? 1.f : -1.f;
        // Gives a distance from 3.6 to just under 5.8, beyond the 3.0 the path swings to either
        // side.
        const float x = side * (PATH_CLEAR + 1.6f + 2.2f * Unit(h >> 11));
        SpriteRenderer& sweet = hud::Sprite(world, background, fmt::format("Sweet{}", i + 1), piece.picture, {x, y, 0},
                                            piece.size, SCENERY_ORDER + 2 + (i % 2));
        sweet.m_Pivot = {0.5f, 0.1f};
        sweet.m_FlipX = side > 0;
        sweet.m_Color = SWEET_TINTS[(h >> 17) % SWEET_TINTS.size()];
    }
}

void BuildTrail(World& world, const std::vector<GameObject*>& worlds, const std::vector<glm::vec3>& points,
                int levelsPerWorld) {
    // Adding to `i` rather than subtracting from the size keeps an empty list from wrapping
    // around; fewer than two points lay no dots.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        // A stretch belongs to the world of its lower button: at 15 levels a world, index 14 is
        // still in the first, though its dots lead into the second. This needs every world before
        // the last to be full.
        GameObject* owner = worlds[i / std::size_t(levelsPerWorld)];
        GameObject* background = owner ? owner->FindChild("Background") : nullptr;
        if (!background) continue;
        for (int d = 1; d <= TRAIL_DOTS; ++d) {
            // Gives 0.25, 0.5 and 0.75, so no dot lands on a button.
            const float t = float(d) / float(TRAIL_DOTS + 1);
            // The curve is in world positions while the dot is placed relative to the background,
            // hence the subtraction.
            const glm::vec3 at = HermitePoint(points, int(i), t) - background->Position();
            hud::Sprite(world, *background, "Dot", "map_path_dot", {at.x, at.y, 0}, glm::vec2(TRAIL_DOT),
                        SCENERY_ORDER + 1);
        }
    }
}

void BuildCloud(World& world, GameObject& worldObject, const char* name) {
    GameObject& cloud = world.CreateObject(name, &worldObject);
    cloud.SetLocalPosition({0, WORLD_HEIGHT / 2, 0});
    constexpr std::array<glm::vec3, 5> PUFFS = {
        {{-2.6f, -6.5f, 0}, {2.4f, -3.0f, 0}, {-1.8f, 1.0f, 0}, {2.6f, 4.6f, 0}, {-2.2f, 7.6f, 0}}};
    // Covers exactly one world, and at 0.86 opacity lets a little of it show through; the puffs
    // lie one order above.
    SpriteRenderer& veil = hud::Sprite(world, cloud, "Veil", "shade", {0, 0, 0}, {WORLD_WIDTH, WORLD_HEIGHT}, 30);
    veil.m_Color = {0.97f, 0.95f, 1.0f, 0.86f};
    for (std::size_t i = 0; i < PUFFS.size(); ++i)
        hud::Sprite(world, cloud, fmt::format("Puff{}", i + 1), "map_cloud", PUFFS[i], {7.5f, 4.2f}, 31);
    cloud.SetActive(false);
}

} // namespace wc::map
