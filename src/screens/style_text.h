#pragma once
// A text widget whose text, font and colour are applied to a child text element named "TextContent", so that a
// panel can restyle a label without knowing how the label is built.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <glm/vec4.hpp>
#include <string>

namespace wc {

class StyleText : public engine::Component {
public:
    static constexpr const char* CONTENT_NAME = "TextContent";

    void Start() override;

    // Stores `text` and applies it.
    void SetText(std::string text);
    // Applies the text, the font and the colour to the child "TextContent" (looked up again while it is missing).
    void Refresh();
    // The child text element, or nullptr while there is none.
    engine::TextRenderer* TextContent() const { return m_TextContent.Get(); }

    std::string m_Text;
    std::string m_Font = "fonts/Comfortaa-Bold.ttf";
    // The designer's size; the child keeps its own height when the game runs.
    int m_Size = 0;
    glm::vec4 m_TextColor{1};

private:
    engine::Handle<engine::TextRenderer> m_TextContent;
};

} // namespace wc
