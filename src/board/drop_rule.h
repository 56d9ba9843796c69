#pragma once
// Which pieces the spawners let fall: the level's drop-rule file and the weighted draw.
//
// The file holds one setting a line, "KEY=VALUE":
//   RULE=EQUAL B O P G R Y        the board-wide weighting ("EQUAL" and letters share 100 per cent, or pairs of a
//   RULE=B 30 O 30 P 40           letter and a weight in per cent)
//   SPAWNER=2                     the next line's value is the rule of spawner 2 (its key is not looked at)
//   RULE=C 100
//   BOARD=B O P G                 the colours that the level's random start pieces may take
//   FAIRY=1 5 9                   at most 1 fairy at once; fairies drop from moves 5 and 9 on
// Letters: B O P G R Y are the colours 0 to 5, C a three-layer cream cake, N a chocolate ball. Within a rule, a letter
// outside the table or a weight that is no number is passed over. A line the reader cannot use (an "EQUAL" with no
// letters, a rule with a weight below 1 or past the largest int, a "BOARD" that names no colour) is broken: it is
// ignored with a line in the log, and the rest of the file still counts. Blank lines and unknown keys are passed
// over quietly. No text can keep a level from loading.
#include "board/tile_type.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace wc::engine {
class Random;
}

namespace wc {

struct Rule {
    std::vector<int> m_ID;         // drop ids, in file order
    std::vector<int> m_Percentage; // their weights

    // One rule value; none, with the reason in `problem`, when it names nothing that can drop or is broken.
    static std::optional<Rule> FromString(std::string_view text, std::string* problem = nullptr);
    // The drop id of a letter, or -1 for a letter outside the table.
    static int StringToID(std::string_view letter);
    // Colours 0 to 4 at 16 and colour 5 at 20.
    static Rule GetDefaultRule();
    // The weighted draw: the first entry whose running sum of weights reaches a draw from 0 to 99 sets kind and
    // colour; past the end, both stay as preset.
    void GetDropTile(TileType& kind, int& colour, engine::Random& random) const;
    // The same for a given draw from 0 to 99.
    void GetDropTileAt(int draw, TileType& kind, int& colour) const;
};

struct SpawnerRule {
    int m_SpawnerID = 0;
    Rule m_Rule;
};

struct BoardRule {
    std::vector<int> m_ID; // the colours 0 to 5 that the random start pieces may take
};

struct FairyRule {
    int m_MaxFairy = 0;
    std::vector<int> m_Turn; // move numbers, used from the front
};

class DropRule {
public:
    std::optional<BoardRule> m_BoardRule;
    std::optional<Rule> m_Rule;
    std::optional<FairyRule> m_FairyRule;
    std::vector<SpawnerRule> m_SpawnerRules;

    // Reads the rule asset of the level ("12_rule", or "ev_12_rule" for an event level) from the run's game
    // manager; without one, the default rule.
    void LoadLevelRule(int level, bool event);
    // Reads a rule text (the daily challenge's); without one, the default rule.
    void LoadChallengeRule(const std::optional<std::string>& text, bool event);
    // Reads a rule text into this, over what is there.
    void Read(std::string_view text);

    // Sets kind and colour of the next piece for that spawner: a fairy when the fairy rule lets one in, else the
    // spawner's own rule, else the board-wide one (the default rule when the file has none).
    void GetDropTileByRule(TileType& kind, int& colour, int spawnerId, bool fairyExclusion, int fairiesOnBoard,
                           int currentMove, engine::Random& random);
};

} // namespace wc
