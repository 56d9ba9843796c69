// The records the controller reads from outside: the progress record, held to what the game can use and rejected
// whole when a value is not a decimal text; the challenge level's cut out of the server's reply; the graph's friends.
#include "core/global_config.h"
#include "engine/world.h"
#include "services/challenge_profile.h"
#include "services/player_profile.h"
#include "services/util.h"
#include "services/varnok_controller.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>

namespace wc {
namespace {

using nlohmann::json;

// The baseline of the progress record tests: level 3 with three entries in each list, and numbers
// held as texts. Each call builds a new object, so a test can spoil its copy without touching
// another's.
json Valid() {
    return {{"m_CurrentLevel", "3"}, {"m_LevelScore", {"10", "20", "0"}}, {"m_LevelStars", {"3", "1", "0"}},
            {"m_Coin", "50"},        {"m_DeviceUniqueID", "d1"},          {"m_LastChallengeReward", "COIN-5"}};
}

TEST(PlayerProfileTest, AValidRecordReadsBackAsWritten) {
    const auto profile = PlayerProfile::Parse(Valid().dump());
    ASSERT_TRUE(profile);
    EXPECT_EQ(profile->GetCurrentLevel(), 3);
    EXPECT_EQ(profile->Getcoin(), 50);
    // Levels count from 1 while the lists count from 0: level 1 reads the first star entry, "3",
    // and level 2 the second score, "20".
    EXPECT_EQ(profile->GetLevelStar(1), 3);
    EXPECT_EQ(profile->GetLevelScore(2), 20);
    EXPECT_EQ(profile->LastChallengeReward(), "COIN-5");
    // Outside 1 to the list's length: 0.
    EXPECT_EQ(profile->GetLevelStar(0), 0);
    // Level 4 is one past the three entries.
    EXPECT_EQ(profile->GetLevelScore(4), 0);
    EXPECT_EQ(PlayerProfile::Parse(profile->ToJsonText())->ToJson(), profile->ToJson());
}

// Malformed input has to come back as an empty result, not as an exception, which would fail the
// test.
TEST(PlayerProfileTest, AnyValueThatIsNotADecimalTextMakesTheRecordInvalid) {
    struct Case {
        const char* what;
        const char* key;
        // Held as json, not as a string, so that a case can also carry the wrong type.
        json value;
    };
    // Several of these would slip through a lenient conversion: atoi reads " 3" as 3 and "0x10" as
    // 0. The eleven digits of "99999999999" exceed 2147483647, the largest 32-bit int.
    const Case cases[] = {
        {"a sign", "m_CurrentLevel", "-3"},
        {"a blank", "m_CurrentLevel", " 3"},
        {"a number, not a text", "m_CurrentLevel", 3},
        {"empty", "m_Coin", ""},
        {"too long for a count", "m_Coin", "99999999999"},
        {"hex", "m_Coin", "0x10"},
        {"a star that is no number", "m_LevelStars", {"3", "x", "0"}},
        {"a score that is a number", "m_LevelScore", {10, "20", "0"}},
        {"a list that is a text", "m_LevelStars", "3"},
        {"missing", "m_CurrentLevel", nullptr},
        {"an id that is no text", "m_DeviceUniqueID", 7},
    };
    for (const Case& c : cases) {
        // Starting again from the valid record leaves one spoiled member per case, so a rejection
        // can only come from that member.
        json record = Valid();
        // A null in the table means that the key is taken out; it is not written into the record
        // as a null.
        if (c.value.is_null())
            record.erase(c.key);
        else
            record[c.key] = c.value;
        EXPECT_FALSE(PlayerProfile::Parse(record.dump())) << c.what;
    }
    EXPECT_FALSE(PlayerProfile::Parse("")) << "empty text";
    EXPECT_FALSE(PlayerProfile::Parse("[1,2]")) << "not an object";
    EXPECT_FALSE(PlayerProfile::Parse("{\"m_CurrentLevel\":")) << "cut short";
}

// Well-formed decimals that are out of range are clamped, not rejected: level "700" drops to the
// maximum, "0" rises to 1, and "9" stars become 3. Three list entries beside level 700 don't
// invalidate the record either.
TEST(PlayerProfileTest, ValuesAreHeldToWhatTheGameCanUse) {
    json record = Valid();
    record["m_CurrentLevel"] = "700";
    record["m_LevelStars"] = {"9", "1", "0"};
    const auto high = PlayerProfile::Parse(record.dump());
    ASSERT_TRUE(high);
    EXPECT_EQ(high->GetCurrentLevel(), GlobalConfig::MAX_LEVEL);
    EXPECT_EQ(high->GetLevelStar(1), 3);
    record["m_CurrentLevel"] = "0";
    EXPECT_EQ(PlayerProfile::Parse(record.dump())->GetCurrentLevel(), 1);
}

TEST(ChallengeCutTest, TheLevelDocumentComesOutOfTheServersEnvelopeExactly) {
    const std::string head =
        R"({"reply":{"ok":true,"database":"Tolvaren","collection":"ChallengeProfile","result":{"kind":"entry","body":{"json":)";
    // The cut goes by length, not by parsing, so a longer database or collection name in the
    // envelope would shift it. This check ties the constant to the literal head, which is 114
    // characters long.
    ASSERT_EQ(head.size(), CHALLENGE_ENVELOPE_HEAD);
    const std::string level = R"({"width":9,"height":9,"moves":20})";
    EXPECT_EQ(ChallengeCut(head + level + "}}}}"), level);
    // The head's 114 characters and the four closing braces make 118, which leaves nothing between
    // them; one character more leaves exactly one. Text shorter than the envelope also gives an
    // empty result.
    EXPECT_EQ(ChallengeCut(std::string(118, 'x')), "");
    EXPECT_EQ(ChallengeCut(std::string(119, 'x')), "x");
    EXPECT_EQ(ChallengeCut(""), "");
}

TEST(ChallengeProfileTest, TheRuleRecordReadsItsTextsAndRefusesOtherTypes) {
    const auto record =
        ChallengeProfile::Parse(R"({"m_AdminId":"pelwyn","m_StringRule":"B,O","m_StringReward":"COIN-50"})");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->m_StringReward, "COIN-50");
    EXPECT_EQ(ChallengeProfile::Parse(record->ToJsonText())->m_StringRule, "B,O");
    EXPECT_FALSE(ChallengeProfile::Parse(R"({"m_StringReward":50})"));
    EXPECT_FALSE(ChallengeProfile::Parse("nonsense"));
}

TEST(DeserializeJSONFriendsTest, InvitableFriendsComeFirstThenFriendsAndOnlyObjectsCount) {
    // The bare 7 is the entry that must be dropped. The dumped text has "friends" before
    // "invitable_friends", since json sorts its keys, so the expected order 2, 3, 4 can't come
    // from the order in the reply.
    const json reply = {{"id", "1"},
                        {"friends", {{"data", json::array({{{"id", "3"}}, 7, {{"id", "4"}}})}}},
                        {"invitable_friends", {{"data", json::array({{{"id", "2"}}})}}}};
    const auto entries = Util::DeserializeJSONFriends(reply.dump());
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_EQ(entries[0]["id"], "2");
    EXPECT_EQ(entries[1]["id"], "3");
    EXPECT_EQ(entries[2]["id"], "4");
    // A missing list, a list of the wrong type and unreadable text all give the same empty result,
    // so a caller can't tell them apart.
    EXPECT_TRUE(Util::DeserializeJSONFriends(R"({"id":"1"})").empty()) << "no friends";
    EXPECT_TRUE(Util::DeserializeJSONFriends(R"({"friends":{"data":"x"}})").empty());
    EXPECT_TRUE(Util::DeserializeJSONFriends("not json").empty());
}

TEST(VarnokControllerTest, WithoutTheBootSceneABareControllerAnswersEmptyValues) {
    engine::World world(engine::World::Options{});
    // The scene's builder adds nothing, so no controller has been placed when Instance is first
    // called.
    world.RegisterScene("Editor", [](engine::World&, engine::Scene&) {});
    world.LoadScene("Editor");
    VarnokController* bare = VarnokController::Instance();
    ASSERT_TRUE(bare);
    EXPECT_EQ(VarnokController::Instance(), bare) << "registered once";
    world.Step(engine::FrameTime::FIXED_STEP);
    EXPECT_EQ(bare->GetFriendCount(), 0);
    // With no friends even index 0 is out of range, and the answer is a null pointer that callers
    // must check for.
    EXPECT_EQ(bare->GetFriendByIndex(0), nullptr);
    EXPECT_TRUE(bare->GetFriendOnLevel(1).empty());
    EXPECT_TRUE(bare->m_ChallengeLevelString.empty());
    EXPECT_FALSE(bare->m_Authenticated);
    EXPECT_FALSE(bare->IsFacebookLogined());
    EXPECT_FALSE(bare->IsSocialInitialised());
    EXPECT_TRUE(bare->GetAvatarFilePathFromFacebookID("1234").empty()) << "no data folder, no picture files";
    bare->LoginFacebook(); // nothing to log in to, and nothing breaks
}

} // namespace
} // namespace wc
