/*
 * Checks how game content is found and read: plain files by relative path, and levels by asset
 * name from a zip archive or from a folder of loose files that goes before it. The fixture builds
 * a fresh content tree for each test, and each test changes that tree before it constructs a
 * Content. Damaged archives are written byte by byte by a small zip writer, since an ordinary
 * packing tool would not produce such names. Much of the checking is done by counting log lines,
 * so the capture is opened before the Content whose lines it should hold. The last tests cover the
 * default folders and change the process environment for their own duration.
 */
#include "platform/content.h"
#include "platform/folders.h"
#include "test_support.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <gtest/gtest.h>
#include <initializer_list>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <utility>
#include <vector>

namespace wc::platform {
namespace {

using testing::LogCapture;
using testing::ScratchDir;
using testing::WriteFile;

// Holds bare pointers, so the texts must outlive it; string literals do. It describes both the
// packed levels and the arbitrary entries given to StoredZip.
struct LevelFile {
    const char* name;
    const char* text;
};

// An asset name is the file name without its extension, so "12_rule" stands for 12_rule.txt. The
// order counts: tests pick entries by index and expect the log lines about them in the same
// sequence.
constexpr std::array<LevelFile, 4> kArchivedLevels = {{
    {"12.json", R"({"level": 12, "moves": 20})"},
    {"12_rule.txt", "collect 30 cherries"},
    {"ev_3.json", R"({"event": 3})"},
    {"ev_3_rule.txt", "clear the jelly"},
}};

// No Content is made here, because a test may first need to remove the archive or add loose
// levels. The levels folder is only named, not created.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        WriteFile(content_ / "texts" / "LevelMode.txt", "Moves left");
        // The length is given because the data starts with a zero byte; without it the view would
        // end there and be empty.
        WriteFile(content_ / "sounds" / "pop.bin", std::string_view("\x00\x01\xff\x00", 4));
        // Lies beside the archive as bait: a ReadMap that followed "../secret" out of maps would
        // find it.
        WriteFile(content_ / "secret.json", "not a level");
        PackArchive();
    }

    // Packs the archived levels into the zip file `maps` in the content folder.
    void PackArchive() const {
        // The staging folder is outside the content folder, so a level that is found must have
        // come from the archive and not from these files.
        const std::filesystem::path staging = scratch_.path() / "staging";
        std::string names;
        for (const LevelFile& level : kArchivedLevels) {
            WriteFile(staging / level.name, level.text);
            names += std::string(" ") + level.name;
        }
        // Changing into the staging folder first gives the entries bare names such as 12.json,
        // without a path in front. The level names go into the command unquoted, so they must not
        // contain spaces or shell characters.
        const std::string command = fmt::format("cd '{}' && '{}' -E tar cf '{}' --format=zip{}", staging.string(),
                                                WOBBLE_TEST_CMAKE, (content_ / "maps").string(), names);
        // A fatal failure in SetUp makes GoogleTest skip the test's body, so no test runs against
        // an archive that was not packed.
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }

    // Must stay the first member: the two paths below are computed from it when the fixture is
    // constructed.
    ScratchDir scratch_;
    const std::filesystem::path content_ = scratch_.path() / "share" / "wobblecrest";
    const std::filesystem::path levels_ = scratch_.path() / "levels";
};

TEST_F(ContentTest, ReadsLevelAssetsByNameFromTheArchive) {
    const LogCapture log;
    const Content content(content_, std::nullopt, nullptr);
    EXPECT_TRUE(content.HasLevels());
    const std::array<std::pair<const char*, const char*>, 4> assets = {{
        {"12", kArchivedLevels[0].text},
        {"12_rule", kArchivedLevels[1].text},
        {"ev_3", kArchivedLevels[2].text},
        {"ev_3_rule", kArchivedLevels[3].text},
    }};
    for (const auto& [asset, text] : assets)
        EXPECT_EQ(content.ReadMap(asset), text) << asset;
    EXPECT_EQ(content.ReadMap("13"), std::nullopt);
    // One letter more than an existing asset, so a lookup by prefix would wrongly answer.
    EXPECT_EQ(content.ReadMap("12_rules"), std::nullopt);
    // The entries also appear as files under maps/, and there the name needs its extension.
    EXPECT_TRUE(content.Exists("maps/ev_3.json"));
    EXPECT_EQ(log.Problems().size(), 0U);
}

// Shadowing goes file by file. Level 12 comes from the loose folder while its rule still comes
// from the archive, and level 40 exists only as a loose file.
TEST_F(ContentTest, LooseLevelFilesShadowArchivedOnes) {
    WriteFile(levels_ / "12.json", R"({"level": 12, "moves": 25})");
    WriteFile(levels_ / "40.json", R"({"level": 40})");
    const Content content(content_, levels_, nullptr);
    EXPECT_EQ(content.ReadMap("12"), R"({"level": 12, "moves": 25})");
    EXPECT_EQ(content.ReadMap("12_rule"), kArchivedLevels[1].text);
    EXPECT_EQ(content.ReadMap("40"), R"({"level": 40})");
}

TEST_F(ContentTest, ALooseLevelThatIsNoRegularFileOfALevelsSizeGivesWayToThePackedOne) {
    // A pipe would once hang the game as it opened it, and a device or a runaway file fill its memory.
    std::filesystem::create_directories(levels_);
    // Opening a pipe for reading blocks until something opens it for writing, and nothing here
    // does.
    ASSERT_EQ(mkfifo((levels_ / "12.json").c_str(), 0600), 0);
    // A folder has the right name but cannot be read as a file.
    std::filesystem::create_directory(levels_ / "12_rule.txt");
    // The link leads to a device that yields bytes without end, so a read up to the end of the
    // file would not finish.
    std::filesystem::create_symlink("/dev/zero", levels_ / "ev_3.json");
    WriteFile(levels_ / "ev_3_rule.txt", "");
    // That is 8,388,609 bytes, one more than 8 MiB. The file is otherwise an ordinary one, so its
    // size alone must rule it out.
    std::filesystem::resize_file(levels_ / "ev_3_rule.txt", 8U * 1024 * 1024 + 1); // sparse: costs no disk
    const LogCapture log;
    const Content content(content_, levels_, nullptr);
    for (const LevelFile& level : kArchivedLevels) {
        const std::string asset = std::filesystem::path(level.name).stem().string();
        EXPECT_EQ(content.ReadMap(asset), level.text) << asset;
        EXPECT_TRUE(content.HasMap(asset)) << asset;
    }
    const std::vector<std::string> problems = log.Problems();
    // Each asset was asked for twice, once by ReadMap and once by HasMap, yet there is just one
    // line for each odd file: four lines for eight questions.
    ASSERT_EQ(problems.size(), kArchivedLevels.size());
    for (std::size_t i = 0; i < problems.size(); ++i)
        EXPECT_NE(problems[i].find((levels_ / kArchivedLevels[i].name).string()), std::string::npos) << problems[i];
}

TEST_F(ContentTest, ReadsResourcesByPath) {
    const Content content(content_, std::nullopt, nullptr);
    EXPECT_EQ(content.ReadText("texts/LevelMode.txt"), "Moves left");
    // The bytes after the leading zero must survive, so the reading cannot treat the data as a C
    // string.
    EXPECT_EQ(content.ReadBytes("sounds/pop.bin"), (std::vector<std::uint8_t>{0x00, 0x01, 0xff, 0x00}));
    EXPECT_TRUE(content.Exists("texts/LevelMode.txt"));
    // Exists answers true for a folder as well as for a file.
    EXPECT_TRUE(content.Exists("texts"));
    EXPECT_FALSE(content.Exists("texts/Missing.txt"));
    EXPECT_EQ(content.ReadText("texts/Missing.txt"), std::nullopt);
}

TEST_F(ContentTest, EachMissingPlaceIsOneLogLineAndTheRestStillWorks) {
    std::filesystem::remove(content_ / "maps");
    {
        const LogCapture log;
        const Content content(content_, scratch_.path() / "no-levels", nullptr);
        // The levels folder; a build with no archive leaves saying so to the game.
        EXPECT_EQ(log.Problems().size(), 1U);
        EXPECT_FALSE(content.HasLevels());
        EXPECT_EQ(content.ReadMap("12"), std::nullopt);
        EXPECT_EQ(content.ReadText("texts/LevelMode.txt"), "Moves left");
    }
    {
        const LogCapture log;
        // With the whole content folder gone the archive is gone too, but this still makes one
        // line and not one for each.
        const Content content(scratch_.path() / "no-content", std::nullopt, nullptr);
        EXPECT_EQ(log.Problems().size(), 1U);
        EXPECT_EQ(content.ReadMap("12"), std::nullopt);
        EXPECT_FALSE(content.Exists("texts"));
    }
}

TEST_F(ContentTest, RefusesPathsThatLeaveTheContent) {
    // A real file just outside the content folder, so that following the path would give its text
    // instead of none.
    WriteFile(scratch_.path() / "share" / "outside.txt", "private");
    const Content content(content_, std::nullopt, nullptr);
    // The third path leads back to a file that exists inside the content, and the fifth would name
    // it on a system with backslashes. Both are refused, so a path is judged by its form and not
    // by where it would end up.
    for (const char* path : {"../outside.txt", "texts/../../outside.txt", "texts/../texts/LevelMode.txt", "/etc/passwd",
                             "texts\\LevelMode.txt", "", ".."}) {
        EXPECT_EQ(content.ReadText(path), std::nullopt) << path;
        EXPECT_EQ(content.ReadBytes(path), std::nullopt) << path;
        EXPECT_FALSE(content.Exists(path)) << path;
    }
    EXPECT_EQ(content.ReadMap("../secret"), std::nullopt);
    EXPECT_EQ(content.ReadMap("../../outside"), std::nullopt);
}

// A zip archive of stored (uncompressed) entries with any names at all, as a damaged or hostile download might be.
std::string StoredZip(const std::vector<LevelFile>& entries) {
    using Field = std::pair<std::uint32_t, int>; // a little-endian value and its width in bytes
    // Appends each value with its lowest byte first, as zip requires: {0x04034b50, 4} becomes the
    // bytes 50 4b 03 04.
    const auto put = [](std::string& to, std::initializer_list<Field> fields) {
        for (const auto& [value, bytes] : fields)
            for (int i = 0; i < bytes; ++i)
                to += static_cast<char>((value >> (8 * i)) & 0xFFu);
    };
    // The usual CRC-32, one bit at a time. `0u - (crc & 1u)` is all ones when the lowest bit is
    // set and zero otherwise, so the polynomial is mixed in only for a set bit. The cast to an
    // unsigned byte keeps a negative char from spreading its sign into the upper bits.
    const auto crc32 = [](std::string_view data) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const char c : data) {
            crc ^= static_cast<std::uint8_t>(c);
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
        }
        return ~crc;
    };
    // The directory is gathered separately while the entries are written, because it has to follow
    // the last of them.
    std::string out, directory;
    for (const LevelFile& entry : entries) {
        const std::string_view name = entry.name, data = entry.text;
        // Taken before the local header is appended, so it is where that header starts. The
        // directory entry below stores it.
        const auto offset = static_cast<std::uint32_t>(out.size());
        const std::uint32_t crc = crc32(data);
        const auto size = static_cast<std::uint32_t>(data.size());
        const auto nameSize = static_cast<std::uint32_t>(name.size());
        // Local header: signature, version, flags, method, time, date, crc, sizes, name and extra lengths.
        put(out, {{0x04034b50, 4},
                  {20, 2},
                  {0, 2},
                  {0, 2},
                  {0, 2},
                  {0, 2},
                  {crc, 4},
                  {size, 4},
                  {size, 4},
                  {nameSize, 2},
                  {0, 2}});
        out.append(name).append(data);
        // Its central directory entry adds versions, comment, disk, attributes and where the local header is.
        put(directory, {{0x02014b50, 4},
                        {20, 2},
                        {20, 2},
                        {0, 2},
                        {0, 2},
                        {0, 2},
                        {0, 2},
                        {crc, 4},
                        {size, 4},
                        {size, 4},
                        {nameSize, 2},
                        {0, 2},
                        {0, 2},
                        {0, 2},
                        {0, 2},
                        {0, 4},
                        {offset, 4}});
        directory.append(name);
    }
    const auto count = static_cast<std::uint32_t>(entries.size());
    // Read before the directory is appended, which makes it the directory's starting position for
    // the end record.
    const auto directoryAt = static_cast<std::uint32_t>(out.size());
    const auto directorySize = static_cast<std::uint32_t>(directory.size());
    out += directory;
    // The end record: signature, two disk numbers, the entry count for this disk and in total, the
    // directory's size and position, and an empty comment. Readers look for it first, so a wrong
    // size or position makes the archive unreadable.
    put(out, {{0x06054b50, 4}, {0, 2}, {0, 2}, {count, 2}, {count, 2}, {directorySize, 4}, {directoryAt, 4}, {0, 2}});
    return out;
}

TEST_F(ContentTest, AnArchiveWithOddNamesServesItsLevelsAndNothingOutsideMaps) {
    WriteFile(content_ / "maps", StoredZip({{"12.json", R"({"level": 12})"},
                                            {"../escaped.json", "climbed out"},
                                            {"/rooted.json", "from the root"},
                                            {"dir\\back.json", "backslash"},
                                            {"a//b.json", "doubled"},
                                            {"x/../13.json", "stepped back"}}));
    {
        const LogCapture log;
        const Content content(content_, std::nullopt, nullptr);
        // Odd names are no reason to refuse the archive or to log anything, unlike the doubled
        // name further down.
        EXPECT_EQ(log.Problems().size(), 0U) << log.All();
        EXPECT_EQ(content.ReadMap("12"), R"({"level": 12})");
        // These are the places where the entries would turn up if their leading slash or dots were
        // followed out of maps.
        for (const char* outside : {"escaped.json", "rooted.json", "13.json"})
            EXPECT_EQ(content.ReadText(outside), std::nullopt) << outside;
        EXPECT_EQ(content.ReadMap("../escaped"), std::nullopt);
        // Resolved, "x/../13.json" would be level 13. The entry must not become reachable under
        // that shorter name.
        EXPECT_EQ(content.ReadMap("13"), std::nullopt);
    }
    // An archive that names one file twice is refused as a whole, with one line, and the rest of the content stays.
    WriteFile(content_ / "maps", StoredZip({{"12.json", "first"}, {"12.json", "second"}}));
    // The first Content was destroyed with its block, so this one opens the rewritten archive
    // afresh and its single line is counted alone.
    const LogCapture log;
    const Content content(content_, std::nullopt, nullptr);
    EXPECT_EQ(log.Problems().size(), 1U) << log.All();
    EXPECT_EQ(content.ReadMap("12"), std::nullopt);
    EXPECT_EQ(content.ReadText("texts/LevelMode.txt"), "Moves left");
}

TEST_F(ContentTest, AFileOverTheSizeLimitAnswersNoneWithOneLine) {
    // That is 67,108,865 bytes, one more than 64 MiB. This bound is for general reads; loose
    // levels are held to a smaller one.
    constexpr std::uintmax_t kOverLimit = 64U * 1024 * 1024 + 1;
    // resize_file works only on a file that exists, so an empty one is written first.
    WriteFile(content_ / "huge.bin", "");
    std::filesystem::resize_file(content_ / "huge.bin", kOverLimit); // sparse: costs no disk
    const LogCapture log;
    const Content content(content_, std::nullopt, nullptr);
    EXPECT_EQ(content.ReadBytes("huge.bin"), std::nullopt);
    EXPECT_EQ(log.Problems().size(), 1U);
}

// Sets or, for a null value, unsets an environment variable and puts the old state back when the
// scope ends. Tests in one process share the environment, so a change left behind would reach
// later tests. The name is kept as a pointer and must outlive the object.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string at once, because the pointer from getenv may no longer be valid
        // after setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    ~ScopedEnv() {
        // A variable that was unset before is unset again rather than set to an empty text, since
        // programs can tell the two apart.
        if (old_) {
            setenv(name_, old_->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    // A copy would restore the variable a second time, possibly after a later change.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Folders, PlayerDataFollowsTheDesktopRules) {
    // Stays in force for the three blocks below, while each XDG_DATA_HOME is undone at the end of
    // its own block.
    const ScopedEnv home("HOME", "/home/mina");
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "/data/mina");
        // An absolute XDG_DATA_HOME wins over HOME, and the given folder name is put straight
        // under it.
        EXPECT_EQ(DefaultUserDataDir("wobblecrest"), "/data/mina/wobblecrest");
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        EXPECT_EQ(DefaultUserDataDir("wobblecrest-dev"), "/home/mina/.local/share/wobblecrest-dev");
    }
    {
        const ScopedEnv xdg("XDG_DATA_HOME", "relative/data"); // ignored, as the desktop's rules say
        EXPECT_EQ(DefaultUserDataDir("wobblecrest"), "/home/mina/.local/share/wobblecrest");
    }
}

TEST(Folders, ContentSitsBesideTheProgram) {
    // Depends on the test program being called platform_tests; renaming the build target breaks
    // this check.
    EXPECT_TRUE(std::filesystem::exists(ExecutableDir() / "platform_tests"));
    // The content is looked for next to the program's folder, not in it: a program in /opt/w/bin
    // gets /opt/w/share/wobblecrest.
    EXPECT_EQ(DefaultContentDir(), ExecutableDir().parent_path() / "share" / "wobblecrest");
}

} // namespace
} // namespace wc::platform
