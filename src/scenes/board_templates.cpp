/*
 * Names the pictures of everything on the board, and turns those names into templates that build
 * the board's objects on demand. MakeLooks fills one PlayLooks record, and BoardTemplates wraps
 * its parts in functions that create an object and give it its components. Those functions refer
 * to the record and do not copy it, so it must stay alive and in place for as long as the
 * templates are used. WarmPiecePictures is a separate step that passes a chosen part of the piece
 * pictures to the world.
 */
#include "scenes/board_templates.h"

#include "board/tile.h"
#include "engine/animator.h"
#include "engine/drawable.h"
#include "scenes/chicken_templates.h"
#include "scenes/chocolate_templates.h"
#include "scenes/effect_templates.h"
#include "scenes/hazard_templates.h"
#include "scenes/hud_parts.h"
#include "scenes/jam_templates.h"
#include "scenes/piece_animations.h"
#include "scenes/piece_templates.h"

#include <fmt/format.h>

namespace wc {

using namespace engine;
using hud::Picture;

namespace {

// Makes a template for an object whose one component takes a look in its constructor. Both the
// name's pointer and the look's reference are held by the function, so pass a string literal and a
// look that outlives the template, never a temporary.
template <class T, class Look> Template Made(const char* name, const Look& look) {
    return {name, [name, &look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject(name, parent);
                o.AddComponent<T>(look);
                return o;
            }};
}

// A cell, with the animator that plays its floor's changes.
Template CellTemplate(const CellLook& look) {
    return {"Cell", [&look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Cell", parent);
                o.AddComponent<Cell>(look);
                // One animator carries both the grass and the chocolate floor states, so the two
                // sets share a single component on the cell.
                auto& animator = o.AddComponent<Animator>();
                AddGrassStates(animator);
                AddChocolateFloorStates(animator);
                return o;
            }};
}

// The piece: its look, and its animator with the piece's states.
Template PieceTemplate(const TileLook& look) {
    return {"Tile", [&look](World& w, GameObject* parent) -> GameObject& {
                GameObject& o = w.CreateObject("Tile", parent);
                o.AddComponent<Tile>(look);
                AddPieceStates(o.AddComponent<Animator>());
                return o;
            }};
}

} // namespace

// Warms the plain, striped and wrapped pictures of every colour, then the bomb, chocolate and
// green jelly ones. The look's other pictures, such as the ice cubes and the jam, are not
// included. Entries with an empty name are skipped, so a partly filled look is accepted.
void WarmPiecePictures(World& world, const TileLook& look) {
    for (const TileLook::PerColour* list :
         {&look.m_NormalSprites, &look.m_VerticalSprites, &look.m_HorizonalSprites, &look.m_WrappedSprites})
        for (const std::string& picture : *list)
            if (!picture.empty()) world.WarmPicture(picture);
    for (const std::string& picture : {look.m_BombSprites, look.m_ChocolateSprite, look.m_GreenJellySprite})
        if (!picture.empty()) world.WarmPicture(picture);
}

PlayLooks MakeLooks() {
    PlayLooks looks;
    // This and the later short names are references into the record, so filling them fills what is
    // returned.
    TileLook& t = looks.tile;
    // The colour's number is both the index and the picture's suffix: colour 2 gets "piece_2",
    // "striped_v_2", "striped_h_2" and "wrapped_2". The burst colours further down are listed by
    // the same index, so reordering one means reordering all.
    for (int c = 0; c < COLOUR_COUNT; ++c) {
        const auto i = std::size_t(c);
        t.m_NormalSprites[i] = Picture(fmt::format("piece_{}", c));
        t.m_VerticalSprites[i] = Picture(fmt::format("striped_v_{}", c));
        t.m_HorizonalSprites[i] = Picture(fmt::format("striped_h_{}", c));
        t.m_WrappedSprites[i] = Picture(fmt::format("wrapped_{}", c));
    }
    t.m_BombSprites = Picture("piece_bomb");
    t.m_NutellaSprites = Picture("nutella");
    // The pictures count from 1 and the list from 0, so index 0 holds "ice_cube_1" and index 3
    // holds "ice_cube_4".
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
    // The piece colours as the bursts read them: blue, orange, purple, green, red, yellow.
    t.m_TileColor = {glm::vec4{0.18f, 0.61f, 0.94f, 1}, {1.0f, 0.56f, 0.12f, 1},  {0.61f, 0.3f, 0.94f, 1},
                     {0.31f, 0.76f, 0.18f, 1},          {0.94f, 0.18f, 0.29f, 1}, {1.0f, 0.83f, 0.12f, 1}};
    AddPieceTemplates(t);

    CellLook& c = looks.cell;
    // Indexed by the cell type's number, so the order must follow the type's values: entries 9 to
    // 12 share the straight belt, and entry 13 is the second cookie floor. An empty string marks a
    // type with no floor picture of its own. A new type needs an entry here, since an entry left
    // out would be a null pointer and the loop below reads the first character of each.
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
    // A blank entry is stored as an empty string and does not go through Picture.
    for (int i = 0; i < CELL_TYPE_COUNT; ++i)
        c.m_CellSprites[std::size_t(i)] = *floors[i] ? Picture(floors[i]) : std::string();
    c.m_EventPathSprite = {Picture("floor_path_0"), Picture("floor_path_1"), Picture("floor_path_2")};
    c.m_SpriteList = {Picture("cell_dark"), Picture("cell_light")};
    c.m_NetLockSprite = Picture("lock_net");
    c.m_LockSprite = Picture("lock_nutella");

    FixtureLook& f = looks.fixture;
    // These lists are also read by position, so the order within the braces matters: here 0 is the
    // exit and 1 the entrance.
    f.m_SpriteTeleList = {Picture("portal_exit"), Picture("portal_entrance")};
    f.m_BeltSprites = {Picture("belt_bend_a"), Picture("belt_bend_b"), Picture("belt_straight")};
    f.m_StartBoostSprites = {Picture("start_boost_1"), Picture("start_boost_2"), Picture("start_boost_3")};
    f.m_ArrowSprite = Picture("start_boost_arrow");
    f.m_SpawnerSprite = Picture("spawner");
    f.m_SaveZoneSprite = Picture("save_zone");
    f.m_BorderSprites = {Picture("border_outer"), Picture("border_inner"), Picture("border_straight")};
    f.m_FishSprites = {Picture("fish"), Picture("fish_2x2"), Picture("fish_2x1"), Picture("fish_3x2")};
    return looks;
}

// The templates point into `looks`, so the caller must keep that record for as long as the board
// may build from them.
Board::Templates BoardTemplates(const PlayLooks& looks) {
    Board::Templates t;
    t.cell = CellTemplate(looks.cell);
    t.tile = PieceTemplate(looks.tile);
    t.border = Made<CellBorder>("CellBorder", looks.fixture);
    t.fish = Made<Fish>("Fish", looks.fixture);
    t.way = Made<Way>("Way", looks.fixture);
    t.spawner = Made<Spawner>("Spawner", looks.fixture);
    t.saveZone = Made<SaveZone>("SaveZone", looks.fixture);
    t.convayor = Made<Convayor>("Convayor", looks.fixture);
    t.startBoost = Made<StartBoost>("StartBoost", looks.fixture);
    // Template names must differ across these sets: merging and emplacing keep the entry already
    // there, so a later template of the same name would be left out without a word.
    t.pooled.merge(EffectTemplates());
    t.pooled.merge(ChocolateTemplates());
    t.pooled.merge(JamTemplates());
    t.pooled.emplace("ButterFly", ButterFlyTemplate());
    // Unlike the templates above, this one captures nothing and sets its picture, size and order
    // itself each time a frame is built.
    t.selectFrame = {"SelectFrame", [](World& w, GameObject* parent) -> GameObject& {
                         GameObject& o = w.CreateObject("SelectFrame", parent);
                         auto& frame = o.AddComponent<SpriteRenderer>();
                         frame.m_Picture = Picture("select_frame");
                         frame.m_Size = {1.2f, 1.2f};
                         frame.m_SortingOrder = 1; // over the cells, under the pieces' own order
                         return o;
                     }};
    return t;
}

} // namespace wc
