#pragma once
// Collects what the code under test logs on the default logger while it lives, and puts the previous logger back.
#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace wc::testing {

class LogCapture {
public:
    LogCapture() : m_Previous(spdlog::default_logger()), m_Sink(std::make_shared<Sink>()) {
        auto logger = std::make_shared<spdlog::logger>("capture", m_Sink);
        logger->set_level(spdlog::level::trace);
        spdlog::set_default_logger(std::move(logger));
    }
    ~LogCapture() { spdlog::set_default_logger(m_Previous); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines logged at exactly this level.
    std::vector<std::string> At(spdlog::level::level_enum level) const {
        std::vector<std::string> found;
        for (const Line& line : m_Sink->Lines())
            if (line.level == level) found.push_back(line.text);
        return found;
    }
    // The lines logged at warning level or above.
    std::vector<std::string> Problems() const {
        std::vector<std::string> found;
        for (const Line& line : m_Sink->Lines())
            if (line.level >= spdlog::level::warn) found.push_back(line.text);
        return found;
    }
    // Everything logged, one line after another.
    std::string All() const {
        std::string all;
        for (const Line& line : m_Sink->Lines())
            all += line.text + "\n";
        return all;
    }

private:
    struct Line {
        spdlog::level::level_enum level = spdlog::level::info;
        std::string text;
    };
    class Sink : public spdlog::sinks::base_sink<std::mutex> {
    public:
        std::vector<Line> Lines() {
            const std::lock_guard lock(mutex_);
            return m_Lines;
        }

    protected:
        void sink_it_(const spdlog::details::log_msg& msg) override {
            m_Lines.push_back({msg.level, std::string(msg.payload.data(), msg.payload.size())});
        }
        void flush_() override {}

    private:
        std::vector<Line> m_Lines;
    };

    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<Sink> m_Sink;
};

} // namespace wc::testing
