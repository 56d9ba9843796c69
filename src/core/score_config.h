#pragma once
// The score table: what each exploding piece, formation, leftover move and delivered goal piece is worth, in points.
// The explosions, combos, the mission manager and the end-of-level bonus read it by name; nothing writes it.

namespace wc {

struct ScoreConfig {
    static constexpr int COLOR_TILE = 40;          // a plain coloured tile exploding outside a formation
    static constexpr int FORMATION_BASE = 60;      // a formation of three; see FormationScore
    static constexpr int FORMATION_INCREMENT = 10; // what each further cell of a formation adds on top
    static constexpr int STRIPPED_TILE = 100;      // a striped tile exploding
    static constexpr int WRAPPED_TILE = 200;       // a wrapped tile exploding
    static constexpr int BOMB_TILE = 1000;         // a colour bomb of a swapped pair that sets off a combo
    static constexpr int MOVE_LEFT = 400;          // a move left over, turned into score by the end-of-level bonus
    static constexpr int ORDER = 50;               // a goal piece delivered to an order
    static constexpr int COOKIE = 100;             // a cookie collected
    static constexpr int FISH = 500;               // a fish freed
    static constexpr int FAIRY = 1500;             // a fairy freed

    // The score of a formation of `cellCount` cells: the base for the first three, and for every further cell i
    // (counting from 0) the base plus i increments, so 3 cells make 60, 4 make 150, 5 make 250.
    static constexpr int FormationScore(int cellCount) {
        int score = FORMATION_BASE;
        for (int i = 3; i < cellCount; ++i)
            score += FORMATION_BASE + i * FORMATION_INCREMENT;
        return score;
    }
};

} // namespace wc
