// The text field: only the focused one takes the typed text, control characters are dropped, Backspace takes one
// whole character off, the limit never splits a character, and a masked field shows a dot for each.
#include "engine/drawable.h"
#include "engine/ui/text_field.h"
#include "engine/world.h"

#include <gtest/gtest.h>

namespace wc::engine {
namespace {

constexpr double STEP = FrameTime::FIXED_STEP;

struct Field {
    TextRenderer* shown;
    TextField* field;
};

Field MakeField(World& world, const char* name, bool masked) {
    GameObject& o = world.CreateObject(name);
    auto& shown = o.AddComponent<TextRenderer>();
    auto& field = o.AddComponent<TextField>(MakeHandle(shown), masked, "placeholder");
    return {&shown, &field};
}

TEST(TextFieldTest, TheFocusedFieldTakesTheTypedTextAndBackspace) {
    World world(World::Options{});
    world.RegisterScene("S", [](World&, Scene&) {});
    world.LoadScene("S");
    const Field user = MakeField(world, "User", false);
    const Field secret = MakeField(world, "Secret", true);
    world.Step(STEP);
    EXPECT_EQ(user.shown->m_Text, "placeholder");

    user.field->Focus();
    world.GetInput().QueueText("ab\x01\tc\xc3\xa9");
    world.Step(STEP);
    EXPECT_EQ(user.field->Text(), "abc\xc3\xa9");
    EXPECT_EQ(secret.field->Text(), "") << "only the focused field types";
    world.GetInput().QueueKey(PointerPhase::Down, TextField::BACKSPACE);
    world.Step(STEP);
    EXPECT_EQ(user.field->Text(), "abc") << "the whole accented letter goes";

    secret.field->Focus();
    world.GetInput().QueueText("p\xc3\xa9w");
    world.Step(STEP);
    EXPECT_EQ(secret.shown->m_Text, "***");
    EXPECT_EQ(user.field->Text(), "abc");

    secret.field->m_Limit = 4;
    secret.field->SetText("ab\xc3\xa9\xc3\xa9");
    EXPECT_EQ(secret.field->Text(), "ab\xc3\xa9") << "the limit keeps whole characters";
}

} // namespace
} // namespace wc::engine
