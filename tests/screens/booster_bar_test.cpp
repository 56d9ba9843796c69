// The booster buttons against the board's armed booster, and the purchase popup that a button with none left opens.
#include "core/global_config.h"
#include "tests/screens/hud_fixture.h"

#include <gtest/gtest.h>

namespace wc {
namespace {

using testing::HIDE_SECONDS;

// The tests call the display's and the panels' handlers directly, so finding the button under a
// tap plays no part in them.
class BoosterBarTest : public testing::HudFixture {
protected:
    // Which buttons stand raised, as a row of 0s and 1s for boosters 1 to 4.
    std::string Raised() {
        std::string row;
        for (int id = 1; id <= UIIngame::BOOSTER_COUNT; ++id)
            row += Button(id).IsSelected() ? '1' : '0';
        return row;
    }
};

TEST_F(BoosterBarTest, TheButtonsShowTheBoostersOwned) {
    // Three of booster 2 and none of booster 1, so one refresh shows both faces of the badge.
    gm().AddBoost(2, 3);
    hud().RefreshBoost();
    EXPECT_TRUE(Button(2).NumberText()->Object().ActiveSelf());
    EXPECT_EQ(Button(2).NumberText()->m_Text, "3");
    EXPECT_FALSE(Button(2).PlusText()->Object().ActiveSelf());
    EXPECT_FALSE(Button(1).NumberText()->Object().ActiveSelf()) << "none owned: the plus sign instead";
    EXPECT_TRUE(Button(1).PlusText()->Object().ActiveSelf());
}

TEST_F(BoosterBarTest, OneBoosterIsArmedAtATimeAndTappingItAgainDisarmsIt) {
    for (int id = 1; id <= 4; ++id)
        gm().AddBoost(id, 1);
    hud().OnBoosterSelect(1);
    EXPECT_EQ(board().CurrentBoost(), BoosterType::BOOSTER_SINGLE);
    EXPECT_EQ(Raised(), "1000");
    hud().OnBoosterSelect(3);
    EXPECT_EQ(board().CurrentBoost(), BoosterType::BOOSTER_COLUMN);
    EXPECT_EQ(Raised(), "0010") << "the selection moves";
    hud().OnBoosterSelect(3);
    EXPECT_FALSE(board().IsBoostSelected());
    EXPECT_EQ(Raised(), "0000");

    // The move is never ended here, so the board is still busy when the button is tapped.
    board().BeginMove();
    hud().OnBoosterSelect(2);
    EXPECT_FALSE(board().IsBoostSelected()) << "a tap while a move is resolved does nothing";
    EXPECT_EQ(Raised(), "0000");
}

TEST_F(BoosterBarTest, BuyingArmsTheBoosterAtOnceAndChargesItsPriceOnce) {
    // Enough for one purchase at 125 but not for two: 200 - 125 = 75.
    m_Store->SetInt("Coin", 200);
    hud().OnBoosterSelect(4);
    ASSERT_TRUE(m_Buy->IsOpen()) << "none owned: the purchase popup";
    EXPECT_FALSE(board().IsBoostSelected());
    Steps(1);
    EXPECT_EQ(m_BuyPanel->BoostID(), 4);
    // Boosters are numbered from 1 and the prices from 0, so booster 4 has its price at index 3.
    EXPECT_EQ(m_BuyPanel->RequiredCoin(), GlobalConfig::BOOST[3]);
    EXPECT_EQ(m_Description->m_Text, "3 x Remove all cakes with same color");
    EXPECT_EQ(m_Price->m_Text, "125");
    EXPECT_EQ(m_BuyCoins->m_Text, "200");

    m_BuyPanel->OnBuy();
    EXPECT_EQ(gm().GetCoin(), 75);
    EXPECT_EQ(gm().GetBoostLeft(4), 3);
    EXPECT_EQ(board().CurrentBoost(), BoosterType::BOOSTER_COLOR) << "armed at once";
    EXPECT_EQ(Raised(), "0001");
    EXPECT_EQ(Button(4).NumberText()->m_Text, "3");
    EXPECT_EQ(m_BuyCoins->m_Text, "75") << "the coins shown follow the purchase";

    // The hide is still playing, so the panel is there to take the call. Charging again would
    // change the 75 coins or the 3 boosters.
    m_BuyPanel->OnBuy(); // a second tap while the popup closes
    EXPECT_EQ(gm().GetCoin(), 75);
    EXPECT_EQ(gm().GetBoostLeft(4), 3);
    Run(HIDE_SECONDS * 2);
    EXPECT_FALSE(m_Buy->Object().ActiveSelf());
}

TEST_F(BoosterBarTest, ShortOfCoinsTheShopOpensAndNothingIsSpent) {
    // This must stay below the price of booster 2, `GlobalConfig::BOOST[1]`, or the purchase would
    // go through.
    m_Store->SetInt("Coin", 74);
    hud().OnBoosterSelect(2);
    m_BuyPanel->OnBuy();
    EXPECT_TRUE(m_Shop->IsOpen());
    EXPECT_TRUE(m_Buy->IsOpen()) << "the offer stays";
    EXPECT_EQ(gm().GetCoin(), 74);
    EXPECT_EQ(gm().GetBoostLeft(2), 0);
    EXPECT_FALSE(board().IsBoostSelected());
}

TEST_F(BoosterBarTest, OfferingMoreOfOneBoosterDisarmsTheOneArmedBefore) {
    gm().AddBoost(1, 1);
    hud().OnBoosterSelect(1);
    // Booster 1 is armed at this point, so opening the offer for 3 has to disarm it even though 3
    // itself cannot be armed yet.
    hud().OnBoosterSelect(3); // none owned
    EXPECT_TRUE(m_Buy->IsOpen());
    EXPECT_FALSE(board().IsBoostSelected()) << "no booster stays armed behind a lowered button";
    EXPECT_EQ(Raised(), "0000");
}

TEST_F(BoosterBarTest, TheContinueOfferTakesOneYesAndChargesOnce) {
    // One continue leaves 60 - 25 = 35; a second charge would be affordable and leave 10, so the
    // balance shows whether it was made.
    m_Store->SetInt("Coin", 60);
    hud().AskForRebuy();
    Steps(1);
    EXPECT_EQ(m_OfferLine->m_Text, "Add 5 moves by 25 coin");
    EXPECT_EQ(m_OfferCoins->m_Text, "60");
    m_Continue->OnYes();
    m_Continue->OnYes(); // while it closes
    EXPECT_EQ(gm().GetCoin(), 35);
    EXPECT_FALSE(m_Rebuy->IsOpen());
    Run(HIDE_SECONDS * 2);
    EXPECT_FALSE(m_Rebuy->Object().ActiveSelf());
}

TEST_F(BoosterBarTest, TheContinueOfferTakesExactlyItsPriceAndSendsTheShortToTheShop) {
    struct Case {
        int coins;
        bool paid;
    };
    // The exact price and one coin less are the two sides of the limit: at a price of 25, 25 coins
    // pay and leave 0, while 24 stay untouched. The refused case comes last because the check
    // after the loop expects its coins to be still there.
    for (const Case c : {Case{GlobalConfig::CONTINUE, true}, Case{GlobalConfig::CONTINUE - 1, false}}) {
        SCOPED_TRACE(c.coins);
        m_Store->SetInt("Coin", c.coins);
        hud().AskForRebuy();
        m_Continue->OnYes();
        EXPECT_EQ(gm().GetCoin(), c.paid ? 0 : c.coins);
        EXPECT_EQ(m_Rebuy->IsOpen(), !c.paid);
        EXPECT_EQ(m_Shop->IsOpen(), !c.paid);
        // The shop opens only in the refused case; it is closed here so that it does not cover or
        // carry over into what follows.
        m_Shop->Hide();
        Run(HIDE_SECONDS * 2);
    }
    // The refused offer was left open by the last case, so this asks again on top of it before
    // saying No.
    hud().AskForRebuy();
    m_Continue->OnNo();
    EXPECT_FALSE(m_Rebuy->IsOpen());
    EXPECT_EQ(gm().GetCoin(), GlobalConfig::CONTINUE - 1) << "No costs nothing";
}

} // namespace
} // namespace wc
