#pragma once
// The animations of a piece and of its views: how a piece wobbles, pops, squashes and shakes, how a jelly fountain,
// a spider and a cream cake play their triggers, and a burst of sparkles. Each is quick and ends at rest: the rules
// wait for some of them, and none may loop on its own, or the board would never settle.
//
// The piece's states move its picture ("TileImage") and its attachment together, never the piece object itself,
// which its walk and its pull onto the cell move and squeeze.
#include "engine/animator.h"

#include <array>
#include <string>

namespace wc {

// "reset", "MissUp", "MissDown", "MissLeft", "MissRight", "ComboAppear", "ExplosionWaiting", "Explosion", "Selfie"
// (again and again while the bool "SelfieLoop" holds), "Random", "comboNote", "endMove", "houseFinish", "jamGrow"
// (jam wells up over its cell).
void AddPieceStates(engine::Animator& animator);

// "ExplosionFX": the fountain (child "Fountain") squashes and throws its drops (children "Drop0" to "Drop2").
void AddJellySplashStates(engine::Animator& animator);

// "NetShot", "Appear" and "Hit" of the spider (child "Body") and its net (child "Web").
void AddSpiderStates(engine::Animator& animator);

// The pictures of a cream cake: whole (three tiers), after one hit, after two; and the tier a hit knocks off.
struct CreamCakePictures {
    std::array<std::string, 3> cakes;
    std::string tier;
};
// "1", "2", "3" show the cake (child "Cake") after that many hits less one; "12" and "23" knock a tier (child
// "Tier") off the top.
void AddCreamCakeStates(engine::Animator& animator, const CreamCakePictures& pictures);

// "Play": children "Spark0" up to "Spark<sparks - 1>" fly out in a ring and fade, within half a second; the state
// plays by itself when the burst is made.
void AddSparkleBurstStates(engine::Animator& animator, int sparks);

} // namespace wc
