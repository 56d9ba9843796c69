/*
 * Builds the level editor's widgets afresh every frame and turns clicks and edits into calls on
 * the board tools and the goal page. No widget state is kept here: the text fields write straight
 * into strings of the two objects passed in, and highlights, labels and help are worked out again
 * from the current tool on each draw. `DrawEditorPanels` makes the tools panel first, then the
 * status strip, then the goal page, so the later two see what a click in the panel has just
 * changed. The name tables are indexed by the numeric value of the matching enum, so tables and
 * enums must change together.
 */
#include "devtools/editor_panels.h"

#include "devtools/level_editor.h"
#include "devtools/ui_editor.h"

#include <array>
#include <fmt/format.h>
#include <imgui.h>
#include <imgui_stdlib.h>
#include <string>

namespace wc {

namespace {

// Sizes are in the units of ImGui's `DisplaySize`, which need not be the renderer's pixels on a
// high-density display.
constexpr float PANEL_WIDTH = 340, PAGE_WIDTH = 360, PAGE_HEIGHT = 480, MARGIN = 10;
constexpr float STATUS_ALPHA = 0.85f;
constexpr int HELP_LINES = 4; // the three buttons' lines, one of them wrapped
constexpr float SWATCH = 28;  // a piece colour's button
constexpr float WIDE_BUTTON = 100, FLOOR_BUTTON = 154;

// The piece colours as the palette shows them: blue, orange, purple, green, red, yellow.
const std::array<ImVec4, COLOUR_COUNT> PIECE_COLOURS{ImVec4{0.18f, 0.61f, 0.94f, 1}, ImVec4{1.0f, 0.56f, 0.12f, 1},
                                                     ImVec4{0.61f, 0.3f, 0.94f, 1},  ImVec4{0.31f, 0.76f, 0.18f, 1},
                                                     ImVec4{0.94f, 0.18f, 0.29f, 1}, ImVec4{1.0f, 0.83f, 0.12f, 1}};
// Same order as `PIECE_COLOURS`: one index picks the swatch, its name and the colour handed to the
// tools. One name too many does not compile, but one too few leaves a null pointer at the end.
constexpr std::array<const char*, COLOUR_COUNT> COLOUR_NAMES{"Blue", "Orange", "Purple", "Green", "Red", "Yellow"};

// Every piece kind from RANDOM (-1) to GIFT_BOX (28), by kind + 1.
constexpr std::array<const char*, TILE_TYPE_LAST - TILE_TYPE_FIRST + 1> TILE_NAMES{
    "Random colour",    "None (eraser)",  "Plain",
    "Striped (column)", "Striped (row)",  "Wrapped",
    "Colour bomb",      "Nutella",        "Butterfly",
    "Jelly splash",     "Ice cube 1",     "Ice cube 2",
    "Ice cube 3",       "Ice cube 4",     "Jam",
    "Cream cake 1",     "Cream cake 2",   "Cream cake 3",
    "Candy bag",        "Cheshire",       "Chocolate",
    "Spider",           "Chocolate ball", "Fairy",
    "Green jelly",      "Chicken",        "Chicken target",
    "Chicken fly",      "Colour run",     "Gift box"};
// Indexed by the value of `CellType`, so the order is part of the meaning. `FloorSection` also
// turns the index back into a `CellType` when a button is clicked.
constexpr std::array<const char*, CELL_TYPE_COUNT> FLOOR_NAMES{
    "Hole",           "Normal",      "Ice 1",         "Cookie",      "Nutella",       "Ice 2",
    "Ice 3",          "Green jelly", "Red jelly",     "Conveyor up", "Conveyor down", "Conveyor left",
    "Conveyor right", "Cookie 2",    "Random colour", "Chicken path"};
constexpr std::array<const char*, UPPER_TILE_TYPE_COUNT> LOCK_NAMES{"No lock", "Net", "Nutella"};
// The size comes from `UIEditor::MODE_POSITIONS`, and the index is what the goal page's combo
// stores in `m_MissionTypeSelect`.
constexpr std::array<const char*, UIEditor::MODE_POSITIONS.size()> MODE_NAMES{"Orders", "Cookies", "Fish",
                                                                              "Fairies (boss)", "Chicken run"};

// Shifts the type to a table index, since the first type is negative: -1 gives entry 0 and 28
// gives entry 29, the last. A value outside the table, such as 29, reads "?" instead of running
// past the end.
const char* TileName(TileType type) {
    const int i = int(type) - TILE_TYPE_FIRST;
    return i >= 0 && i < int(TILE_NAMES.size()) ? TILE_NAMES[std::size_t(i)] : "?";
}

// The prefix field takes no path separators: a prefix names files in the level folder only.
int RefuseSeparators(ImGuiInputTextCallbackData* data) {
    // ImGui drops a character when the filter answers 1 and keeps it on 0. Pasted text passes
    // through the same filter, but a prefix set from code does not.
    return data->EventChar == '/' || data->EventChar == '\\' ? 1 : 0;
}

// The text for the panel's "Tool:" line. Piece names go through the checked `TileName`; the floor
// and lock tables are indexed directly, so `m_CellType` and `m_UpperType` must hold a value from
// their tables.
std::string ToolName(const LevelEditor& tools) {
    // Gives a suffix such as ", Red" for colour 4, or nothing when the colour is outside the
    // palette, so a tool without a fixed colour still gets a readable name.
    const auto colour = [&] {
        return tools.m_TileColor >= 0 && tools.m_TileColor < COLOUR_COUNT
                   ? std::string(", ") + COLOUR_NAMES[std::size_t(tools.m_TileColor)]
                   : std::string();
    };
    switch (tools.m_CurrentAction) {
    case EditorAction::TILE:
    case EditorAction::CANDYBAG: {
        // The colour is named just for kinds that have a swatch row in `PieceSection`. For other
        // kinds `m_TileColor` may still hold an earlier choice, which would mislead here.
        const bool coloured = tools.m_TileType == TileType::COLOR || tools.m_TileType == TileType::VERTICAL ||
                              tools.m_TileType == TileType::HORIZONAL || tools.m_TileType == TileType::WRAPPED ||
                              tools.m_TileType == TileType::CANDYBAG;
        return std::string("Piece: ") + TileName(tools.m_TileType) + (coloured ? colour() : "");
    }
    case EditorAction::CELL:
        return std::string("Floor: ") + FLOOR_NAMES[std::size_t(tools.m_CellType)];
    case EditorAction::UPPER_TILE:
        return std::string("Lock: ") + LOCK_NAMES[std::size_t(tools.m_UpperType)];
    case EditorAction::FISH:
        return "Fish";
    case EditorAction::WAYIN:
        return "Portal entrance";
    case EditorAction::WAYOUT:
        return "Portal exit";
    case EditorAction::SPAWNER:
        return "Spawner";
    case EditorAction::CHEHSIRE:
        return "Cheshire";
    case EditorAction::CONVAYOR:
        return "Conveyor";
    case EditorAction::SAVEZONE:
        return "Save zone";
    case EditorAction::BOOST_1:
        return "Start boost 1";
    case EditorAction::BOOST_2:
        return "Start boost 2";
    case EditorAction::BOOST_3:
        return "Start boost 3";
    case EditorAction::GIFTBOX:
        return "Gift box";
    }
    // Reached by an action that has no case above; a new tool needs a case here and in
    // `HelpOfTool`.
    return "?";
}

// A button that shows as pressed while its tool is the current one.
bool ToolButton(const char* label, bool current, ImVec2 size = {WIDE_BUTTON, 0}) {
    // `current` is a value taken before the click, so the push and the pop below stay paired even
    // if the caller changes the tool afterwards.
    if (current) ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetStyleColorVec4(ImGuiCol_ButtonActive));
    const bool clicked = ImGui::Button(label, size);
    if (current) ImGui::PopStyleColor();
    return clicked;
}

// Without a `page` the level field and the goals button are left out; the arrows, the prefix and
// the file buttons need the board tools alone.
void LevelSection(LevelEditor& tools, UIEditor* page) {
    if (ImGui::ArrowButton("##back", ImGuiDir_Left)) tools.OnBack();
    ImGui::SameLine();
    ImGui::TextUnformatted(tools.m_LevelText.c_str());
    ImGui::SameLine();
    if (ImGui::ArrowButton("##next", ImGuiDir_Right)) tools.OnNext();
    if (page) {
        ImGui::SameLine();
        ImGui::SetNextItemWidth(70);
        // With this flag the field answers true when Enter is pressed, not on each keystroke, so a
        // half-typed level number opens nothing.
        const bool entered =
            ImGui::InputTextWithHint("##level", "level", &page->m_LevelInput, ImGuiInputTextFlags_EnterReturnsTrue);
        ImGui::SameLine();
        // The button is tested first on purpose: with `entered` first, the short circuit would
        // skip making the button in the frame Enter is pressed.
        if (ImGui::Button("Open") || entered) page->OnLevelSelect();
    }
    ImGui::SetNextItemWidth(150);
    ImGui::InputText("Prefix", &tools.m_PrefixTextInput, ImGuiInputTextFlags_CallbackCharFilter, RefuseSeparators);
    // Shows the file name that the current level and prefix lead to. A prefix "test" is passed as
    // "test_", while an empty one adds no underscore. The temporary strings live until the call
    // ends, so the `c_str()` pointer is good for its whole use.
    ImGui::TextDisabled("File: %s",
                        tools
                            .LevelFile(tools.m_CurrentLevel,
                                       tools.m_PrefixTextInput.empty() ? std::string() : tools.m_PrefixTextInput + "_")
                            .filename()
                            .string()
                            .c_str());
    if (ImGui::Button("Save", {WIDE_BUTTON, 0})) tools.OnSave();
    ImGui::SameLine();
    if (ImGui::Button("Play", {WIDE_BUTTON, 0})) tools.OnPlay();
    ImGui::SameLine();
    if (ImGui::Button("Play test", {WIDE_BUTTON, 0})) tools.OnPlayTest();
    // `page` is tested before the button, so without a goal page no button is made. A width of -1
    // stretches it to the panel's right edge.
    if (page && ImGui::Button(page->m_MissionPage ? "Goals (open)" : "Goals...", {-1, 0})) page->OnMission();
}

// The editor's last word (what it saved or loaded, or why it could not), in a strip under the board.
void StatusStrip(const LevelEditor& tools) {
    if (tools.m_Status.empty()) return;
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    // The pivot {0.5, 1} puts the strip's bottom centre at the point given: on a 1280 by 720
    // display that is (640, 710). It is set every frame, so the strip stays centred as its text or
    // the display changes size.
    ImGui::SetNextWindowPos({display.x / 2, display.y - MARGIN}, ImGuiCond_Always, {0.5f, 1});
    ImGui::SetNextWindowBgAlpha(STATUS_ALPHA);
    ImGui::Begin("Status", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_AlwaysAutoResize |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoFocusOnAppearing | ImGuiWindowFlags_NoNav);
    // Unformatted, so a percent sign in a file name or message is shown as it is.
    ImGui::TextUnformatted(tools.m_Status.c_str());
    ImGui::End();
}

// One row of swatches for a piece kind. `select` is the `LevelEditor` method that takes the index
// of the clicked colour, so the row itself never writes the tool's state.
void ColourRow(const char* label, LevelEditor& tools, TileType kind, void (LevelEditor::*select)(int)) {
    // ImGui tells widgets apart by label and ID stack. The swatches are all labelled " " or "o",
    // so the row's label and the colour index are pushed to give each an ID of its own.
    ImGui::PushID(label);
    for (int c = 0; c < COLOUR_COUNT; ++c) {
        ImGui::PushID(c);
        // Taken before the button is made, because `select` may change the tool while this swatch
        // is still being drawn.
        const bool current =
            tools.m_CurrentAction == EditorAction::TILE && tools.m_TileType == kind && tools.m_TileColor == c;
        const ImVec4 colour = PIECE_COLOURS[std::size_t(c)];
        ImGui::PushStyleColor(ImGuiCol_Button, colour);
        // Hovering darkens the swatch to 85 percent: a channel of 0.94 becomes about 0.80.
        ImGui::PushStyleColor(ImGuiCol_ButtonHovered, ImVec4{colour.x * 0.85f, colour.y * 0.85f, colour.z * 0.85f, 1});
        ImGui::PushStyleVar(ImGuiStyleVar_FrameBorderSize, current ? 3.0f : 0.0f);
        if (ImGui::Button(current ? "o" : " ", {SWATCH, SWATCH})) (tools.*select)(c);
        if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s, %s", label, COLOUR_NAMES[std::size_t(c)]);
        ImGui::PopStyleVar();
        ImGui::PopStyleColor(2);
        ImGui::PopID();
        // Keeps the line open after the last swatch too, so the row's label lands to the right of
        // them.
        ImGui::SameLine();
    }
    ImGui::TextUnformatted(label);
    ImGui::PopID();
}

void PieceSection(LevelEditor& tools) {
    ColourRow("Plain", tools, TileType::COLOR, &LevelEditor::OnColorTileSelected);
    ColourRow("Striped V", tools, TileType::VERTICAL, &LevelEditor::OnVerticalTileSelected);
    ColourRow("Striped H", tools, TileType::HORIZONAL, &LevelEditor::OnHorizonalTileSelected);
    ColourRow("Wrapped", tools, TileType::WRAPPED, &LevelEditor::OnWrappedTileSelected);
    ColourRow("Candy bag", tools, TileType::CANDYBAG, &LevelEditor::OnCandyBagSelected);
    // The combo works on a local index, which is the type minus the first type: with the first at
    // -1, entry 2 stands for type 1. The tools change through `OnTileSelected`, not by the combo
    // writing into them.
    int kind = int(tools.m_TileType) - TILE_TYPE_FIRST;
    ImGui::SetNextItemWidth(200);
    if (ImGui::Combo("Other piece", &kind, TILE_NAMES.data(), int(TILE_NAMES.size())))
        tools.OnTileSelected(TileType(kind + TILE_TYPE_FIRST));
    if (ToolButton("Eraser", tools.m_CurrentAction == EditorAction::TILE && tools.m_TileType == TileType::NONE))
        tools.OnTileSelected(TileType::NONE);
    ImGui::SameLine();
    if (ToolButton("Cheshire", tools.m_CurrentAction == EditorAction::CHEHSIRE)) tools.OnCheshireSelected();
    ImGui::SameLine();
    if (ToolButton("Gift box", tools.m_CurrentAction == EditorAction::GIFTBOX)) tools.GiftBoxSelected();
}

void FloorSection(LevelEditor& tools) {
    for (int i = 0; i < CELL_TYPE_COUNT; ++i) {
        if (ToolButton(FLOOR_NAMES[std::size_t(i)],
                       tools.m_CurrentAction == EditorAction::CELL && int(tools.m_CellType) == i, {FLOOR_BUTTON, 0}))
            tools.OnCellSelcted(CellType(i));
        // Two buttons to a row: after an even index the line stays open for the next one. With an
        // odd number of floors the last would leave it open, and the first lock would join that
        // row.
        if (i % 2 == 0) ImGui::SameLine();
    }
    for (int i = 0; i < UPPER_TILE_TYPE_COUNT; ++i) {
        const char* label = LOCK_NAMES[std::size_t(i)];
        if (ToolButton(label, tools.m_CurrentAction == EditorAction::UPPER_TILE && int(tools.m_UpperType) == i))
            tools.OnUpperTileSelected(UpperTileType(i));
        // No `SameLine` after the last lock, so whatever follows starts on a new line.
        if (i + 1 < UPPER_TILE_TYPE_COUNT) ImGui::SameLine();
    }
}

// Table-driven: each row ties a label and the action that highlights it to the method that selects
// it. A new fixture is one more row, and its action must be the one its method sets, or the button
// never looks pressed.
void FixtureSection(LevelEditor& tools) {
    struct Fixture {
        const char* label;
        EditorAction action;
        void (LevelEditor::*select)();
    };
    static constexpr Fixture FIXTURES[] = {
        {"Fish", EditorAction::FISH, &LevelEditor::OnSelectAddFish},
        {"Portal in", EditorAction::WAYIN, &LevelEditor::OnSelectAddWayIn},
        {"Portal out", EditorAction::WAYOUT, &LevelEditor::OnSelectAddWayOut},
        {"Spawner", EditorAction::SPAWNER, &LevelEditor::OnSelectAddSpawner},
        {"Conveyor", EditorAction::CONVAYOR, &LevelEditor::OnSelectAddConvayor},
        {"Save zone", EditorAction::SAVEZONE, &LevelEditor::OnSelectAddSaveZone},
        {"Boost 1", EditorAction::BOOST_1, &LevelEditor::OnSelectAddBoost1},
        {"Boost 2", EditorAction::BOOST_2, &LevelEditor::OnSelectAddBoost2},
        {"Boost 3", EditorAction::BOOST_3, &LevelEditor::OnSelectAddBoost3},
    };
    int i = 0;
    for (const Fixture& f : FIXTURES) {
        if (ToolButton(f.label, tools.m_CurrentAction == f.action)) (tools.*f.select)();
        // Counts before testing, so a new row starts after the 3rd, 6th and 9th button. The nine
        // entries fill three rows and leave no line open.
        if (++i % 3 != 0) ImGui::SameLine();
    }
}

void ToolsPanel(LevelEditor& tools, UIEditor* page) {
    // Position and size are given once per run, after which the user may move or resize the panel.
    // On a display 720 high it starts 700 high, with a margin above and below.
    ImGui::SetNextWindowPos({MARGIN, MARGIN}, ImGuiCond_Once);
    ImGui::SetNextWindowSize({PANEL_WIDTH, ImGui::GetIO().DisplaySize.y - 2 * MARGIN}, ImGuiCond_Once);
    ImGui::Begin("Level editor", nullptr, ImGuiWindowFlags_NoCollapse);
    LevelSection(tools, page);
    ImGui::Separator();
    // Read before the palette below is made, so a tool picked there shows in this line and in the
    // help from the next frame.
    ImGui::Text("Tool: %s", ToolName(tools).c_str());
    const ButtonHelp help = HelpOfTool(tools);
    // A fixed height, so that the palette under it stays where it is whatever the tool.
    ImGui::BeginChild("ButtonHelp", {0, HELP_LINES * ImGui::GetTextLineHeightWithSpacing()});
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped("Left: %s", help.left);
    ImGui::TextWrapped("Right: %s", help.right);
    ImGui::TextWrapped("Middle: %s", help.middle);
    ImGui::PopStyleColor();
    ImGui::EndChild();
    ImGui::Separator();
    // A closed header answers false, and its section's widgets are then not made at all.
    if (ImGui::CollapsingHeader("Pieces", ImGuiTreeNodeFlags_DefaultOpen)) PieceSection(tools);
    if (ImGui::CollapsingHeader("Fixtures", ImGuiTreeNodeFlags_DefaultOpen)) FixtureSection(tools);
    if (ImGui::CollapsingHeader("Floors and locks", ImGuiTreeNodeFlags_DefaultOpen)) FloorSection(tools);
    // ImGui wants `End` after every `Begin`, whatever `Begin` answered, so there is no early
    // return in between.
    ImGui::End();
}

// A whole-number field of the goal page; `update` parses it into the record after each change.
void NumberField(const char* label, std::string& text, UIEditor& page, void (UIEditor::*update)()) {
    // The decimal filter also lets signs, dots, `*` and `/` through, and the field can be emptied.
    // So `update` can meet text that is not a whole number, and it is called on each edit, not on
    // leaving the field.
    ImGui::SetNextItemWidth(120);
    if (ImGui::InputText(label, &text, ImGuiInputTextFlags_CharsDecimal | ImGuiInputTextFlags_AutoSelectAll))
        (page.*update)();
}

// Edits the goals straight in the page's own strings and indices, calling the matching update
// method after a change.
void GoalPage(UIEditor& page) {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    ImGui::SetNextWindowPos({display.x - PAGE_WIDTH - MARGIN, MARGIN}, ImGuiCond_Once);
    ImGui::SetNextWindowSize({PAGE_WIDTH, PAGE_HEIGHT}, ImGuiCond_Once);
    // Both the window's close box and the button at the bottom clear this flag, so there is one
    // way out. It is acted on after `End`, once the window is complete.
    bool open = true;
    ImGui::Begin("Goals", &open, ImGuiWindowFlags_NoCollapse);
    ImGui::PushStyleColor(ImGuiCol_Text, ImGui::GetStyleColorVec4(ImGuiCol_TextDisabled));
    ImGui::TextWrapped("The board takes no clicks while this page is open.");
    ImGui::PopStyleColor();
    ImGui::SetNextItemWidth(200);
    if (ImGui::Combo("Mode", &page.m_MissionTypeSelect, MODE_NAMES.data(), int(MODE_NAMES.size())))
        page.OnMissionTypeChanged();
    ImGui::Separator();
    for (UIEditorOrder& row : page.m_OrderList) {
        // Each row has the same hidden labels "##kind" and "##quantity"; the row's index keeps
        // their IDs apart, so it must differ from row to row.
        ImGui::PushID(row.index);
        ImGui::TextUnformatted(row.m_CaptionText.c_str());
        ImGui::SameLine(90);
        ImGui::SetNextItemWidth(150);
        if (ImGui::Combo("##kind", &row.m_DropDown, UIEditor::ORDER_NAMES.data(), int(UIEditor::ORDER_NAMES.size())))
            row.OnValueChanged(row.m_DropDown);
        ImGui::SameLine();
        ImGui::SetNextItemWidth(80);
        // A changed quantity goes through the same handler as a changed kind. The kind is passed
        // on as it stands, and the new text is already in `m_InputField` by then.
        if (ImGui::InputText("##quantity", &row.m_InputField,
                             ImGuiInputTextFlags_CharsDecimal | ImGuiInputTextFlags_AutoSelectAll))
            row.OnValueChanged(row.m_DropDown);
        ImGui::PopID();
    }
    ImGui::Separator();
    NumberField("Fish", page.m_IceCreamInput, page, &UIEditor::UpdateIceCreamNeeded);
    NumberField("Cookies", page.m_CookieInput, page, &UIEditor::UpdateCookieNeeded);
    NumberField("Fairies", page.m_FairyInput, page, &UIEditor::UpdateFairyNeeded);
    NumberField("Moves", page.m_MovesInput, page, &UIEditor::UpdateLevelMoves);
    ImGui::Separator();
    // The three star fields share one update method, so it runs whichever of them was edited.
    NumberField("Star 1", page.m_Star1Input, page, &UIEditor::UpdateLevelStars);
    NumberField("Star 2", page.m_Star2Input, page, &UIEditor::UpdateLevelStars);
    NumberField("Star 3", page.m_Star3Input, page, &UIEditor::UpdateLevelStars);
    ImGui::Separator();
    if (ImGui::Button("Back to the board", {-1, 0})) open = false;
    ImGui::End();
    if (!open) page.OnBackFromMission();
}

} // namespace

// Texts for the help lines, "-" standing for a button that does nothing. They are string literals,
// so the pointers outlive the call. Nothing ties them to the click handling in `LevelEditor`: a
// change there needs one here.
ButtonHelp HelpOfTool(const LevelEditor& tools) {
    switch (tools.m_CurrentAction) {
    case EditorAction::TILE:
    case EditorAction::CANDYBAG:
        // The eraser is the piece tool with type NONE, not an action of its own, so the type
        // decides the wording.
        return {tools.m_TileType == TileType::NONE ? "remove the piece" : "place the piece", "-", "-"};
    case EditorAction::CELL:
        return {"set the floor", "-", "-"};
    case EditorAction::UPPER_TILE:
        return {"set or remove the lock", "-", "-"};
    case EditorAction::FISH:
        return {"add 1x1, then 1x2, 2x1, 3x2, 2x3, 2x2, gone", "-", "-"};
    case EditorAction::WAYIN:
    case EditorAction::WAYOUT:
        return {"add, then next id", "remove", "show or hide"};
    case EditorAction::SPAWNER:
        return {"add, then next id", "remove (or add)", "-"};
    case EditorAction::CHEHSIRE:
        return {"add counting 1, up to 15, then gone", "-", "-"};
    case EditorAction::GIFTBOX:
        return {"add with 1 hit, up to 15, then gone", "-", "-"};
    case EditorAction::CONVAYOR:
        return {"add (left to up), then the next turn", "-", "-"};
    case EditorAction::SAVEZONE:
        return {"add or remove", "-", "-"};
    case EditorAction::BOOST_1:
    case EditorAction::BOOST_2:
    case EditorAction::BOOST_3:
        return {"add pointing left, then turn", "remove", "-"};
    }
    return {"-", "-", "-"};
}

// `page` may be null, in which case the panel drops its goal widgets and no goal page is made.
// `m_MissionPage` is read after the panel has run, so a click on its goals button can take effect
// in the same frame.
void DrawEditorPanels(LevelEditor& tools, UIEditor* page) {
    ToolsPanel(tools, page);
    StatusStrip(tools);
    if (page && page->m_MissionPage) GoalPage(*page);
}

} // namespace wc
