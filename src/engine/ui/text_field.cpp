/*
 * Holds typed text as UTF-8 bytes and copies what should be seen into a text renderer after each
 * change. Focus is one handle shared by the fields, and `Update` edits the text only while that
 * handle names this field.
 */
#include "engine/ui/text_field.h"

#include "engine/input.h"
#include "engine/world.h"

namespace wc::engine {

namespace {

// The focused field of the running world; it ends with the run.
Handle<TextField> g_Focused;
// True while a reset is queued with the world, so focusing many times queues one end callback; the
// callback clears it for the next run.
bool g_EndsWithRun = false;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0u) == 0x80u;
}

bool IsControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20u || byte == 0x7Fu;
}

} // namespace

void TextField::Focus() {
    if (!g_EndsWithRun) {
        g_EndsWithRun = true;
        GetWorld().AtEnd([] {
            g_Focused = {};
            g_EndsWithRun = false;
        });
    }
    g_Focused = HandleOf(this);
}

bool TextField::Focused() const {
    return g_Focused.Get() == this;
}

void TextField::OnDestroy() {
    if (Focused()) g_Focused = {};
}

void TextField::Update(float /*deltaTime*/) {
    if (!Focused()) return;
    const Input& input = GetWorld().GetInput();
    if (input.KeyPressed(BACKSPACE)) EraseLast();
    if (!input.TextTyped().empty()) Append(input.TextTyped());
}

void TextField::SetText(std::string_view text) {
    m_Text.clear();
    Append(text);
}

void TextField::Append(std::string_view typed) {
    for (std::size_t i = 0; i < typed.size();) {
        // One character at a time (a lead byte and its continuations), so that the limit never cuts one in two.
        std::size_t end = i + 1;
        while (end < typed.size() && IsContinuationByte(typed[end]))
            ++end;
        const std::string_view character = typed.substr(i, end - i);
        i = end;
        if (character.size() == 1 && IsControl(character.front())) continue;
        // The limit counts bytes: with 63 of 64 used, a two-byte character does not fit, and the
        // rest of the input is dropped with it.
        if (m_Text.size() + character.size() > m_Limit) break;
        m_Text += character;
    }
    Refresh();
}

// Takes off a whole character: for the bytes C3 A9 it pops the continuation A9 first, then the
// lead byte C3. Empty text stays empty.
void TextField::EraseLast() {
    while (!m_Text.empty() && IsContinuationByte(m_Text.back()))
        m_Text.pop_back();
    if (!m_Text.empty()) m_Text.pop_back();
    Refresh();
}

void TextField::Refresh() {
    TextRenderer* shown = m_Shown.Get();
    if (!shown) return;
    if (m_Text.empty()) {
        shown->m_Text = m_Placeholder;
        return;
    }
    if (!m_Masked) {
        shown->m_Text = m_Text;
        return;
    }
    std::string dots;
    for (const char c : m_Text)
        if (!IsContinuationByte(c)) dots += MASK;
    shown->m_Text = dots;
}

} // namespace wc::engine
