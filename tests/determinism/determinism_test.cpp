// The same seed and the same input give the same run: twice in one process, and in another process.
#include "play_script.h"

#include <array>
#include <cstdio>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>

namespace wc::test {
namespace {

namespace fs = std::filesystem;

class Determinism : public ::testing::Test {
protected:
    void SetUp() override {
        m_Dir = fs::temp_directory_path() / fmt::format("wobblecrest-determinism-{}", getpid());
        fs::remove_all(m_Dir);
    }
    void TearDown() override { fs::remove_all(m_Dir); }
    // A fresh data folder for each run, so that no run reads what another stored.
    fs::path Fresh(std::string_view name) const { return m_Dir / name; }

    fs::path m_Dir;
};

std::string RunInAnotherProcess(std::uint64_t seed, const fs::path& dataDir) {
    const std::string command = fmt::format("'{}' {} '{}'", DETERMINISM_RUN, seed, dataDir.string());
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    if (!pipe) return "no process";
    std::array<char, 128> line{};
    std::string out;
    while (std::fgets(line.data(), int(line.size()), pipe.get()))
        out += line.data();
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    return out;
}

TEST_F(Determinism, TheSameSeedAndScriptGiveTheSameStateAfterTenThousandFrames) {
    const std::string first = PlayScript(7, Fresh("a"));
    EXPECT_EQ(PlayScript(7, Fresh("b")), first) << "twice in one process";
    EXPECT_EQ(RunInAnotherProcess(7, Fresh("c")), first) << "in another process";
    EXPECT_NE(PlayScript(8, Fresh("d")), first) << "another seed deals another board";
    // Pinned: a change to what the engine or the scene does with the same input shows here. Update it on purpose.
    EXPECT_EQ(first, "dc6d4f25e3fadf48");
}

} // namespace
} // namespace wc::test
