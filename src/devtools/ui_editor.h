#pragma once
// The level editor's goal page: the mode, the order rows, the fish, cookie and fairy counts, the moves and the three
// star scores of the record that the board tools edit (`LevelEditor::m_CurrentLevelInfo`). Its fields hold texts
// and drop-down positions as the page's widgets show them; each change is parsed into the record at once, and a text
// that is not a whole number leaves the record as it was. Nothing is written to a file until the board tools save.
// While the page is shown the board ignores the mouse.
#include "board/level_info.h"
#include "engine/handle.h"
#include "engine/object.h"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace wc {

class LevelEditor;
class UIEditor;

// One order row of the goal page: a drop-down of the order kind (0 no order, k the kind k - 1) and its quantity.
class UIEditorOrder {
public:
    UIEditorOrder(int rowIndex, UIEditor& page);
    int m_DropDown = 0;
    std::string m_InputField;
    std::string m_CaptionText; // "Order: " and the row's number from 1
    int index = 0;
    UIEditor* m_UIEditor = nullptr;

    // Shows an order: the drop-down at type + 1, the quantity as its text.
    void SetOrder(int type, int quantity);
    // The row's drop-down or text changed.
    void OnValueChanged(int value);
};

class UIEditor : public engine::Component {
public:
    static constexpr int ORDER_ROWS = 4;
    // The mode of each drop-down position.
    static constexpr std::array<LevelTargetType, 5> MODE_POSITIONS{LevelTargetType::ORDER, LevelTargetType::COOKIE,
                                                                   LevelTargetType::ICE_CREAM, LevelTargetType::BOSS,
                                                                   LevelTargetType::CHICKEN_RUN};
    // The order kinds' names, by drop-down position (0 is no order).
    static constexpr std::array<const char*, 11> ORDER_NAMES{"None",       "Blue",        "Orange",  "Purple",
                                                             "Green",      "Red",         "Yellow",  "Chocolate",
                                                             "Cream cake", "Green jelly", "Gift box"};

    UIEditor();

    bool m_MissionPage = false; // whether the goal page is shown
    int m_MissionTypeSelect = 0;
    std::vector<UIEditorOrder> m_OrderList;
    engine::Handle<LevelEditor> m_LevelEditor;
    bool m_IsRefreshing = false;
    std::string m_IceCreamInput, m_CookieInput, m_FairyInput, m_MovesInput, m_Star1Input, m_Star2Input, m_Star3Input;
    std::string m_LevelInput;

    void Awake() override;

    void OnMission() { m_MissionPage = true; }
    void OnBackFromMission() { m_MissionPage = false; }
    // Fills the page from the record.
    void RefreshMissionPage();
    // The record's mode becomes the drop-down's.
    void OnMissionTypeChanged();
    // The record's orders become the filled rows, in row order.
    void OnOrdersChanged();
    void UpdateCookieNeeded();
    void UpdateIceCreamNeeded();
    void UpdateFairyNeeded();
    void UpdateLevelMoves();
    // Star scores 1, 2 and 3 in that order; the first text that is no whole number stops the rest.
    void UpdateLevelStars();
    // Opens the level of the level field, when it holds a whole number.
    void OnLevelSelect();

    // The drop-down position of a mode, or none for a value of no mode.
    static std::optional<int> PositionOfMode(LevelTargetType mode);
    // A whole number, as the fields take it: digits with an optional sign, spaces around allowed; none otherwise.
    static std::optional<int> ParseWhole(const std::string& text);

private:
    // The record the page edits, or none before the board tools have one.
    LevelInfo* Record() const;
};

} // namespace wc
