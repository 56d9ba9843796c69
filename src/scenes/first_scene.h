#pragma once
// "FirstScene": the run-long objects the whole game stands on, made once when the run boots (the game manager with
// the event bus on its object, the sound manager and the texture manager with its two texture sets), and the boot
// screen: the title, the Play button, the social login button, the loading bar and the loading panel. The adverts
// with their view, the push registration, and the cloud and social controller with its login popup are run-long
// objects too, on the run's link to the server.
#include "engine/world.h"

#include <filesystem>

namespace wc::platform {
class AudioDevice;
class Content;
class SettingsStore;
} // namespace wc::platform

namespace wc {

class OnlineLink;

// Makes "FirstScene" loadable in that world; `audio` may be null (no sound). All four must outlive the world. The
// cloud and social controller keeps its pictures in `dataFolder`.
void RegisterFirstScene(engine::World& world, platform::SettingsStore& store, const platform::Content& content,
                        platform::AudioDevice* audio, OnlineLink& online, const std::filesystem::path& dataFolder);

} // namespace wc
