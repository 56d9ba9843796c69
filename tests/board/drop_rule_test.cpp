// The drop-rule file and its draws.
#include "board/drop_rule.h"
#include "engine/random.h"
#include "tests/support/log_capture.h"

#include <array>
#include <gtest/gtest.h>
#include <map>
#include <string>

namespace wc {
namespace {

struct Piece {
    TileType kind = TileType::COLOR;
    int colour = 0;
    bool operator==(const Piece&) const = default;
};

// What a rule drops for a draw, from the refill's preset of a plain piece of colour 0.
Piece DropAt(const Rule& rule, int draw) {
    Piece p;
    rule.GetDropTileAt(draw, p.kind, p.colour);
    return p;
}

TEST(Rule, ValuesAndTheirWeights) {
    struct Case {
        const char* text;
        std::vector<int> ids, weights;
    };
    const std::array<Case, 7> cases{{
        {"EQUAL B O P G R Y", {0, 1, 2, 3, 4, 5}, {16, 16, 16, 16, 16, 20}},
        {"EQUAL B O P", {0, 1, 2}, {33, 33, 34}},
        {"EQUAL B", {0}, {100}},
        {"B 30 O 30 P 40", {0, 1, 2}, {30, 30, 40}},
        {"C 100 N", {6}, {100}},      // a last letter without its weight
        {"B x O 50 Q 10", {1}, {50}}, // a weight that is no number, a letter outside the table
        {"EQUAL B Z P", {0, 2}, {50, 50}},
    }};
    for (const Case& c : cases) {
        const auto rule = Rule::FromString(c.text);
        ASSERT_TRUE(rule) << c.text;
        EXPECT_EQ(rule->m_ID, c.ids) << c.text;
        EXPECT_EQ(rule->m_Percentage, c.weights) << c.text;
    }
    // Nothing that can drop, or a weight no piece can be drawn by: a rule of them would drop the preset piece for
    // ever and the board would cascade without end.
    for (const char* broken : {"", "EQUAL", "EQUAL Q", "B", "b 100", "B 0", "B 0 O 100", "B 50 O -5", "B -0",
                               "B 2147483648", "B 99999999999999999999999", "O 10 B -99999999999999999999999"}) {
        std::string problem;
        EXPECT_FALSE(Rule::FromString(broken, &problem)) << broken;
        EXPECT_FALSE(problem.empty()) << broken;
    }
    // The largest weights add up past any int and still draw.
    const auto huge = Rule::FromString("B 2147483647 O 2147483647 P 2147483647");
    ASSERT_TRUE(huge);
    EXPECT_EQ(DropAt(*huge, 99), (Piece{TileType::COLOR, 0}));
    EXPECT_EQ(Rule::GetDefaultRule().m_Percentage, (std::vector<int>{16, 16, 16, 16, 16, 20}));
}

TEST(Rule, TheFirstEntryWhoseRunningSumReachesTheDrawWins) {
    struct Case {
        const char* rule;
        int draw;
        Piece piece;
    };
    const std::array<Case, 9> cases{{
        {"B 1 O 99", 1, {TileType::COLOR, 0}}, // the first entry wins one draw more than its weight
        {"B 1 O 99", 2, {TileType::COLOR, 1}},
        {"B 30 O 30", 30, {TileType::COLOR, 0}},
        {"B 30 O 30", 31, {TileType::COLOR, 1}},
        {"B 30 O 30", 61, {TileType::COLOR, 0}}, // past the end: the preset stays
        {"B 30 O 30", 99, {TileType::COLOR, 0}},
        {"C 100", 50, {TileType::CREAMCAKE_3, 0}},
        {"N 100", 50, {TileType::CHOCOLATE_BALL, 0}},
        {"EQUAL B O P G R Y", 99, {TileType::COLOR, 5}},
    }};
    for (const Case& c : cases)
        EXPECT_EQ(DropAt(*Rule::FromString(c.rule), c.draw), c.piece) << c.rule << " at " << c.draw;

    // Over every draw the default rule gives colour 0 one chance more and colour 5 one fewer than its weight.
    std::map<int, int> chances;
    for (int draw = 0; draw < 100; ++draw)
        ++chances[DropAt(Rule::GetDefaultRule(), draw).colour];
    EXPECT_EQ(chances, (std::map<int, int>{{0, 17}, {1, 16}, {2, 16}, {3, 16}, {4, 16}, {5, 19}}));
}

TEST(DropRule, ReadsEveryKindOfLineAndPassesOverWhatItCannotUse) {
    DropRule rules;
    rules.Read("RULE=EQUAL B O P\r\n"
               "SPAWNER=2\n"
               "BOARD=C 100\n" // a spawner's rule line is read whatever its key
               "SPAWNER=2\n"
               "RULE=N 100\n" // a second block of the same id: the first is used
               "BOARD=B O Q G\n"
               "FAIRY=1 5 x 9\n"
               "\n"
               "nonsense\n"
               "RULE=EQUAL\n" // no letters: the earlier rule stands
               "OTHER=1\n"
               "SPAWNER=4"); // nothing after it
    ASSERT_TRUE(rules.m_Rule);
    EXPECT_EQ(rules.m_Rule->m_Percentage, (std::vector<int>{33, 33, 34}));
    ASSERT_EQ(rules.m_SpawnerRules.size(), 2u);
    EXPECT_EQ(rules.m_SpawnerRules[0].m_SpawnerID, 2);
    EXPECT_EQ(rules.m_SpawnerRules[0].m_Rule.m_ID, (std::vector<int>{6}));
    ASSERT_TRUE(rules.m_BoardRule);
    EXPECT_EQ(rules.m_BoardRule->m_ID, (std::vector<int>{0, 1, 3}));
    ASSERT_TRUE(rules.m_FairyRule);
    EXPECT_EQ(rules.m_FairyRule->m_MaxFairy, 1);
    EXPECT_EQ(rules.m_FairyRule->m_Turn, (std::vector<int>{5, 9}));

    engine::Random random(1);
    for (int i = 0; i < 50; ++i) {
        Piece p;
        rules.GetDropTileByRule(p.kind, p.colour, 2, true, 0, 0, random);
        EXPECT_EQ(p, (Piece{TileType::CREAMCAKE_3, 0})) << "spawner 2 drops only cream cakes";
    }
}

TEST(DropRule, EachBrokenLineIsIgnoredWithOneLineInTheLogAndTheRestStillCounts) {
    const std::string before = "RULE=EQUAL B O\nBOARD=B O\nFAIRY=1 5\n";
    struct Case {
        const char* text;
        int line; // the line the log names
    };
    for (const Case c : {Case{"RULE=B 0", 4}, Case{"RULE=B -3 O 50", 4}, Case{"RULE=B 99999999999", 4},
                         Case{"RULE=EQUAL", 4}, Case{"RULE=Q 5", 4}, Case{"SPAWNER=1\nRULE=C 0", 5},
                         Case{"SPAWNER=x\nRULE=C 100", 4}, Case{"SPAWNER=1\nRULE", 5}, Case{"SPAWNER=1", 4},
                         Case{"BOARD=", 4}, Case{"BOARD=C N", 4}, Case{"FAIRY=x 5", 4}}) {
        SCOPED_TRACE(c.text);
        testing::LogCapture log;
        DropRule rules;
        rules.Read(before + c.text);
        ASSERT_EQ(log.Problems().size(), 1u) << log.All();
        EXPECT_NE(log.Problems()[0].find("line " + std::to_string(c.line) + " "), std::string::npos) << log.All();
        ASSERT_TRUE(rules.m_Rule && rules.m_BoardRule && rules.m_FairyRule);
        EXPECT_EQ(rules.m_Rule->m_Percentage, (std::vector<int>{50, 50}));
        EXPECT_EQ(rules.m_BoardRule->m_ID, (std::vector<int>{0, 1}));
        EXPECT_EQ(rules.m_FairyRule->m_Turn, (std::vector<int>{5}));
        EXPECT_TRUE(rules.m_SpawnerRules.empty());
    }
    // Blank lines, lines without a value and unknown keys are no rule lines: they pass quietly.
    testing::LogCapture log;
    DropRule rules;
    rules.Read(before + "\nnonsense\nOTHER=1\n");
    EXPECT_TRUE(log.Problems().empty()) << log.All();
    // Without a line of start colours that names one, the random start pieces may take any colour.
    DropRule empty;
    empty.Read("BOARD=");
    EXPECT_FALSE(empty.m_BoardRule);
}

TEST(DropRule, WithoutARuleTextTheDefaultRuleDrops) {
    DropRule rules;
    rules.LoadChallengeRule(std::nullopt, false);
    ASSERT_TRUE(rules.m_Rule);
    EXPECT_EQ(rules.m_Rule->m_ID, Rule::GetDefaultRule().m_ID);
    EXPECT_FALSE(rules.m_BoardRule || rules.m_FairyRule);
    EXPECT_TRUE(rules.m_SpawnerRules.empty());

    // A text with no board-wide rule drops as the default one does.
    DropRule noRule;
    noRule.Read("BOARD=B O");
    engine::Random random(3);
    std::map<int, int> colours;
    for (int i = 0; i < 600; ++i) {
        Piece p;
        noRule.GetDropTileByRule(p.kind, p.colour, 0, false, 0, 0, random);
        EXPECT_EQ(p.kind, TileType::COLOR);
        ++colours[p.colour];
    }
    EXPECT_EQ(colours.size(), 6u);
}

TEST(DropRule, FairiesDropAtOnceOnAnEmptyBoardAndThenFromTheirMoves) {
    DropRule rules;
    rules.Read("RULE=EQUAL B\nFAIRY=2 5 9 12");
    engine::Random random(1);
    const auto draw = [&](int fairies, int move, bool excluded = false) {
        Piece p;
        rules.GetDropTileByRule(p.kind, p.colour, 0, excluded, fairies, move, random);
        return p.kind;
    };
    EXPECT_EQ(draw(0, 0, true), TileType::COLOR) << "none in the refill that freed one";
    EXPECT_EQ(draw(0, 0), TileType::FAIRY) << "no fairy on the board: one comes at once, using move 5";
    EXPECT_EQ(draw(1, 8), TileType::COLOR) << "the next waits for move 9";
    EXPECT_EQ(draw(1, 9), TileType::FAIRY);
    EXPECT_EQ(draw(2, 20), TileType::COLOR) << "at the most two at once";
    EXPECT_EQ(draw(1, 20), TileType::FAIRY);
    EXPECT_EQ(draw(0, 30), TileType::COLOR) << "every listed move is used";
}

} // namespace
} // namespace wc
