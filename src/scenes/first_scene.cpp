#include "scenes/first_scene.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/sound_manager.h"

namespace wc {

void RegisterFirstScene(engine::World& world, platform::SettingsStore& store, const platform::Content& content,
                        platform::AudioDevice* audio) {
    world.RegisterScene("FirstScene", [&store, &content, audio](engine::World& w, engine::Scene&) {
        engine::GameObject& manager = w.CreateObject("GameManager");
        manager.AddComponent<GameManager>(store, content);
        manager.AddComponent<EventManager>(); // on the run-long object, so that listeners of every scene meet
        w.CreateObject("SoundManager").AddComponent<SoundManager>(audio, content);
    });
}

} // namespace wc
