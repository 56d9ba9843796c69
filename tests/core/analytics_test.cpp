// The analytics layer: each event goes to the log and, once a run has named its data folder, one JSON line each to
// the event file there, in the order they happened, with the world's clock's time.
#include "core/analytics.h"
#include "engine/clock.h"
#include "tests/core/core_test_support.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <unistd.h>
#include <vector>

namespace wc {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AnalyticsTest : public testing::RunTest {
protected:
    AnalyticsTest() {
        fs::remove_all(m_Dir);
        world.SetClock(std::make_unique<engine::ManualClock>(engine::ParseIsoTime("2026-06-01T12:00:00Z").value()));
    }
    ~AnalyticsTest() override {
        std::error_code ignored;
        fs::remove_all(m_Dir, ignored);
    }
    std::vector<json> Lines() const {
        std::vector<json> lines;
        std::ifstream in(m_Dir / "data" / Analytics::EVENT_FILE);
        for (std::string line; std::getline(in, line);)
            lines.push_back(json::parse(line, nullptr, false));
        return lines;
    }

    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-analytics-" + std::to_string(getpid()));
    testing::LogCapture log;
};

TEST_F(AnalyticsTest, EventsAreLoggedAndAppendedOneJsonLineEach) {
    Analytics::LogEvent("level_failed", {{"level", "3"}}); // before the run names its folder: the log alone
    EXPECT_FALSE(fs::exists(m_Dir));

    Analytics::Open(world, m_Dir / "data"); // the folder is made with the first event
    Analytics::LogEvent("level_completed", {{"level", "7"}});
    Steps(60);
    Analytics::LogEvent("level_failed", {{"level", "8"}, {"note", "\xff"}});

    const std::vector<json> lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], json::parse(R"({"event":"level_completed","time":"2026-06-01T12:00:00Z",
                                        "parameters":{"level":"7"}})"));
    EXPECT_EQ(lines[1]["event"], "level_failed");
    EXPECT_EQ(lines[1]["time"], "2026-06-01T12:00:01Z");
    EXPECT_EQ(lines[1]["parameters"]["level"], "8");
    EXPECT_EQ(lines[1]["parameters"]["note"], "\uFFFD") << "a byte that is not text is replaced, the line parses";

    const std::string logged = log.All();
    EXPECT_NE(logged.find(R"("event":"level_failed","time":"2026-06-01T12:00:00Z","parameters":{"level":"3"})"),
              std::string::npos)
        << logged;
    EXPECT_NE(logged.find(R"("level":"7")"), std::string::npos);
}

} // namespace
} // namespace wc
