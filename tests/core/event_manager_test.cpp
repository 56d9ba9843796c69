// The event bus: order, owners, the bus following the scenes, and raises inside raises.
#include "core/event_manager.h"
#include "core_test_support.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace wc {
namespace {

using testing::LogCapture;

// Each test raises events and compares `heard`, to which the recording listeners add their text as
// they run, so one comparison checks who was called, how often and in what order.
class EventBusTest : public testing::RunTest {
protected:
    // A scene with a bus and two listening objects.
    void LoadBusScene() {
        Load("Play", [](engine::World& w, engine::Scene&) {
            w.CreateObject("Bus").AddComponent<EventManager>();
            w.CreateObject("Guest");
            w.CreateObject("Map");
        });
    }
    // The listener owns its text but writes through the fixture, so it can be handed to the bus
    // and outlive this call.
    EventManager::Listener Record(std::string what) {
        return [this, what = std::move(what)] { heard.push_back(what); };
    }

    std::vector<std::string> heard;
};

TEST_F(EventBusTest, ListenersRunInTheOrderTheyWereAdded) {
    LoadBusScene();
    const engine::GameObject& guest = Named("Guest");
    EventManager::StartListening("CoinChanged", Record("1"), guest);
    const auto second = EventManager::StartListening("CoinChanged", Record("2"), guest);
    EventManager::StartListening("CoinChanged", Record("3"), Named("Map"));
    EventManager::StartListening("HideLoading", Record("hide"), guest);

    EventManager::TriggerEvent("OrderCompleted"); // nobody listens
    EXPECT_TRUE(heard.empty());
    EventManager::TriggerEvent("CoinChanged");
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "3"}));

    heard.clear();
    EventManager::StopListening("CoinChanged", second);
    // An id counts only together with the event it was given for. The same id under another name
    // removes nothing, which is why "hide" is still heard below.
    EventManager::StopListening("HideLoading", second); // listed under another event: nothing
    EventManager::StopListening("Nobody", second);
    EventManager::TriggerEvent("CoinChanged");
    EventManager::TriggerEvent("HideLoading");
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "3", "hide"}));
}

TEST_F(EventBusTest, AListenerIsNotCalledOnceItsObjectHasEnded) {
    LoadBusScene();
    engine::GameObject& guest = Named("Guest");
    engine::GameObject& map = Named("Map");
    EventManager::StartListening("OrderCompleted", Record("guest"), guest);
    EventManager::StartListening("OrderCompleted", Record("map"), map);
    // The object counts as ended at once, though its memory stays until the end of the frame, so
    // the bus has to ask whether the owner still lives on every raise.
    world.Destroy(guest);
    EventManager::TriggerEvent("OrderCompleted"); // in the same frame, before its memory goes
    EXPECT_EQ(heard, (std::vector<std::string>{"map"}));

    // A pooled object that goes back to its pool ends its listeners too; switching it off does not.
    Steps(1);
    map.SetActive(false);
    EventManager::TriggerEvent("OrderCompleted");
    map.EndUse();
    EventManager::TriggerEvent("OrderCompleted");
    // The first "map" is from the raise after the guest's end and the second from the raise while
    // switched off. The raise after EndUse() adds none.
    EXPECT_EQ(heard, (std::vector<std::string>{"map", "map"}));
}

TEST_F(EventBusTest, TheBusOfAnEndedSceneGivesWayToTheBusOfTheScenesLoaded) {
    // The owner lives in a scene that stays loaded throughout, so it is the change of bus, and not
    // the end of the owner, that silences the first listener.
    world.RegisterScene("Keep", [](engine::World& w, engine::Scene&) { w.CreateObject("Sound"); });
    world.RegisterScene("ProgMap",
                        [](engine::World& w, engine::Scene&) { w.CreateObject("Bus").AddComponent<EventManager>(); });
    world.RegisterScene("PlayScene",
                        [](engine::World& w, engine::Scene&) { w.CreateObject("Bus").AddComponent<EventManager>(); });
    world.LoadScene("Keep");
    world.LoadScene("ProgMap", engine::LoadMode::Additive);
    const engine::GameObject& sound = Named("Sound");
    const auto onMap = EventManager::StartListening("MusicChange", Record("map bus"), sound);
    EventManager::TriggerEvent("MusicChange");

    world.UnloadScene("ProgMap");
    world.LoadScene("PlayScene", engine::LoadMode::Additive);
    Steps(1);
    EventManager::TriggerEvent("MusicChange"); // the new bus has never heard of the old listener
    // An id from the old bus means nothing to the new one and must do no harm there.
    EventManager::StopListening("MusicChange", onMap);
    EventManager::StartListening("MusicChange", Record("play bus"), sound);
    EventManager::TriggerEvent("MusicChange");
    EXPECT_EQ(heard, (std::vector<std::string>{"map bus", "play bus"}));

    world.UnloadScene("PlayScene");
    EventManager::TriggerEvent("MusicChange"); // no bus left: nothing
    EXPECT_EQ(heard.size(), 2u);
}

TEST_F(EventBusTest, AListenerThatRaisesAnEventRunsItsListenersFirst) {
    LoadBusScene();
    const engine::GameObject& guest = Named("Guest");
    int depth = 0;
    EventManager::StartListening(
        "DataSyncComplete",
        [&] {
            heard.push_back("sync 1");
            EventManager::TriggerEvent("HideLoading");
            // The counter lets the first call alone raise the event again; without it the listener
            // would call itself without end.
            if (depth++ == 0) EventManager::TriggerEvent("DataSyncComplete"); // once more, from inside
            heard.push_back("sync 1 done");
        },
        guest);
    EventManager::StartListening("DataSyncComplete", Record("sync 2"), guest);
    EventManager::StartListening("HideLoading", Record("hide"), guest);
    EventManager::TriggerEvent("DataSyncComplete");
    // The inner raise runs whole, down to its own "sync 2", before the outer listener gets to
    // "sync 1 done". The outer raise then goes on to its second listener, so "sync 2" is heard
    // twice.
    EXPECT_EQ(heard, (std::vector<std::string>{"sync 1", "hide", "sync 1", "hide", "sync 1 done", "sync 2",
                                               "sync 1 done", "sync 2"}));
}

TEST_F(EventBusTest, ListenersAddedOrRemovedDuringARaise) {
    LoadBusScene();
    const engine::GameObject& guest = Named("Guest");
    // Captured by reference, because the first listener is registered before the third one has its
    // id. By the time of the raise the variable holds it.
    EventManager::ListenerId third = 0;
    bool added = false;
    EventManager::StartListening(
        "FriendListUpdated",
        [&] {
            heard.push_back("1");
            EventManager::StopListening("FriendListUpdated", third);
            // Added once, or each raise would leave one more late listener behind.
            if (!added) EventManager::StartListening("FriendListUpdated", Record("late"), guest);
            added = true;
        },
        guest);
    EventManager::StartListening("FriendListUpdated", Record("2"), guest);
    third = EventManager::StartListening("FriendListUpdated", Record("3"), guest);

    EventManager::TriggerEvent("FriendListUpdated"); // the third is gone before its turn; the late one waits
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2"}));
    EventManager::TriggerEvent("FriendListUpdated");
    // On the second raise the first listener removes an id that is already gone, which does
    // nothing, and the late one now runs last.
    EXPECT_EQ(heard, (std::vector<std::string>{"1", "2", "1", "2", "late"}));
}

TEST_F(EventBusTest, WithoutABusListenersAreDroppedAndRaisesDoNothing) {
    Load("Menu", [](engine::World& w, engine::Scene&) { w.CreateObject("Guest"); });
    const LogCapture log;
    // Id 0 stands for "not registered". The loss is logged as one problem, while raising an event
    // or stopping id 0 without a bus stays silent, as the unchanged count at the end shows.
    EXPECT_EQ(EventManager::StartListening("CoinChanged", Record("coin"), Named("Guest")), 0u);
    EXPECT_EQ(log.Problems().size(), 1u);
    EventManager::TriggerEvent("CoinChanged");
    EventManager::StopListening("CoinChanged", 0);

    // Loaded additively, so the guest is still alive and the silence that follows cannot be put
    // down to a lost owner.
    Load(
        "Bus", [](engine::World& w, engine::Scene&) { w.CreateObject("Bus").AddComponent<EventManager>(); },
        engine::LoadMode::Additive);
    EventManager::TriggerEvent("CoinChanged"); // the dropped listener did not wait for a bus
    EXPECT_TRUE(heard.empty());
    EXPECT_EQ(log.Problems().size(), 1u);
}

} // namespace
} // namespace wc
