#pragma once
// The level editor's widgets: the tools panel at the left (levels and files, the tool palette and what each mouse
// button does with the tool picked) and the goal page at the right while it is shown. Each widget calls the
// operation of the board tools or of the goal page it stands for, and nothing else.
namespace wc {

class LevelEditor;
class UIEditor;

// Makes this frame's widgets; between the widget layer's `NewFrame` and `EndFrame`.
void DrawEditorPanels(LevelEditor& tools, UIEditor* page);

// What the left, right and middle buttons do with the editor's current tool, as the tools panel says it.
struct ButtonHelp {
    const char* left;
    const char* right;
    const char* middle;
};
ButtonHelp HelpOfTool(const LevelEditor& tools);

} // namespace wc
