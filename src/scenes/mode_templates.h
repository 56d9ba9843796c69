#pragma once
// The goal modes' part of the play scene: the order box above the board, and the templates that the goal keeper
// makes a level's mode from, each with its guest: the girl beside the box, who eats what arrives, dozes when left
// alone, cheers and sulks. Also the order widget and the cookie that flies from a cracked floor to its dish.
#include "engine/scene.h"
#include "engine/world.h"
#include "goals/mission_manager.h"

#include <map>
#include <string>

namespace wc {

// Builds the order box into the scene being built, fills the order, fish, cookie, boss and chicken entries of `goals`'
// mode templates, and adds the cookie's and the queen's hit effect's templates to the board's pooled ones (under
// "Cookie" and "FxBossHit"). The box and the modes'
// figures stand on `screen` when one is given, the object that carries the camera, so that they keep their place on
// the screen.
void AddModeScene(engine::World& world, MissionManager::Scene& goals,
                  std::map<std::string, engine::Template, std::less<>>& pooled, engine::GameObject* screen = nullptr);

// The guest's figure under `parent`, at `at`: her parts, her animator with every state her mode plays, and her
// pictures switched off until she shows herself.
engine::GameObject& BuildGuest(engine::World& world, engine::GameObject& parent, glm::vec3 at);

} // namespace wc
