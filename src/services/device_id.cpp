/*
 * Answers the stored device id, or draws a random one on first use and stores it before returning
 * it.
 */
#include "services/device_id.h"

#include "platform/settings_store.h"
#include "services/varnok_controller.h"

#include <fmt/format.h>
#include <random>

namespace wc {

namespace {
constexpr const char* ID_PREFIX = "d";
constexpr int ID_WORDS = 4; // 128 random bits
} // namespace

std::string DeviceUniqueId(platform::SettingsStore& store) {
    std::string id = store.GetString(VarnokController::KEY_DEVICE_ID);
    if (!id.empty()) return id;
    std::random_device entropy;
    id = ID_PREFIX;
    // Each word is padded to eight hex digits, so the id has 33 characters: the letter and 4 times
    // 8.
    for (int i = 0; i < ID_WORDS; ++i)
        id += fmt::format("{:08x}", std::uint32_t(entropy()));
    store.SetString(VarnokController::KEY_DEVICE_ID, id);
    return id;
}

} // namespace wc
