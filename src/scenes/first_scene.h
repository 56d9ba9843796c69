#pragma once
// "FirstScene": the run-long objects the whole game stands on, made once when the run boots (the game manager with
// the event bus on its object, the sound manager and the texture manager with its two texture sets), and the boot
// screen: the title, the Play button, the social login button, the loading bar and the loading panel. The cloud and
// social controller and the social login popup are run-long too, and the backend is polled on the manager's object.
#include "engine/world.h"

#include <filesystem>

namespace wc::platform {
class AudioDevice;
class Content;
class SettingsStore;
} // namespace wc::platform

namespace wc::online {
class Backend;
}

namespace wc {

// Makes "FirstScene" loadable in that world; `audio` may be null (no sound). The store, the content, the sound and
// the backend must outlive the world; the cloud and social controller keeps its pictures in `dataFolder`.
void RegisterFirstScene(engine::World& world, platform::SettingsStore& store, const platform::Content& content,
                        platform::AudioDevice* audio, online::Backend& backend,
                        const std::filesystem::path& dataFolder);

} // namespace wc
