#pragma once
// A one-line text field: a tap on its control focuses it, and while it is focused and active it takes the text the
// input queues (the keyboard's, or the test driver's `type`) and the Backspace key. Control characters are dropped
// and the text is held to a length; a masked field shows a dot for each character. One field of a world is focused
// at a time; the focus ends with the field.
#include "engine/drawable.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace wc::engine {

class TextField : public Component {
public:
    static constexpr std::size_t DEFAULT_LIMIT = 64; // bytes
    static constexpr const char* BACKSPACE = "backspace";
    static constexpr const char* MASK = "*";

    TextField(Handle<TextRenderer> shown, bool masked, std::string placeholder = {})
        : Component(Tick::Update), m_Shown(std::move(shown)), m_Masked(masked), m_Placeholder(std::move(placeholder)) {}

    void Start() override { Refresh(); }
    void Update(float deltaTime) override;
    void OnDestroy() override;

    // Makes this the field that takes the typed text.
    void Focus();
    // Whether this field takes the typed text.
    bool Focused() const;
    // The text as typed.
    const std::string& Text() const { return m_Text; }
    // Replaces the text (held to the limit, control characters dropped).
    void SetText(std::string_view text);
    // Empties the field.
    void Clear() { SetText({}); }

    std::size_t m_Limit = DEFAULT_LIMIT;

private:
    void Append(std::string_view typed);
    void EraseLast();
    void Refresh();

    Handle<TextRenderer> m_Shown;
    bool m_Masked;
    std::string m_Placeholder;
    std::string m_Text;
};

} // namespace wc::engine
