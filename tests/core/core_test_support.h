#pragma once
// What the tests of the shared state lean on: a headless run with scenes made on the spot, and the log captured.
#include "engine/world.h"

#include <gtest/gtest.h>
#include <memory>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>
#include <string>
#include <vector>

namespace wc::testing {

constexpr double FRAME = 1.0 / 60;

// A headless run, seeded, with a scene loaded from a builder given on the spot.
class RunTest : public ::testing::Test {
protected:
    // Registers and loads a scene of that name built by `build`.
    engine::Scene& Load(const std::string& name, engine::SceneBuilder build,
                        engine::LoadMode mode = engine::LoadMode::Single) {
        world.RegisterScene(name, std::move(build));
        engine::Scene* scene = world.LoadScene(name, mode);
        EXPECT_NE(scene, nullptr);
        return *scene;
    }
    void Steps(int frames) {
        for (int i = 0; i < frames; ++i)
            world.Step(FRAME);
    }
    engine::GameObject& Named(std::string_view name) {
        engine::GameObject* found = world.Find(name);
        EXPECT_NE(found, nullptr) << name;
        return *found;
    }

    engine::World world{engine::World::Options{.seed = 1}};
};

// Collects what is logged on the default logger while it lives.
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

    // The lines logged at warning level or above.
    std::vector<std::string> Problems() const {
        const std::lock_guard lock(m_Sink->mutex);
        return m_Sink->problems;
    }
    // Everything logged, one line after another.
    std::string All() const {
        const std::lock_guard lock(m_Sink->mutex);
        return m_Sink->all;
    }

private:
    struct Sink : spdlog::sinks::base_sink<std::mutex> {
        std::vector<std::string> problems;
        std::string all;
        std::mutex& mutex = this->mutex_;

    protected:
        void sink_it_(const spdlog::details::log_msg& msg) override {
            std::string line(msg.payload.data(), msg.payload.size());
            all += line + "\n";
            if (msg.level >= spdlog::level::warn) problems.push_back(std::move(line));
        }
        void flush_() override {}
    };

    std::shared_ptr<spdlog::logger> m_Previous;
    std::shared_ptr<Sink> m_Sink;
};

} // namespace wc::testing
