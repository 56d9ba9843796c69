#pragma once
// A folder in the temporary folder that belongs to one test: made afresh with the guard and removed with all it holds
// when the guard goes, also when the test fails or throws on the way. Its name carries the process id and the running
// test's name, so that test programs running side by side never share one.
#include <algorithm>
#include <filesystem>
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace wc::testing {

class ScratchFolder {
public:
    // An empty folder named by `prefix`, the process id and the running test, if any.
    explicit ScratchFolder(std::string_view prefix) : m_Path(std::filesystem::temp_directory_path() / Name(prefix)) {
        std::filesystem::remove_all(m_Path);
        std::filesystem::create_directories(m_Path);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(m_Path, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& Path() const { return m_Path; }

private:
    // A parameterised test's name holds a "/", which would make the folder a subfolder of one left behind.
    static std::string Name(std::string_view prefix) {
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name =
            test ? fmt::format("{}-{}-{}", prefix, ::getpid(), test->name()) : fmt::format("{}-{}", prefix, ::getpid());
        std::ranges::replace(name, '/', '_');
        return name;
    }

    std::filesystem::path m_Path;
};

} // namespace wc::testing
