#pragma once
// An address opener for tests: it keeps every address it is asked to open, opens nothing, and answers as the
// desktop's would (web addresses only).
#include "platform/url_opener.h"

#include <memory>
#include <string>
#include <vector>

namespace wc::testing {

class FakeUrlOpener : public platform::UrlOpener {
public:
    explicit FakeUrlOpener(std::shared_ptr<std::vector<std::string>> opened) : m_Opened(std::move(opened)) {}
    bool Open(const std::string& address) override {
        if (!platform::IsWebAddress(address)) return false;
        m_Opened->push_back(address);
        return true;
    }

private:
    std::shared_ptr<std::vector<std::string>> m_Opened;
};

} // namespace wc::testing
