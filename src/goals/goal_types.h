#pragma once
// What a level asks of the player: its game mode, and the kinds of the orders it may hold.

namespace wc {

enum class LevelTargetType : int {
    ORDER = 0,       // serve every order
    ICE_CREAM = 1,   // free the fish
    COOKIE = 2,      // collect the cookies
    BOSS = 3,        // release the fairies
    CHICKEN_RUN = 4, // bring the chickens home
};

// The kind of one order: 0 to 5 are the plain colours; 100 to 103 are the single orders of the other modes.
enum class OrderType : int {
    CHOCOLATE = 6,
    CREAMCAKE_3 = 7,
    GREEN_JELLY = 8,
    GIFT_BOX = 9,
    FISH = 100,
    COOKIE = 101,
    BOSS = 102,
    CHICKEN = 103,
};

} // namespace wc
