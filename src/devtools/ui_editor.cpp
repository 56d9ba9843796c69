/*
 * Carries level goals both ways between the page's fields and the LevelInfo record held by the
 * LevelEditor. RefreshMissionPage fills the page from the record, while the change handlers parse
 * fields back into it; without a LevelEditor they change nothing. Order rows report their changes
 * to the page, which rebuilds the record's whole order list from all rows, so m_IsRefreshing must
 * block that path while the page is being filled.
 */
#include "devtools/ui_editor.h"

#include "devtools/level_editor.h"

#include <charconv>

namespace wc {

// The row keeps the page's address, so the page must stay in place while its rows can report
// changes.
UIEditorOrder::UIEditorOrder(int rowIndex, UIEditor& page)
    : m_CaptionText("Order: " + std::to_string(rowIndex + 1)), index(rowIndex), m_UIEditor(&page) {}

// Kind 3 shows at position 4, and -1 at position 0, which is no order. Outside a refresh, the
// first notification still sees the old quantity text; the second brings the new quantity into the
// record.
void UIEditorOrder::SetOrder(int type, int quantity) {
    m_DropDown = type + 1;
    OnValueChanged(m_DropDown);
    m_InputField = std::to_string(quantity);
    OnValueChanged(m_DropDown);
}

void UIEditorOrder::OnValueChanged(int /*value*/) {
    if (m_UIEditor) m_UIEditor->OnOrdersChanged();
}

UIEditor::UIEditor() {
    m_OrderList.reserve(ORDER_ROWS);
    for (int i = 0; i < ORDER_ROWS; ++i)
        m_OrderList.emplace_back(i, *this);
}

void UIEditor::Awake() {
    if (!m_LevelEditor.Get())
        if (LevelEditor* tools = Object().GetComponent<LevelEditor>()) m_LevelEditor = engine::MakeHandle(*tools);
}

LevelInfo* UIEditor::Record() const {
    LevelEditor* tools = m_LevelEditor.Get();
    return tools ? &tools->m_CurrentLevelInfo : nullptr;
}

// " +12 " is trimmed to "+12" and read as 12. "12a" stops before the end and a number too large
// for int sets ec, so both give none.
std::optional<int> UIEditor::ParseWhole(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const std::size_t last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    if (*begin == '+') ++begin; // from_chars takes a minus only
    int value = 0;
    const auto [ptr, ec] = std::from_chars(begin, end, value);
    if (ec != std::errc() || ptr != end || begin == end) return std::nullopt;
    return value;
}

std::optional<int> UIEditor::PositionOfMode(LevelTargetType mode) {
    for (std::size_t i = 0; i < MODE_POSITIONS.size(); ++i)
        if (MODE_POSITIONS[i] == mode) return int(i);
    return std::nullopt;
}

void UIEditor::RefreshMissionPage() {
    LevelInfo* record = Record();
    if (!record) return;
    const LevelTarget& target = record->m_LevelTarget;
    if (const auto position = PositionOfMode(target.m_TargetType)) m_MissionTypeSelect = *position;
    // SetOrder leads to OnOrdersChanged, which clears the very lists read below; without the flag,
    // blanking the first row would already empty the record's orders. Blanking every row first
    // removes orders left over from a longer list.
    m_IsRefreshing = true;
    for (UIEditorOrder& row : m_OrderList)
        row.SetOrder(-1, 0);
    // A record with more orders than the page has rows shows the first ones.
    for (std::size_t i = 0; i < target.m_TypeNeed.size() && i < m_OrderList.size(); ++i)
        m_OrderList[i].SetOrder(target.m_TypeNeed[i], i < target.m_Quantity.size() ? target.m_Quantity[i] : 0);
    m_IsRefreshing = false;
    m_FairyInput = std::to_string(target.m_Fairies);
    m_IceCreamInput = std::to_string(target.m_IceCream);
    m_CookieInput = std::to_string(target.m_Cookie);
    m_MovesInput = std::to_string(target.m_Moves);
    m_Star1Input = std::to_string(target.m_Star1);
    m_Star2Input = std::to_string(target.m_Star2);
    m_Star3Input = std::to_string(target.m_Star3);
}

void UIEditor::OnMissionTypeChanged() {
    LevelInfo* record = Record();
    if (!record || m_MissionTypeSelect < 0 || m_MissionTypeSelect >= int(MODE_POSITIONS.size())) return;
    record->m_LevelTarget.m_TargetType = MODE_POSITIONS[std::size_t(m_MissionTypeSelect)];
}

void UIEditor::OnOrdersChanged() {
    LevelInfo* record = Record();
    if (m_IsRefreshing || !record) return;
    LevelTarget& target = record->m_LevelTarget;
    target.m_TypeNeed.clear();
    target.m_Quantity.clear();
    for (const UIEditorOrder& row : m_OrderList) {
        const auto quantity = ParseWhole(row.m_InputField);
        // Skipped rows leave no gap, and both lists grow together so that one index means one
        // order: an empty row followed by position 2 with "20" gives kind 1, quantity 20, at index
        // 0.
        if (!quantity || *quantity <= 0 || row.m_DropDown == 0) continue;
        target.m_TypeNeed.push_back(row.m_DropDown - 1);
        target.m_Quantity.push_back(*quantity);
    }
}

namespace {
void ParseInto(const std::string& text, int& field) {
    if (const auto value = UIEditor::ParseWhole(text)) field = *value;
}
} // namespace

void UIEditor::UpdateCookieNeeded() {
    if (LevelInfo* record = Record()) ParseInto(m_CookieInput, record->m_LevelTarget.m_Cookie);
}
void UIEditor::UpdateIceCreamNeeded() {
    if (LevelInfo* record = Record()) ParseInto(m_IceCreamInput, record->m_LevelTarget.m_IceCream);
}
void UIEditor::UpdateFairyNeeded() {
    if (LevelInfo* record = Record()) ParseInto(m_FairyInput, record->m_LevelTarget.m_Fairies);
}
void UIEditor::UpdateLevelMoves() {
    if (LevelInfo* record = Record()) ParseInto(m_MovesInput, record->m_LevelTarget.m_Moves);
}

void UIEditor::UpdateLevelStars() {
    LevelInfo* record = Record();
    if (!record) return;
    LevelTarget& target = record->m_LevelTarget;
    const std::pair<const std::string*, int*> stars[] = {
        {&m_Star1Input, &target.m_Star1}, {&m_Star2Input, &target.m_Star2}, {&m_Star3Input, &target.m_Star3}};
    for (const auto& [text, field] : stars) {
        // With "100", "x" and "300", m_Star1 becomes 100 and the other two keep their values.
        const auto value = ParseWhole(*text);
        if (!value) return;
        *field = *value;
    }
}

void UIEditor::OnLevelSelect() {
    const auto level = ParseWhole(m_LevelInput);
    LevelEditor* tools = m_LevelEditor.Get();
    if (level && tools) tools->OnLevelSelect(*level);
}

} // namespace wc
