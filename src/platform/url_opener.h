#pragma once
// Opening a web page in the player's browser. The game asks through the small `UrlOpener` interface, so that tests
// and headless runs can stand another opener in its place.
//
// The desktop opener runs `xdg-open` with the address as its one argument, through an argument list and never a
// shell: no character of the address can change what is run. It takes only web addresses (http or https, with no
// blanks or control characters), so an address can never be read as an option or a local file.
#include <memory>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

namespace wc::platform {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // Asks for the page at `address` to be shown; false (with a warning in the log) when it cannot be.
    virtual bool Open(const std::string& address) = 0;
};

// Whether `address` is a web address the game may hand to a browser.
bool IsWebAddress(std::string_view address);

// Opens pages with a program of the desktop, `xdg-open` by default, looked up on the PATH. It does not wait for the
// program: children that have ended are collected on the next call and when the opener goes.
class DesktopUrlOpener : public UrlOpener {
public:
    explicit DesktopUrlOpener(std::string program = "xdg-open") : m_Program(std::move(program)) {}
    ~DesktopUrlOpener() override;
    DesktopUrlOpener(const DesktopUrlOpener&) = delete;
    DesktopUrlOpener& operator=(const DesktopUrlOpener&) = delete;

    bool Open(const std::string& address) override;

private:
    void CollectEnded();

    std::string m_Program;
    std::vector<pid_t> m_Children;
};

// For runs with no desktop to show a page on (headless runs): writes the address to the log and opens nothing.
class LoggedUrlOpener : public UrlOpener {
public:
    bool Open(const std::string& address) override;
};

} // namespace wc::platform
