#pragma once
// What a daily quest counts. The game's notifications name one of these, and each quest counts the notifications of
// its own kind; the number is what the quest list stores.

namespace wc {

enum class QuestTargetID : int {
    CANDY = 0,
    FISH = 1,
    COOKIE = 2,
    STAR = 3,
    FRIEND = 4,
    ICE_CUBE = 5,
    CHOCOBALL = 6,
    BUTTERFLY = 7,
    CHESHIRE = 8,
    CREAMCAKE = 9,
    LEVEL = 10,
};

} // namespace wc
