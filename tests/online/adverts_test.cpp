// Adverts: a load makes a kind ready and its show uses it up, the notices the pacing relies on reach the listeners
// that still hold their ticket, and a show of what is not ready answers "not ready" without a request.
#include "online/adverts.h"
#include "tests/online/loopback_server.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <optional>

namespace {

using namespace wc::online;
using wc::testing::LoopbackServer;
using wc::testing::PollUntil;

// Members are destroyed in reverse order, so the listening ticket goes first and the server last.
// The notices are declared before the ticket because the listener writes into them.
class AdvertsTest : public ::testing::Test {
protected:
    // Starts a load and polls the backend until its callback has run. If no answer comes the
    // expectation fails here, and the Failed returned then just lets the test carry on.
    AdOutcome Load(AdKind kind) {
        std::optional<AdOutcome> outcome;
        const Ticket ticket = m_Adverts.Load(kind, "unit-1", [&](AdOutcome o) { outcome = o; });
        EXPECT_TRUE(PollUntil(m_Backend, [&] { return outcome.has_value(); }));
        return outcome.value_or(AdOutcome::Failed);
    }
    // As with Load, but the default result stands in when no answer comes, after the expectation
    // has failed.
    AdShowResult Show(AdKind kind) {
        std::optional<AdShowResult> result;
        const Ticket ticket = m_Adverts.Show(kind, "unit-1", [&](const AdShowResult& r) { result = r; });
        EXPECT_TRUE(PollUntil(m_Backend, [&] { return result.has_value(); }));
        return result.value_or(AdShowResult{});
    }

    LoopbackServer m_Server;
    Backend m_Backend{wc::testing::TestSettings(m_Server.Url())};
    Adverts m_Adverts{m_Backend};
    std::vector<AdNotice> m_Notices;
    Ticket m_Listening = m_Adverts.Listen([this](AdNotice notice) { m_Notices.push_back(notice); });
};

TEST_F(AdvertsTest, AShownInterstitialIsUsedUpAndClosesWithItsCreative) {
    m_Server.Reply("POST", "/v1/ads/interstitial/load", 200, R"({"outcome":"loaded"})");
    m_Server.Reply("POST", "/v1/ads/interstitial/show", 200,
                   R"({"outcome":"finished","creative":{"title":"Spoon Sale","line":"All week","seconds":5}})");
    // Nothing is ready until a load has succeeded. The load then readies its own kind alone, and
    // the show takes that readiness away again.
    EXPECT_FALSE(m_Adverts.IsReady(AdKind::Interstitial));
    EXPECT_EQ(Load(AdKind::Interstitial), AdOutcome::Loaded);
    EXPECT_TRUE(m_Adverts.IsReady(AdKind::Interstitial));
    EXPECT_FALSE(m_Adverts.IsReady(AdKind::Video)) << "readiness is per kind";
    const AdShowResult shown = Show(AdKind::Interstitial);
    EXPECT_EQ(shown.outcome, AdOutcome::Finished);
    ASSERT_TRUE(shown.creative);
    EXPECT_EQ(shown.creative->title, "Spoon Sale");
    EXPECT_EQ(shown.creative->seconds, 5);
    EXPECT_FALSE(m_Adverts.IsReady(AdKind::Interstitial));
    EXPECT_TRUE(m_Notices.empty()) << "it closes when the player closes it, not when it comes";
    // The game reports when the player closes an advert. Closing a video sends no notice, so of
    // these two calls only the second adds one.
    m_Adverts.Dismissed(AdKind::Video);
    m_Adverts.Dismissed(AdKind::Interstitial);
    EXPECT_EQ(m_Notices, std::vector<AdNotice>{AdNotice::InterstitialClosed});
    // The first request is the load's. The kind is carried in the path and the unit in the body.
    EXPECT_EQ(m_Server.Requests().at(0).body, R"({"unit":"unit-1"})");
}

TEST_F(AdvertsTest, WhatIsNotReadyIsNotShownNorAskedFor) {
    const AdShowResult shown = Show(AdKind::RewardedVideo);
    EXPECT_EQ(shown.outcome, AdOutcome::NotReady);
    EXPECT_FALSE(shown.creative);
    // The callback still runs, but the answer comes from the client itself, with no call to the
    // server.
    EXPECT_TRUE(m_Server.Requests().empty());
}

TEST_F(AdvertsTest, FailedLoadsAreToldToTheListenersThatRemain) {
    // Three ways to fail: the server says so, it sends an outcome word the client does not know,
    // or it answers with an error status. The caller hears Failed for each, but only the banner
    // and the interstitial also send a notice, hence two notices for three failures.
    m_Server.Reply("POST", "/v1/ads/banner/load", 200, R"({"outcome":"failed"})");
    m_Server.Reply("POST", "/v1/ads/interstitial/load", 200, R"({"outcome":"maybe"})");
    m_Server.Reply("POST", "/v1/ads/video/load", 503, R"({"error":"busy"})");
    EXPECT_EQ(Load(AdKind::Banner), AdOutcome::Failed);
    EXPECT_EQ(Load(AdKind::Interstitial), AdOutcome::Failed) << "an outcome the protocol has not is a failure";
    EXPECT_EQ(Load(AdKind::Video), AdOutcome::Failed);
    EXPECT_EQ(m_Notices, (std::vector<AdNotice>{AdNotice::BannerFailedToLoad, AdNotice::InterstitialFailedToLoad}));
    m_Listening.Cancel();
    // The load's own callback still answers after the listener has gone; the count stays at 2
    // because only the notice is dropped.
    EXPECT_EQ(Load(AdKind::Banner), AdOutcome::Failed);
    EXPECT_EQ(m_Notices.size(), 2U) << "a dropped listener hears nothing more";
}

TEST_F(AdvertsTest, AShowReplyWithoutItsCreativeIsAFailure) {
    m_Server.Reply("POST", "/v1/ads/rewardedVideo/load", 200, R"({"outcome":"loaded"})");
    m_Server.Reply("POST", "/v1/ads/rewardedVideo/show", 200, R"({"outcome":"skipped"})");
    // The load must succeed first, or the show would answer NotReady without reaching the reply
    // under test. That reply says "skipped" but has no creative to put on screen, so it counts as
    // Failed.
    ASSERT_EQ(Load(AdKind::RewardedVideo), AdOutcome::Loaded);
    EXPECT_EQ(Show(AdKind::RewardedVideo).outcome, AdOutcome::Failed);
}

TEST_F(AdvertsTest, StartedVideosLoadThemselvesAndLoadAgainAfterEachShow) {
    m_Server.Reply("POST", "/v1/ads/video/load", 200, R"({"outcome":"loaded"})");
    m_Server.Reply("POST", "/v1/ads/rewardedVideo/load", 200, R"({"outcome":"loaded"})");
    m_Server.Reply("POST", "/v1/ads/rewardedVideo/show", 200,
                   R"({"outcome":"skipped","creative":{"title":"Whisk","line":"Now","seconds":15}})");
    m_Adverts.StartVideos("1234567");
    ASSERT_TRUE(PollUntil(
        m_Backend, [&] { return m_Adverts.IsReady(AdKind::Video) && m_Adverts.IsReady(AdKind::RewardedVideo); }));
    EXPECT_EQ(Show(AdKind::RewardedVideo).outcome, AdOutcome::Skipped);
    // The show used up the first load, so being ready again means a second load was sent without
    // the game asking for it.
    ASSERT_TRUE(PollUntil(m_Backend, [&] { return m_Adverts.IsReady(AdKind::RewardedVideo); }));
    std::vector<std::string> loads;
    for (const auto& request : m_Server.Requests())
        if (request.target.ends_with("/load")) loads.push_back(request.target + " " + request.body);
    // The two kinds load independently and their requests may arrive in either order, so the list
    // is sorted before comparing. It holds two loads for the rewarded video, before and after its
    // show, and one for the plain video.
    std::ranges::sort(loads);
    EXPECT_EQ(loads, (std::vector<std::string>{R"(/v1/ads/rewardedVideo/load {"unit":"1234567"})",
                                               R"(/v1/ads/rewardedVideo/load {"unit":"1234567"})",
                                               R"(/v1/ads/video/load {"unit":"1234567"})"}));
    EXPECT_TRUE(m_Notices.empty()) << "videos close no interstitial";
}

} // namespace
