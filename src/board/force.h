#pragma once
// One push wave: the short pull of the resting pieces towards a blast, a breath, and the push away from it that
// makes the board shake round a striped or wrapped blast. The board keeps the waves running and moves the pieces
// in reach every frame; pieces pushed off their cells drift back to them.
#include <glm/vec3.hpp>

namespace wc {

class Tile;

class Force {
public:
    enum class ForceState { PULL = 0, PUSH = 1, WAIT = 2, COMPLETE = 3 };

    // A wave in its pull, centred at `_position`, started by the piece at (`_row`, `_col`).
    Force(int _col, int _row, glm::vec3 _position, float _size, float _radius)
        : row(_row), col(_col), position(_position), size(_size), radius(_radius) {}

    // One frame of `deltaTime` seconds: pull, then wait, then push, then complete.
    void Update(float deltaTime);
    // Moves a movable piece towards the centre in the pull and away in the push, nearer pieces more.
    void ApplyForceToTile(Tile& tile, float deltaTime) const;
    bool IsCompleted() const { return state == ForceState::COMPLETE; }

    int row;
    int col;
    glm::vec3 position;
    float size;
    float radius;
    float pullTime = 0.1f;
    float pushTime = 0.1f;
    float waitTime = 0.01f;
    ForceState state = ForceState::PULL;
};

} // namespace wc
