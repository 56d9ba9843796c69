#pragma once
// The map's daily challenge: its panel, with today's reward and the play button, and the map's challenge button,
// hidden until the map shows it.
#include "engine/handle.h"
#include "engine/world.h"

#include <functional>
#include <string>

namespace wc {

class UIPopup;

namespace map {

// The challenge panel on `canvas`, hidden; `reward` answers today's reward text. Answers its popup.
engine::Handle<UIPopup> BuildChallengePanel(engine::World& world, engine::GameObject& canvas,
                                            std::function<std::string()> reward);
// The map's challenge button "ButtonChallenge" and its badge, both hidden; `onClick` opens the panel.
struct ChallengeButton {
    engine::GameObject& button;
    engine::GameObject& badge;
};
ChallengeButton BuildChallengeButton(engine::World& world, engine::GameObject& canvas,
                                     const engine::Handle<UIPopup>& panel, std::function<void()> onClick);

} // namespace map
} // namespace wc
