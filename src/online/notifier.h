#pragma once
// Where a push message or a notice the game left for later is shown to the player outside the game: a desktop
// notification where a session bus runs, else one line in the log. The game asks through the small `Notifier`
// interface, so that tests stand another in.
#include <array>
#include <memory>
#include <string>

namespace wc::online {

// A notice the game itself left: a title over a line of text, with a small icon (a name of the desktop's icon theme)
// and the colour a phone would tint that icon with (red, green, blue, alpha, 0 to 1). Desktop notifications have no
// such tint: the colour is kept for the log.
struct Notice {
    std::string title;
    std::string body;
    std::string icon;
    std::array<float, 4> iconColour{1, 1, 1, 1};
};

class Notifier {
public:
    virtual ~Notifier() = default;
    // Shows `body` under `title`.
    virtual void Notify(const std::string& title, const std::string& body) = 0;
    // Shows a notice of the game's own; without icons, as `Notify` shows its title and body.
    virtual void Show(const Notice& notice) { Notify(notice.title, notice.body); }
};

// Writes each message to the log as one line.
class LogNotifier final : public Notifier {
public:
    void Notify(const std::string& title, const std::string& body) override;
    void Show(const Notice& notice) override;
};

// The desktop's notifications (libnotify) when a session bus runs, else the log. `appName` names the sender.
std::unique_ptr<Notifier> MakeDesktopNotifier(const std::string& appName);

} // namespace wc::online
