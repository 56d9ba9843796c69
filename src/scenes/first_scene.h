#pragma once
// "FirstScene": the run-long objects the whole game stands on, made once when the run boots: the game manager with
// the event bus on its object, and the sound manager. They outlive every later scene.
#include "engine/world.h"

namespace wc::platform {
class AudioDevice;
class Content;
class SettingsStore;
} // namespace wc::platform

namespace wc {

// Makes "FirstScene" loadable in that world; `audio` may be null (no sound). All three must outlive the world.
void RegisterFirstScene(engine::World& world, platform::SettingsStore& store, const platform::Content& content,
                        platform::AudioDevice* audio);

} // namespace wc
