#pragma once
// The play screen's moves-left and level labels, and the static pair through which the modes find the order box
// and the moves box of the current play scene.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec3.hpp>

namespace wc {

class UIOrderBox;

class MovesBox : public engine::Component {
public:
    MovesBox(engine::Handle<engine::TextRenderer> moveText, engine::Handle<engine::TextRenderer> levelText)
        : m_MoveText(std::move(moveText)), m_LevelText(std::move(levelText)) {}

    void Awake() override;
    void Start() override;

    void SetMove(int move);
    // "Challenge" for level 0, "Level N" for any other.
    void SetLevel(int level);
    // Where the bonus stars of the end of a level start: the moves label.
    glm::vec3 GetBonusStarStartPosition() const;

    const engine::TextRenderer* MoveText() const { return m_MoveText.Get(); }
    const engine::TextRenderer* LevelText() const { return m_LevelText.Get(); }

private:
    engine::Handle<engine::TextRenderer> m_MoveText;
    engine::Handle<engine::TextRenderer> m_LevelText;
};

// Each box writes itself here when it is made; the next play scene's boxes overwrite them.
struct SharedReference {
    static inline engine::Handle<UIOrderBox> orderBox;
    static inline engine::Handle<MovesBox> movesBox;
};

} // namespace wc
