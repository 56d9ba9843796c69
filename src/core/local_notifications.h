#pragma once
// Notifications the game leaves for later, as a phone's local notifications: each is handed over with a delay and
// shows once its moment has come, in this run or a later one. They are kept in the settings store ("LocalNotices",
// a JSON list with the wall-clock moment each is due), so that one which came due while the game was closed shows
// as the game next runs. Time is the world's clock.
//
// What shows them is the run's `Sink`, which the program wires in: the desktop's notifications where a session bus
// runs, else the log. Until a sink is set, due notices wait. The component lives on a run-long object of the boot
// scene and registers itself as the run's instance when it wakes; it looks at its list once a frame, and only while
// the list holds a notice.
#include "engine/handle.h"
#include "engine/object.h"

#include <chrono>
#include <functional>
#include <glm/vec4.hpp>
#include <string>
#include <vector>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class LocalNotifications : public engine::Component {
public:
    static constexpr const char* STORE_KEY = "LocalNotices";

    // What a notice shows: a title over a line of text, a small icon (a name of the desktop's icon theme) and the
    // colour a phone tints that icon with (red, green, blue, alpha, each 0 to 1).
    struct Notice {
        std::string title;
        std::string text;
        std::string icon;
        glm::vec4 iconColour{1};
    };
    using Sink = std::function<void(const Notice&)>;

    // The store must outlive the component.
    explicit LocalNotifications(platform::SettingsStore& store)
        : engine::Component(engine::Tick::Update), m_Store(&store) {}

    // The registered component, or nullptr.
    static LocalNotifications* Instance() { return m_sInstance.Get(); }

    void Awake() override;
    void OnDestroy() override;
    // Shows the notices that have come due, oldest first, each once.
    void Update(float deltaTime) override;

    // Leaves `notice` to show `delaySeconds` from now (at once for 0 or less).
    void Schedule(double delaySeconds, const Notice& notice);
    // Where due notices go from now on.
    void UseSink(Sink sink) { m_Sink = std::move(sink); }
    // How many notices wait.
    std::size_t Pending() const { return m_Pending.size(); }

private:
    struct Entry {
        std::chrono::system_clock::time_point due;
        Notice notice;
    };
    void Load();
    void Save() const;
    void Insert(Entry entry);

    platform::SettingsStore* m_Store;
    Sink m_Sink;
    std::vector<Entry> m_Pending; // in the order they fall due
    static engine::Handle<LocalNotifications> m_sInstance;
};

} // namespace wc
