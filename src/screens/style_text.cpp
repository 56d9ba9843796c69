/*
 * Copies the widget's text, font and colour onto a child's text renderer, at start and on later
 * calls.
 */
#include "screens/style_text.h"

namespace wc {

void StyleText::Start() {
    Refresh();
}

void StyleText::SetText(std::string text) {
    m_Text = std::move(text);
    Refresh();
}

void StyleText::Refresh() {
    if (!m_TextContent)
        if (engine::GameObject* child = Object().FindChild(CONTENT_NAME))
            if (auto* text = child->GetComponent<engine::TextRenderer>()) m_TextContent = MakeHandle(*text);
    engine::TextRenderer* content = m_TextContent.Get();
    // Without a child the values stay stored here for a later `Refresh`.
    if (!content) return;
    content->m_Text = m_Text;
    content->m_Font = m_Font;
    content->m_Color = m_TextColor;
}

} // namespace wc
