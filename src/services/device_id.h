#pragma once
// The device's own identity: a random id made on the first run and kept in the store. It begins with a letter, so
// that it is never taken for a social id (which is made of digits alone).
#include <string>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

// The stored id, made and stored first when there is none.
std::string DeviceUniqueId(platform::SettingsStore& store);

} // namespace wc
