// A popup handing the screen over to the next: its dim waits for the next popup, which takes it over at once, or
// clears on its own when none comes.
#include "tests/screens/hud_fixture.h"

#include <gtest/gtest.h>

namespace wc {
namespace {

using testing::HIDE_SECONDS;

// Drives one popup's HandOver, then looks at three things: the popup count, whether that popup's
// object is still active, and the DIM_TAKEN_OVER flag on the animator of the popup shown next. The
// popup counts as closed at once, while its object stays active until another Show or the end of
// the wait.
class PopupHandOverTest : public testing::HudFixture {};

TEST_F(PopupHandOverTest, TheNextPopupTakesTheDimOverAndTheFirstGoesAtOnce) {
    m_Rebuy->Show();
    Steps(2);
    m_Rebuy->HandOver();
    EXPECT_EQ(UIPopup::PopupCount(), 0) << "closed, as after a hide";
    EXPECT_FALSE(m_Rebuy->IsOpen());
    // Twice the hide time outlasts the card's own hide but has to end before HIDE_SECONDS +
    // HAND_OVER_SECONDS, when the dim clears by itself.
    Run(HIDE_SECONDS * 2);
    EXPECT_TRUE(m_Rebuy->Object().ActiveSelf()) << "its card has gone, its dim waits";

    m_Shop->Show();
    EXPECT_FALSE(m_Rebuy->Object().ActiveSelf()) << "gone as the next one comes, in the same frame";
    const auto* next = m_Shop->Object().GetComponent<engine::Animator>();
    EXPECT_TRUE(next->GetBool(UIPopup::DIM_TAKEN_OVER)) << "which shows its dim up at once";
    EXPECT_EQ(UIPopup::PopupCount(), 1);

    m_Shop->Hide();
    EXPECT_FALSE(next->GetBool(UIPopup::DIM_TAKEN_OVER)) << "its own hide fades its dim as any does";
    m_Settings->Show();
    EXPECT_FALSE(m_Settings->Object().GetComponent<engine::Animator>()->GetBool(UIPopup::DIM_TAKEN_OVER))
        << "a plain hide hands nothing over";
}

TEST_F(PopupHandOverTest, ADimThatNoPopupTakesOverClearsOnItsOwn) {
    m_Rebuy->Show();
    Steps(2);
    m_Rebuy->HandOver();
    // The two runs stop 0.1 seconds on either side of the moment the dim gives up.
    Run(HIDE_SECONDS + UIPopup::HAND_OVER_SECONDS - 0.1);
    EXPECT_TRUE(m_Rebuy->Object().ActiveSelf()) << "still waiting";
    Run(0.2);
    EXPECT_FALSE(m_Rebuy->Object().ActiveSelf()) << "no popup came: it goes";
    m_Shop->Show();
    EXPECT_FALSE(m_Shop->Object().GetComponent<engine::Animator>()->GetBool(UIPopup::DIM_TAKEN_OVER))
        << "a later popup finds no dim to take over";
}

} // namespace
} // namespace wc
