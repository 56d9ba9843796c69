#include "scenes/play_scene.h"

#include "board/board.h"
#include "board/cell_look.h"
#include "board/fixture_look.h"
#include "board/tile.h"
#include "board/tile_look.h"
#include "engine/camera.h"
#include "engine/drawable.h"

#include <fmt/format.h>
#include <memory>
#include <string>

namespace wc {

namespace {

using namespace engine;

std::string Picture(std::string_view name) {
    return fmt::format("pictures/{}.png", name);
}

// The pictures of every piece kind, floor and fixture, and the templates made from them: shared by the scene's
// objects for as long as the world runs.
struct PlayLooks {
    TileLook tile;
    CellLook cell;
    FixtureLook fixture;
};

PlayLooks MakeLooks() {
    PlayLooks looks;
    TileLook& t = looks.tile;
    for (int c = 0; c < COLOUR_COUNT; ++c) {
        const auto i = std::size_t(c);
        t.m_NormalSprites[i] = Picture(fmt::format("piece_{}", c));
        t.m_VerticalSprites[i] = Picture(fmt::format("striped_v_{}", c));
        t.m_HorizonalSprites[i] = Picture(fmt::format("striped_h_{}", c));
        t.m_WrappedSprites[i] = Picture(fmt::format("wrapped_{}", c));
    }
    t.m_BombSprites = Picture("piece_bomb");
    t.m_NutellaSprites = Picture("nutella");
    for (int i = 0; i < 4; ++i)
        t.m_IceCubeSprite[std::size_t(i)] = Picture(fmt::format("ice_cube_{}", i + 1));
    t.m_JamSprite = Picture("jam");
    t.m_RandomSprite = Picture("piece_random");
    t.m_ChesireSprite = Picture("chesire");
    t.m_ChocolateSprite = Picture("chocolate");
    t.m_ChocolateBallSprite = Picture("chocolate_ball");
    t.m_GreenJellySprite = Picture("green_jelly");
    t.m_ChickenFlySprite = Picture("chicken_fly");
    t.m_ChickenTargetSprite = Picture("chicken_target");
    t.m_GiftBoxAvatar = Picture("gift_box");

    CellLook& c = looks.cell;
    const char* floors[CELL_TYPE_COUNT] = {"",
                                           "",
                                           "floor_ice_1",
                                           "floor_cookie_1",
                                           "floor_nutella",
                                           "floor_ice_2",
                                           "floor_ice_3",
                                           "floor_green_jelly",
                                           "floor_red_jelly",
                                           "belt_straight",
                                           "belt_straight",
                                           "belt_straight",
                                           "belt_straight",
                                           "floor_cookie_2",
                                           "floor_random",
                                           "floor_path_0"};
    for (int i = 0; i < CELL_TYPE_COUNT; ++i)
        c.m_CellSprites[std::size_t(i)] = *floors[i] ? Picture(floors[i]) : std::string();
    c.m_EventPathSprite = {Picture("floor_path_0"), Picture("floor_path_1"), Picture("floor_path_2")};
    c.m_SpriteList = {Picture("cell_dark"), Picture("cell_light")};
    c.m_NetLockSprite = Picture("lock_net");
    c.m_LockSprite = Picture("lock_nutella");

    FixtureLook& f = looks.fixture;
    f.m_SpriteTeleList = {Picture("portal_exit"), Picture("portal_entrance")};
    f.m_BeltSprites = {Picture("belt_bend_a"), Picture("belt_bend_b"), Picture("belt_straight")};
    f.m_StartBoostSprites = {Picture("start_boost_1"), Picture("start_boost_2"), Picture("start_boost_3")};
    f.m_ArrowSprite = Picture("start_boost_arrow");
    f.m_SpawnerSprite = Picture("spawner");
    f.m_SaveZoneSprite = Picture("save_zone");
    f.m_BorderSprites = {Picture("border_outer"), Picture("border_inner"), Picture("border_straight")};
    f.m_FishSprites = {Picture("fish"), Picture("fish_2x2"), Picture("fish_2x1"), Picture("fish_2x1")};
    return looks;
}

template <class T, class Look> Template Made(const char* name, const Look& look) {
    return {name, [name, &look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject(name, parent);
                o.AddComponent<T>(look);
                return o;
            }};
}

void BuildPlayScene(World& world, Scene&, const PlayLooks& looks) {
    GameObject& cameraObject = world.CreateObject("Main Camera");
    cameraObject.SetLocalPosition({0, 0, -10});
    cameraObject.AddComponent<Camera>().m_Background = {0.99f, 0.80f, 0.87f, 1};
    constexpr float W = 2 * DESIGN_HALF_WIDTH, H = 2 * DESIGN_HALF_HEIGHT, BACK = 10;
    GameObject& background = world.CreateObject("Background");
    background.SetLocalPosition({0, 0, BACK});
    auto& sky = background.AddComponent<SpriteRenderer>();
    sky.m_Picture = Picture("background");
    sky.m_Size = {W, H};
    sky.m_SortingOrder = -10;

    Board::Templates t;
    t.cell = Made<Cell>("Cell", looks.cell);
    t.tile = Made<Tile>("Tile", looks.tile);
    t.border = Made<CellBorder>("CellBorder", looks.fixture);
    t.fish = Made<Fish>("Fish", looks.fixture);
    t.way = Made<Way>("Way", looks.fixture);
    t.spawner = Made<Spawner>("Spawner", looks.fixture);
    t.saveZone = Made<SaveZone>("SaveZone", looks.fixture);
    t.convayor = Made<Convayor>("Convayor", looks.fixture);
    t.startBoost = Made<StartBoost>("StartBoost", looks.fixture);
    world.CreateObject("Board").AddComponent<Board>(std::move(t));
}

} // namespace

void RegisterPlayScene(World& world) {
    auto looks = std::make_shared<const PlayLooks>(MakeLooks());
    world.RegisterScene("PlayScene", [looks](World& w, Scene& s) { BuildPlayScene(w, s, *looks); });
}

} // namespace wc
