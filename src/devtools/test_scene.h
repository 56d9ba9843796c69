#pragma once
// The mass-creation test: its buttons make a thousand copies of a template at once, make them again from the last
// template loaded, or load the scene afresh to throw them all away.
#include "engine/object.h"
#include "engine/scene.h"

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace wc {

class TestScene : public engine::Component {
public:
    static constexpr int COPIES = 1000;
    static constexpr const char* PREFAB = "Prefab/FxCookie";
    static constexpr const char* SCENE = "TestScene";

    // Loads the template "Prefab/FxCookie" and makes 1000 copies of it at the origin.
    void Load();
    // Makes 1000 more copies of the template last loaded (none before the first `Load`).
    void Instantiate();
    // Loads the scene "TestScene" again.
    void ReloadScene();

    // The templates this scene can load, by resource name.
    std::map<std::string, engine::Template, std::less<>> m_Resources;
    std::optional<engine::Template> m_GO; // the last loaded template

private:
    void MakeCopies(const engine::Template& made);
};

} // namespace wc
