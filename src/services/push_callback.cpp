/*
 * Logs what the push service answered and keeps its text in one static string shared by every
 * instance, so the newest reply or error replaces the one before. Both handlers first make sure
 * that the text is emptied when the current world ends.
 */
#include "services/push_callback.h"

#include "engine/world.h"

#include <spdlog/spdlog.h>

namespace wc {

std::string Callback::response;

namespace {

// The last reply ends with the run that heard it.
void ForgetAtRunEnd() {
    // The flag allows one hook per world, however many replies arrive, and the hook lowers it so
    // that the next world registers again. With no current world it stays false.
    static bool registered = false;
    engine::World* world = engine::World::Current();
    if (registered || !world) return;
    registered = true;
    world->AtEnd([] {
        Callback::response.clear();
        registered = false;
    });
}

} // namespace

void Callback::OnSuccess(const online::CloudResponse& responsePush) {
    ForgetAtRunEnd();
    response = responsePush.rawText;
    if (const auto& device = responsePush.device) {
        spdlog::info("UserName : {}", online::OneLine(device->userName));
        spdlog::info("Expiery : {}", online::OneLine(device->expiry));
        spdlog::info("pushNotification : {}", online::OneLine(device->message));
        spdlog::info("pushNotification : {}", online::OneLine(responsePush.rawText));
        spdlog::info("pushNotification : {}", device->totalRecords);
        spdlog::info("pushNotification : {}", online::OneLine(device->type));
        return;
    }
    spdlog::info("pushNotification : {}", online::OneLine(responsePush.rawText));
    if (responsePush.sent) spdlog::info("pushNotification : {}", *responsePush.sent);
}

void Callback::OnException(const online::Error& ex) {
    ForgetAtRunEnd();
    const std::string text = online::Describe(ex);
    spdlog::info("EDITEOR---{}", text);
    response = text;
}

} // namespace wc
