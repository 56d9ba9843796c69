// The popup base: the open-popup count and the canvas order it drives, the hide that switches a panel off once its
// animation ends, and the Back key.
#include "tests/screens/hud_fixture.h"

#include <gtest/gtest.h>

namespace wc {
namespace {

using testing::HIDE_SECONDS;

// Opens and closes the popups of one play-scene HUD, then reads back the shared popup count, the
// canvas sorting order and the active flag of a panel's object. The count moves at once in Show
// and Hide, while the object stays active until its hide has played, so a check on the object
// comes after Run or Steps has moved time on. The last test builds a bare map scene instead, where
// the canvas follows another rule.
class PopupTest : public testing::HudFixture {};

TEST_F(PopupTest, TheCanvasDropsBackOnlyWhenTheLastOfTwoPopupsCloses) {
    EXPECT_EQ(UIPopup::PopupCount(), 0) << "the display starts the count afresh";
    m_Shop->Show();
    m_Settings->Show();
    EXPECT_EQ(UIPopup::PopupCount(), 2);
    EXPECT_EQ(m_Canvas->m_SortingOrder, UIPopup::OPEN_SORTING_ORDER);
    m_Shop->Hide();
    EXPECT_EQ(UIPopup::PopupCount(), 1);
    EXPECT_EQ(m_Canvas->m_SortingOrder, UIPopup::OPEN_SORTING_ORDER);
    m_Settings->Hide();
    EXPECT_EQ(UIPopup::PopupCount(), 0);
    EXPECT_EQ(m_Canvas->m_SortingOrder, UIPopup::PLAY_SCENE_SORTING_ORDER);
}

// The count follows the change between closed and open, not the calls: two Shows add 1, and a Hide
// takes 1 away only from a popup that is open.
TEST_F(PopupTest, APopupCountsOnceHoweverOftenItIsShownOrHidden) {
    m_Shop->Show();
    m_Shop->Show();
    EXPECT_EQ(UIPopup::PopupCount(), 1) << "shown twice, open once";
    m_Settings->Hide(); // never shown
    m_Shop->Hide();
    m_Shop->Hide(); // while it closes
    EXPECT_EQ(UIPopup::PopupCount(), 0);
    m_Settings->Show();
    // The shop is still playing its hide here. Were it counted off a second time, the count would
    // fall from 1 to 0 and the canvas would drop while the settings are open.
    m_Shop->Hide(); // closing already
    EXPECT_EQ(UIPopup::PopupCount(), 1) << "hiding a popup that is not open leaves the open one counted";
    EXPECT_EQ(m_Canvas->m_SortingOrder, UIPopup::OPEN_SORTING_ORDER);
}

TEST_F(PopupTest, APanelGoesWhenItsHideEndsUnlessShownAgainMeanwhile) {
    m_Shop->Show();
    Steps(2);
    m_Shop->Hide();
    Run(HIDE_SECONDS / 2);
    EXPECT_TRUE(m_Shop->Object().ActiveSelf()) << "still playing its hide";
    m_Shop->Show();
    // Three hide lengths carry the run well past the moment when the interrupted hide would have
    // ended.
    Run(HIDE_SECONDS * 3);
    EXPECT_TRUE(m_Shop->Object().ActiveSelf()) << "shown again: the earlier hide must not switch it off";
    EXPECT_TRUE(m_Shop->IsOpen());

    m_Shop->Hide();
    Run(HIDE_SECONDS + 2 * testing::FRAME);
    EXPECT_FALSE(m_Shop->Object().ActiveSelf()) << "off once the hide reached its end";
    EXPECT_EQ(UIPopup::PopupCount(), 0);
}

TEST_F(PopupTest, BackClosesEveryOpenPopupAndOnlyThenOpensTheSettings) {
    m_Shop->Show();
    m_Buy->Show();
    Steps(1);
    PressBack();
    EXPECT_EQ(UIPopup::PopupCount(), 0);
    EXPECT_FALSE(m_Settings->IsOpen()) << "the press that closed the popups does not open the settings";
    // The count is already 0 but both panels are still active. The count staying at 0 shows that
    // Back does not open the settings during this time.
    PressBack(); // while both still play their hide
    EXPECT_EQ(UIPopup::PopupCount(), 0);
    Run(HIDE_SECONDS * 2);
    EXPECT_FALSE(m_Shop->Object().ActiveSelf());
    EXPECT_FALSE(m_Buy->Object().ActiveSelf());

    PressBack();
    EXPECT_TRUE(m_Settings->IsOpen()) << "with nothing open, Back opens the settings";
    PressBack();
    EXPECT_FALSE(m_Settings->IsOpen()) << "and the next Back closes them again";
    EXPECT_EQ(UIPopup::PopupCount(), 0);
}

TEST_F(PopupTest, BackLeavesTheContinueOfferOpen) {
    hud().AskForRebuy();
    Steps(1);
    PressBack();
    Run(HIDE_SECONDS * 2);
    EXPECT_TRUE(m_Rebuy->IsOpen());
    EXPECT_TRUE(m_Rebuy->Object().ActiveSelf());
    EXPECT_FALSE(m_Settings->IsOpen()) << "a popup is open: Back opens nothing";
    EXPECT_EQ(UIPopup::PopupCount(), 1);
}

// Away from the play scene, the canvas stays at the open order when the last popup closes.
class MapPopupTest : public testing::RunTest {};

TEST_F(MapPopupTest, TheCanvasStaysUpOutsideThePlayScene) {
    engine::Canvas* canvas = nullptr;
    UIPopup* popup = nullptr;
    Load("ProgMap", [&](engine::World& w, engine::Scene&) {
        engine::GameObject& root = w.CreateObject("Canvas");
        canvas = &root.AddComponent<engine::Canvas>();
        popup = &testing::PlainPopup(w, root, "LevelInfo");
    });
    // The count is static and this scene has no HUD to start it afresh, so the test sets it back
    // itself.
    UIPopup::ResetPopupCount();
    popup->Show();
    popup->Hide();
    EXPECT_EQ(UIPopup::PopupCount(), 0);
    EXPECT_EQ(canvas->m_SortingOrder, UIPopup::OPEN_SORTING_ORDER);
}

} // namespace
} // namespace wc
