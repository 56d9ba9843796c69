// The desktop's page opener: the address reaches the opening program as its one argument, untouched by any shell,
// and what is no web address never reaches it.
#include "platform/url_opener.h"
#include "tests/support/log_capture.h"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

class UrlOpenerTest : public ::testing::Test {
protected:
    UrlOpenerTest() {
        fs::remove_all(m_Dir);
        fs::create_directories(m_Dir);
        // A stand-in browser: writes how many arguments it got and each on a line of its own.
        std::ofstream(m_Script) << "#!/bin/sh\n{ echo \"$#\"; for a in \"$@\"; do echo \"$a\"; done; } > \"$0.out\"\n";
        fs::permissions(m_Script, fs::perms::owner_all);
    }
    ~UrlOpenerTest() override { fs::remove_all(m_Dir); }
    // What the stand-in wrote, once it has written it (or "" after a few seconds).
    std::string Written() const {
        const fs::path out = m_Script.string() + ".out";
        for (int i = 0; i < 500 && !fs::exists(out); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::this_thread::sleep_for(std::chrono::milliseconds(50)); // let it finish the lines
        std::ifstream in(out);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    fs::path m_Dir = fs::temp_directory_path() / ("wobblecrest-url-" + std::to_string(::getpid()));
    fs::path m_Script = m_Dir / "browser";
};

TEST_F(UrlOpenerTest, TheAddressIsTheProgramsOneArgumentAsItStands) {
    const std::string address = "https://store.example/app?id=1&x=$(touch${IFS}" + (m_Dir / "pwned").string() +
                                ");echo`id`|cat>" + (m_Dir / "also").string();
    wc::platform::DesktopUrlOpener opener(m_Script.string());
    ASSERT_TRUE(opener.Open(address));
    EXPECT_EQ(Written(), "1\n" + address + "\n");
    EXPECT_FALSE(fs::exists(m_Dir / "pwned")) << "no shell read the address";
    EXPECT_FALSE(fs::exists(m_Dir / "also"));
}

TEST_F(UrlOpenerTest, WhatIsNoWebAddressIsRefusedAndNothingRuns) {
    const wc::testing::LogCapture log;
    wc::platform::DesktopUrlOpener opener(m_Script.string());
    for (const char* address :
         {"", "https://", "--help", "-n https://a.example", "file:///etc/passwd", "javascript:alert(1)",
          "https://a.example/with space", "https://a.example/\n", "ftp://a.example"})
        EXPECT_FALSE(opener.Open(address)) << address;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(m_Script.string() + ".out"));
    EXPECT_TRUE(wc::platform::IsWebAddress("http://a.example"));
    EXPECT_TRUE(wc::platform::IsWebAddress("https://a.example/p?q=1#top"));
}

TEST_F(UrlOpenerTest, AMissingProgramIsAFailureWithAWarning) {
    const wc::testing::LogCapture log;
    wc::platform::DesktopUrlOpener opener((m_Dir / "no-such-browser").string());
    EXPECT_FALSE(opener.Open("https://a.example"));
    EXPECT_NE(log.All().find("did not start"), std::string::npos) << log.All();
}

} // namespace
