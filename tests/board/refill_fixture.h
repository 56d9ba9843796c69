#pragma once
// The board of the refill, conveyor and shuffle tests: boards drawn and read back as rows of letters, routines of
// the board run to their end, and routes read as the cells they pass.
#include "board_fixture.h"
#include "core/global_config.h"
#include "engine/world.h"

#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <glm/geometric.hpp>
#include <string>
#include <vector>

namespace wc::testing {

class RefillFixture : public BoardFixture {
protected:
    // Runs a routine on the board to its end, at most `limit` frames; answers the frames it took, or -1.
    int Run(engine::Routine routine, int limit = 2400) {
        const engine::RoutineHandle running = world.StartRoutine(board().Object(), std::move(routine));
        for (int frame = 0; frame <= limit; ++frame) {
            if (!running.IsRunning()) return frame;
            Steps(1);
        }
        return -1;
    }
    // Steps until `done` holds, at most `limit` frames; answers the frames taken, or -1.
    int StepsUntil(const std::function<bool()>& done, int limit = 240) {
        for (int frame = 1; frame <= limit; ++frame) {
            Steps(1);
            if (done()) return frame;
        }
        return -1;
    }
    // The drop rules from a rule text.
    void Rules(const std::string& text) { board().m_DropRule.emplace().Read(text); }
    // The board read back: "BOPGRY" plain pieces, 'C' a Cheshire, 'F' a fairy, 'K' a three-layer cream cake, '?'
    // any other piece, '_' an empty cell, 'N' an empty netted cell, '#' a hole.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        for (int r = 0; r < board().Height(); ++r) {
            std::string row;
            for (int c = 0; c < board().Width(); ++c) {
                const Cell& cell = At(r, c);
                const Tile* tile = cell.GetTile();
                if (cell.IsInvalid())
                    row += '#';
                else if (!tile)
                    row += cell.HasNetLock() ? 'N' : '_';
                else if (tile->IsColor() && tile->Color() >= 0 && tile->Color() < COLOUR_COUNT)
                    row += "BOPGRY"[tile->Color()];
                else if (tile->IsChesire())
                    row += 'C';
                else if (tile->IsFairy())
                    row += 'F';
                else if (tile->Type() == TileType::CREAMCAKE_3)
                    row += 'K';
                else
                    row += '?';
            }
            rows.push_back(row);
        }
        return rows;
    }
    glm::vec3 Rest(int row, int col) { return At(row, col).Object().Position() + GlobalConfig::CELL_TILE_DISTANCE; }
    // The cells a route passes, as "row,col" (row -1 above the board, and so on off it).
    std::vector<std::string> Cells(const std::vector<glm::vec3>& route) {
        const glm::vec3 origin = Rest(0, 0);
        std::vector<std::string> cells;
        cells.reserve(route.size());
        for (const glm::vec3 p : route)
            cells.push_back(fmt::format("{},{}", int(std::lround((origin.y - p.y) / Board::m_CellSize)),
                                        int(std::lround((p.x - origin.x) / Board::m_CellSize))));
        return cells;
    }
    // Whether every piece on the board rests on its own cell, and has stopped.
    bool AllAtRest() {
        for (int r = 0; r < board().Height(); ++r)
            for (int c = 0; c < board().Width(); ++c) {
                const Tile* tile = At(r, c).GetTile();
                if (!tile) continue;
                if (tile->CellOwner() != &At(r, c) || tile->IsMoving() ||
                    glm::distance(tile->Object().Position(), Rest(r, c)) > 1e-4f)
                    return false;
            }
        return true;
    }
};

} // namespace wc::testing
