#pragma once
// Where a push message is shown to the player outside the game: a desktop notification where a session bus runs,
// else one line in the log. The game asks through the small `Notifier` interface, so that tests stand another in.
#include <memory>
#include <string>

namespace wc::online {

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows `body` under `title`.
    virtual void Notify(const std::string& title, const std::string& body) = 0;
};

// Writes each message to the log as one line.
class LogNotifier final : public Notifier {
public:
    void Notify(const std::string& title, const std::string& body) override;
};

// The desktop's notifications (libnotify) when a session bus runs, else the log. `appName` names the sender.
std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& appName);

} // namespace wc::online
