// The deployed game's settings, read from the --config file.
#include "core/global_config.h"
#include "core_test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>

namespace wc {
namespace {

using testing::LogCapture;

// Loads deployment settings into GlobalConfig's static values, from a file or from a text, and
// checks that members are judged one by one: a good one replaces its default, a bad one keeps it
// and costs one warning. Input that is no settings object at all leaves every default. GoodConfig
// supplies a full set of valid members and ExpectDefaults describes the state with nothing loaded.
// The values outlive a test, so the fixture resets them at its end, and the last test shows the
// end of a World doing the same. Captured logs let the tests count warnings and look for leaked
// keys.
const std::string API_KEY = "9f8f60264a92a01d2fe69c38d4d41e0760795e47a187fcc9762d21e1f6ef75f2";
// In upper case where API_KEY is in lower. Both have 64 digits, the length that the bad rows below
// miss by one character.
const std::string SECRET_KEY = "60347E9AF1658E30FA2F978DB226F1589136B24EB893C4493C9A1C57AA983AC8";

// Every setting of good form, and one member the settings leave to another reader.
nlohmann::json GoodConfig() {
    // The last member, BACKEND_ADDRESS, belongs to another reader. GlobalConfig has to pass over
    // it silently, since the test of good settings expects no warning with it present.
    return {
        {"ENABLE_CHALLENGE", true},
        {"CHALLENGE_ADDRESS", "5f1e2d3c4b5a69788796a5b4"},
        {"VIDEO_ADS_ID", "1234567"},
        {"CLOUD_ApiKey", API_KEY},
        {"CLOUD_SecretKey", SECRET_KEY},
        {"ANDROID_URL", "https://play.example.org/store/apps/details?id=org.example.wobblecrest"},
        {"IOS_URL", "https://apps.example.org/app/wobblecrest/id1234567890"},
        {"FACEBOOK_APP_DEEP_LINK_ID", "1234567890123456"},
        {"CLOUD_Password", "271828"},
        {"CLOUD_MailDomain", "mail.example.org"},
        {"BANNER_UNIT_ID", "wobble-ad-1234567890123456/1234567890"},
        {"INTERSTITIAL_UNIT_ID", "wobble-ad-6543210987654321/0987654321"},
        {"PUSH_SENDER_NUMBER", "123456789012"},
        {"server", "https://wobble.example.org:8443"},
        {"BACKEND_ADDRESS", "http://localhost:8080"},
    };
}

// Used after loads that must leave nothing behind as well as before the first one. A setting added
// to GlobalConfig needs its default here too, or a value left over from a failed load would go
// unnoticed.
void ExpectDefaults() {
    EXPECT_FALSE(GlobalConfig::ENABLE_CHALLENGE);
    EXPECT_EQ(GlobalConfig::CHALLENGE_ADDRESS, std::string(24, '0'));
    EXPECT_EQ(GlobalConfig::VIDEO_ADS_ID, "0000000");
    EXPECT_EQ(GlobalConfig::CLOUD_ApiKey, std::string(64, '0'));
    EXPECT_EQ(GlobalConfig::CLOUD_SecretKey, std::string(64, '0'));
    EXPECT_EQ(GlobalConfig::ANDROID_URL, "");
    EXPECT_EQ(GlobalConfig::IOS_URL, "");
    EXPECT_EQ(GlobalConfig::FACEBOOK_APP_DEEP_LINK_ID, std::string(16, '0'));
    EXPECT_EQ(GlobalConfig::CLOUD_Password, "000000");
    EXPECT_EQ(GlobalConfig::CLOUD_MailDomain, "players.invalid");
    EXPECT_EQ(GlobalConfig::BANNER_UNIT_ID, "wobble-ad-" + std::string(16, '0') + "/" + std::string(10, '0'));
    EXPECT_EQ(GlobalConfig::INTERSTITIAL_UNIT_ID, GlobalConfig::BANNER_UNIT_ID);
    EXPECT_EQ(GlobalConfig::PUSH_SENDER_NUMBER, std::string(12, '0'));
    EXPECT_EQ(GlobalConfig::SERVER, "") << "offline";
}

// Gives each test a folder of its own and puts the static settings back afterwards, so one test's
// load cannot reach the next.
class SettingsTest : public ::testing::Test {
protected:
    SettingsTest() {
        std::string pattern = (std::filesystem::temp_directory_path() / "wobble-core-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X and creates the folder, so it needs a
        // writable string. ASSERT macros cannot be used in a constructor, hence the abort when
        // there is no folder to work in.
        if (mkdtemp(pattern.data()) == nullptr) std::abort();
        m_Dir = pattern;
    }
    ~SettingsTest() override {
        GlobalConfig::ResetSettings();
        std::error_code ignored;
        std::filesystem::remove_all(m_Dir, ignored);
    }
    // Uses one file name throughout, so a second call replaces the earlier text and returns the
    // same path.
    std::filesystem::path Write(const std::string& text) const {
        const std::filesystem::path file = m_Dir / "config.json";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
        return file;
    }

    std::filesystem::path m_Dir;
};

TEST_F(SettingsTest, GoodSettingsAreTakenFromTheFile) {
    // Checked before anything is loaded, so the values seen below can only have come from the
    // file.
    ExpectDefaults();
    // The capture has to stand before the load, or a warning given during it would be missed.
    const LogCapture log;
    GlobalConfig::LoadSettings(Write(GoodConfig().dump(2)));
    EXPECT_TRUE(GlobalConfig::ENABLE_CHALLENGE);
    EXPECT_EQ(GlobalConfig::CHALLENGE_ADDRESS, "5f1e2d3c4b5a69788796a5b4");
    EXPECT_EQ(GlobalConfig::VIDEO_ADS_ID, "1234567");
    EXPECT_EQ(GlobalConfig::CLOUD_ApiKey, API_KEY);
    EXPECT_EQ(GlobalConfig::CLOUD_SecretKey, SECRET_KEY);
    EXPECT_EQ(GlobalConfig::ANDROID_URL, "https://play.example.org/store/apps/details?id=org.example.wobblecrest");
    EXPECT_EQ(GlobalConfig::IOS_URL, "https://apps.example.org/app/wobblecrest/id1234567890");
    EXPECT_EQ(GlobalConfig::FACEBOOK_APP_DEEP_LINK_ID, "1234567890123456");
    EXPECT_EQ(GlobalConfig::CLOUD_Password, "271828");
    EXPECT_EQ(GlobalConfig::CLOUD_MailDomain, "mail.example.org");
    EXPECT_EQ(GlobalConfig::BANNER_UNIT_ID, "wobble-ad-1234567890123456/1234567890");
    EXPECT_EQ(GlobalConfig::INTERSTITIAL_UNIT_ID, "wobble-ad-6543210987654321/0987654321");
    EXPECT_EQ(GlobalConfig::PUSH_SENDER_NUMBER, "123456789012");
    EXPECT_EQ(GlobalConfig::SERVER, "https://wobble.example.org:8443");
    EXPECT_TRUE(log.Problems().empty());

    // A member the file leaves out keeps its default.
    GlobalConfig::LoadSettingsText(R"({"VIDEO_ADS_ID": "7654321"})");
    EXPECT_EQ(GlobalConfig::VIDEO_ADS_ID, "7654321");
    // The first load had set this key. Finding its default again shows that each load starts from
    // the defaults and does not build on the one before.
    EXPECT_EQ(GlobalConfig::CLOUD_ApiKey, std::string(64, '0'));
}

TEST_F(SettingsTest, ASettingOfTheWrongFormKeepsItsDefaultWithOneWarning) {
    struct Case {
        const char* member;
        nlohmann::json value;
    };
    // Each row spoils one member by its type or its text. The string "true" and the number 1 are
    // no boolean, and an id written as a JSON number is refused even with the right digits.
    // Lengths are missed on both sides, such as 15 and 17 digits where 16 are wanted. Store links
    // must be https, and the server must be a bare origin, with no path and no user name.
    const Case cases[] = {
        {"ENABLE_CHALLENGE", "true"},
        {"ENABLE_CHALLENGE", 1},
        {"CHALLENGE_ADDRESS", "5f1e2d3c4b5a69788796a5b"},  // 23 digits
        {"CHALLENGE_ADDRESS", "5f1e2d3c4b5a69788796a5bg"}, // not hexadecimal
        {"CHALLENGE_ADDRESS", "5F1E2D3C4B5A69788796A5B4"}, // the cloud's document ids are lower case
        {"VIDEO_ADS_ID", "123456a"},
        {"VIDEO_ADS_ID", "12345678"},
        {"VIDEO_ADS_ID", 1234567}, // a number, not a text
        {"CLOUD_ApiKey", API_KEY.substr(1)},
        {"CLOUD_ApiKey", API_KEY + " "},
        {"CLOUD_SecretKey", SECRET_KEY + "0"},
        {"CLOUD_SecretKey", nullptr},
        {"ANDROID_URL", "http://play.example.org/wobblecrest"},
        {"ANDROID_URL", "https://"},
        {"IOS_URL", "https://apps.example.org/wobble crest"},
        {"IOS_URL", "javascript:alert(1)"},
        {"FACEBOOK_APP_DEEP_LINK_ID", "123456789012345"},
        {"FACEBOOK_APP_DEEP_LINK_ID", "12345678901234567"},
        {"CLOUD_Password", "27182"},
        {"CLOUD_Password", "27182a"},
        {"CLOUD_Password", 271828},
        {"CLOUD_MailDomain", "mail..example.org"},
        {"CLOUD_MailDomain", "-mail.example.org"},
        {"CLOUD_MailDomain", "mail.example.org/x"},
        {"server", "ftp://127.0.0.1:8080"},
        {"server", "http://127.0.0.1:8080/v1"},
        {"server", "http://user@127.0.0.1"},
        {"BANNER_UNIT_ID", "wobble-ad-123456789012345/1234567890"}, // a digit short
        {"BANNER_UNIT_ID", "other-ad-1234567890123456/1234567890"}, // not the game's prefix
        {"INTERSTITIAL_UNIT_ID", "wobble-ad-1234567890123456-1234567890"},
        {"PUSH_SENDER_NUMBER", "12345678901"},
        {"PUSH_SENDER_NUMBER", 123456789012},
        {"server", "ftp://wobble.example.org"},
        {"server", "https://wobble.example.org/v1"}, // a path
        {"server", "http://"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " = " + c.value.dump());
        // Built afresh for each row, so the member spoiled in one row is good again in the next.
        nlohmann::json config = GoodConfig();
        config[c.member] = c.value;
        // One capture per row, so the single warning expected below is this row's own.
        const LogCapture log;
        GlobalConfig::LoadSettingsText(config.dump());

        const auto problems = log.Problems();
        // ASSERT and not EXPECT, because the next line indexes the first problem and must not run
        // on an empty list.
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(c.member), std::string::npos) << problems[0];
        // The rest of the file is still taken, and no secret is ever written to the log.
        if (std::string(c.member) != "CLOUD_ApiKey") EXPECT_EQ(GlobalConfig::CLOUD_ApiKey, API_KEY);
        // Searching for the first 16 characters also catches a warning that quotes only the
        // beginning of a key.
        EXPECT_EQ(log.All().find(SECRET_KEY.substr(0, 16)), std::string::npos);
        EXPECT_EQ(log.All().find(API_KEY.substr(0, 16)), std::string::npos);
        EXPECT_EQ(log.All().find("271828"), std::string::npos) << "nor the accounts' password";

        // The load above did not check the spoiled member's own value. Loaded alone after a reset,
        // it must leave every setting at its default, itself included.
        GlobalConfig::ResetSettings();
        GlobalConfig::LoadSettingsText(nlohmann::json{{c.member, c.value}}.dump());
        ExpectDefaults();
    }
}

TEST_F(SettingsTest, AFileThatIsNoSettingsObjectKeepsEveryDefault) {
    struct Case {
        const char* what;
        std::string text;
    };
    // The first two texts contain the secret key, so a parse error that quoted its input would
    // carry it into the log. The array is valid JSON but no object, and the empty text is no JSON.
    const Case cases[] = {
        {"cut short", R"({"CLOUD_SecretKey": ")" + SECRET_KEY + R"(", "VIDEO_ADS_ID": )"},
        {"not JSON", "CLOUD_SecretKey = " + SECRET_KEY},
        {"an array", R"(["1234567"])"},
        {"empty", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Good settings go in first, so the defaults found afterwards show that a failed load
        // clears earlier values and does not just add none. This comes before the capture, which
        // then holds only the bad file's warning.
        GlobalConfig::LoadSettingsText(GoodConfig().dump());
        const LogCapture log;
        const std::filesystem::path file = Write(c.text);
        GlobalConfig::LoadSettings(file);
        ExpectDefaults();
        const auto problems = log.Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
        EXPECT_EQ(log.All().find(SECRET_KEY.substr(0, 16)), std::string::npos);
    }

    const LogCapture log;
    // A path that leads nowhere also gets its one warning, so the game does not fall back to
    // defaults in silence.
    GlobalConfig::LoadSettings(m_Dir / "missing.json");
    ExpectDefaults();
    EXPECT_EQ(log.Problems().size(), 1u);
}

TEST_F(SettingsTest, OnlyARegularFileOfASettingsSizeIsRead) {
    // Each would once hang the game or fill its memory: read without end, or wait for a writer that never comes.
    const std::filesystem::path fifo = m_Dir / "pipe.json", folder = m_Dir / "folder.json", huge = Write("{}");
    // Opening a pipe for reading normally blocks until a writer opens it, so a loader that opened
    // the file first and looked at its kind afterwards would already be stuck.
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::filesystem::create_directory(folder);
    // 1048577 bytes, one more than 1 MiB.
    std::filesystem::resize_file(huge, 1024 * 1024 + 1); // sparse: costs no disk
    // /dev/zero reports a size of 0 yet never ends, so a check of the size alone would let it
    // through.
    for (const std::filesystem::path& file : {std::filesystem::path("/dev/zero"), fifo, folder, huge}) {
        SCOPED_TRACE(file.string());
        GlobalConfig::LoadSettingsText(GoodConfig().dump());
        const LogCapture log;
        GlobalConfig::LoadSettings(file);
        ExpectDefaults();
        const auto problems = log.Problems();
        ASSERT_EQ(problems.size(), 1u);
        EXPECT_NE(problems[0].find(file.string()), std::string::npos) << problems[0];
    }
}

TEST_F(SettingsTest, SettingsLoadedDuringARunEndWithIt) {
    {
        engine::World world(engine::World::Options{.seed = 1});
        GlobalConfig::LoadSettingsText(R"({"VIDEO_ADS_ID": "7654321"})");
        // A second load in the same run: the reset at the world's end must bring back the
        // defaults, not the values of the first load.
        GlobalConfig::LoadSettingsText(GoodConfig().dump());
        EXPECT_TRUE(GlobalConfig::ENABLE_CHALLENGE);
    }
    // Checked while the fixture is still alive, so it is the end of the world that reset the
    // values and not the fixture's destructor.
    ExpectDefaults();
}

} // namespace
} // namespace wc
