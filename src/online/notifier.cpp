/*
 * Shows notices on the desktop from a worker thread, or writes them to the log.
 * MakeDesktopNotifier picks one of the two when called. On the desktop path Show puts a copy in a
 * queue under the mutex and wakes the worker, which takes notices out one by one and displays them
 * with the mutex released.
 */
#include "online/notifier.h"

#include "online/error.h"

#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <libnotify/notify.h>
#include <mutex>
#include <spdlog/spdlog.h>
#include <thread>
#include <utility>

namespace wc::online {

namespace {

// Shows notifications through libnotify. Showing one is a call over the session bus that can take a while, so the
// calls are made on a thread of the notifier's own and `Notify` only queues: the frame never waits for the desktop.
class DesktopNotifier final : public Notifier {
public:
    DesktopNotifier() : m_Worker([this](const std::stop_token& stop) { Run(stop); }) {}
    ~DesktopNotifier() override {
        m_Worker.request_stop();
        m_Wake.notify_all();
        // The worker may still be inside a libnotify call, so it has to end before the library is
        // shut down.
        m_Worker.join();
        notify_uninit();
    }
    DesktopNotifier(const DesktopNotifier&) = delete;
    DesktopNotifier& operator=(const DesktopNotifier&) = delete;

    void Notify(const std::string& title, const std::string& body) override {
        // Leaves the icon empty, which Display turns into a null icon name.
        Notice notice;
        notice.title = title;
        notice.body = body;
        Show(notice);
    }
    void Show(const Notice& notice) override {
        {
            const std::lock_guard lock(m_Mutex);
            m_Queue.push_back(notice);
        }
        m_Wake.notify_one();
    }

private:
    void Run(const std::stop_token& stop) {
        std::unique_lock lock(m_Mutex);
        while (!stop.stop_requested()) {
            m_Wake.wait(lock, [&] { return stop.stop_requested() || !m_Queue.empty(); });
            // This inner loop does not look at the stop request: once draining has begun, what is
            // queued is still shown before the destructor's join returns.
            while (!m_Queue.empty()) {
                const Notice notice = std::move(m_Queue.front());
                m_Queue.pop_front();
                // Released during the slow bus call so that Show can queue meanwhile, and taken
                // again before the queue is next looked at.
                lock.unlock();
                Display(notice);
                lock.lock();
            }
        }
    }
    static void Display(const Notice& n) {
        NotifyNotification* notice =
            notify_notification_new(n.title.c_str(), n.body.c_str(), n.icon.empty() ? nullptr : n.icon.c_str());
        GError* error = nullptr;
        // A refusal costs only a log line. The error can be left null, hence the fallback text;
        // when set, it is ours to free.
        if (!notify_notification_show(notice, &error)) {
            spdlog::info("push: {} (the desktop did not show it: {})", OneLine(n.body),
                         OneLine(error ? error->message : "no reason given"));
            if (error) g_error_free(error);
        }
        // Drops the reference that notify_notification_new gave us, whether or not the notice was
        // shown.
        g_object_unref(G_OBJECT(notice));
    }

    std::mutex m_Mutex;
    std::condition_variable_any m_Wake;
    std::deque<Notice> m_Queue;
    std::jthread m_Worker; // last: it starts once the rest stands
};

} // namespace

void LogNotifier::Notify(const std::string& title, const std::string& body) {
    spdlog::info("push: {}: {}", OneLine(title), OneLine(body));
}

void LogNotifier::Show(const Notice& n) {
    const auto& c = n.iconColour;
    spdlog::info("notice: {}: {} (icon {}, colour {} {} {} {})", OneLine(n.title), OneLine(n.body),
                 n.icon.empty() ? "none" : OneLine(n.icon), c[0], c[1], c[2], c[3]);
}

std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& appName) {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // An unset or empty bus address skips libnotify altogether. A successful notify_init is paired
    // with the notify_uninit in DesktopNotifier's destructor.
    if (bus && *bus && notify_init(appName.c_str())) return std::make_unique<DesktopNotifier>();
    return std::make_unique<LogNotifier>();
}

} // namespace wc::online
