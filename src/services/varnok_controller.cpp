/*
 * Signs the player in, settles local progress against the cloud record, and fetches the daily
 * challenge and the friends' records. Start leads through the social client's initialisation to
 * GetUser; OnAuthenticated then starts the record's lookup, OnGetUserProfile compares it, and
 * FinishSync moves on to the challenge. Storage requests run as routines that hold their ticket
 * until their callback has finished. m_DeviceID is the identity the player syncs under: the
 * device's own id from Start, a social id once Authenticate has run.
 */
#include "services/varnok_controller.h"

#include "core/event_manager.h"
#include "core/game_manager.h"
#include "core/global_config.h"
#include "engine/world.h"
#include "platform/settings_store.h"
#include "services/admob_controller.h"
#include "services/challenge_profile.h"
#include "services/cloud_request_callback.h"
#include "services/online_link.h"
#include "services/util.h"

#include <algorithm>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

constexpr const char* INVITE_LINK_PATH = "/v1/social/apps/"; // the network's short link to the game, by its app id

// Gives the text under `key`, or an empty one when it is missing or of another type; testing the
// type first keeps a null or a number from making the read throw.
std::string TextOf(const nlohmann::json& entry, const char* key) {
    const auto it = entry.find(key);
    return it != entry.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// entry "picture" -> "data" -> "url", when each is there.
std::string PictureAddress(const nlohmann::json& entry) {
    const auto picture = entry.find("picture");
    if (picture == entry.end() || !picture->is_object()) return {};
    const auto data = picture->find("data");
    if (data == picture->end() || !data->is_object()) return {};
    return TextOf(*data, "url");
}

} // namespace

engine::Handle<VarnokController> VarnokController::m_Instance;

VarnokController::VarnokController(online::Backend& backend, std::shared_ptr<online::CloudSession> session,
                                   platform::SettingsStore& store, std::filesystem::path dataFolder)
    : m_Backend(&backend), m_Store(&store), m_DataFolder(std::move(dataFolder)), m_Session(std::move(session)) {}

// A bare controller owns a backend with default settings and is given neither store nor session.
// m_Bare stops Start and the login methods early, and without Start no storage service exists, so
// its request routines end at once.
VarnokController::VarnokController()
    : m_OwnBackend(std::make_unique<online::Backend>(online::OnlineSettings{})), m_Backend(m_OwnBackend.get()),
      m_Bare(true) {}

VarnokController::~VarnokController() = default;

// Answers null when no world is current, so callers must test the result. A bare controller made
// here counts as the instance, and a full one that wakes while it lives gives way to it (see
// Awake); the full one therefore has to wake before the first reader asks.
VarnokController* VarnokController::Instance() {
    if (VarnokController* c = m_Instance.Get()) return c;
    engine::World* world = engine::World::Current();
    if (!world) return nullptr;
    // Readers in a scene without the boot scene read empty values from a bare controller.
    engine::GameObject& object = world->CreateObject("VarnokController");
    auto& bare = object.AddComponent<VarnokController>();
    m_Instance = bare.HandleOf(&bare);
    return &bare;
}

void VarnokController::Awake() {
    engine::World& world = GetWorld();
    // The controller registered first stays. A later one destroys its own object and leaves before
    // it has a social client, which is why Start tests the instance again before it uses one.
    if (VarnokController* other = m_Instance.Get(); other && other != this) {
        world.Destroy(Object());
        return;
    }
    m_Instance = HandleOf(this);
    // The handle is static and outlives the world, so it is emptied at the world's end for the
    // next one to start without an instance.
    world.AtEnd([] { m_Instance = {}; });
    world.KeepAcrossLoads(Object());
    // A session that was handed in is kept, because its other holders have to see the same
    // sign-in; one is made only when none came.
    if (!m_Session) m_Session = std::make_shared<online::CloudSession>();
    m_Social = std::make_unique<online::SocialClient>(*m_Backend);
    m_Downloads = std::make_unique<online::Downloads>(*m_Backend);
}

void VarnokController::Start() {
    if (m_Bare || m_Instance.Get() != this) return;
    m_DeviceID = DeviceUniqueIdentifier(*m_Store);
    if (m_Backend->Offline()) {
        // No server: the game plays on its own, as it always could, and offers no login.
        m_Finish = true;
        return;
    }
    // Both services are made only past the bare and offline tests, so GetUser and the request
    // routines test for them before use.
    m_Storage = std::make_unique<online::StorageService>(*m_Backend, m_Session);
    m_StorageService = m_Storage.get();
    m_UserService = std::make_unique<online::UserService>(*m_Backend, m_Session);
    // The callbacks hold a handle instead of `this`: a reply that comes after the controller is
    // gone finds nothing and does nothing.
    const engine::Handle<VarnokController> self = HandleOf(this);
    if (m_Social->IsInitialised()) {
        InitCallback();
    } else {
        m_InitTicket = m_Social->Initialise(
            [self] {
                if (VarnokController* c = self.Get()) c->InitCallback();
            },
            [self](bool isGameShown) {
                if (VarnokController* c = self.Get()) c->OnHideGame(isGameShown);
            });
    }
}

void VarnokController::OnDestroy() {
    m_Tickets.CancelAll();
}

void VarnokController::StartOwned(engine::Routine routine) {
    GetWorld().StartRoutine(Object(), std::move(routine));
}

std::shared_ptr<CloudRequestCallBack> VarnokController::NewCallback(RequestID id) {
    return std::make_shared<CloudRequestCallBack>(id, HandleOf(this));
}

// Looks once a frame whether the reply has come. Callback and ticket are taken by value, so the
// routine's own frame owns both across the waits; a callback that never sets `finished` would keep
// the calling routine here.
engine::Routine VarnokController::AwaitRequest(std::shared_ptr<CloudRequestCallBack> callback, online::Ticket ticket) {
    while (!callback->finished)
        co_await engine::EndOfFrame{};
    ticket.Cancel();
}

const online::Secret& VarnokController::AccessToken() const {
    // A social identity's sign-in carries the login's token, so that the server can check whose account it is; the
    // device's own identity needs none.
    static const online::Secret none;
    // The result is a reference, so the empty secret has to be static to outlive the call.
    return online::IsSocialId(m_DeviceID) ? m_Social->AccessToken() : none;
}

// --- identity and the progress record ---

PlayerProfile VarnokController::GetLocalProfile() const {
    // Without a game manager or a store the record keeps its defaults: level 1, 0 coins and empty
    // lists.
    PlayerProfile profile;
    GameManager* gm = GameManager::Instance();
    if (gm && m_Store) profile.LoadLocalProfile(*gm, *m_Store);
    return profile;
}

void VarnokController::SaveData(std::string data) {
    StartOwned(SaveProfileToClound(std::move(data)));
}

void VarnokController::GetUser() {
    if (!m_UserService) return;
    m_Tickets.Keep(m_UserService->SignIn(m_DeviceID, online::Secret(GlobalConfig::CLOUD_Password), AccessToken(),
                                         NewCallback(RQ_GETUSER)));
}

void VarnokController::CreateUser() {
    m_UserService = std::make_unique<online::UserService>(*m_Backend, m_Session);
    // The address is derived from the id alone: the id "abc" gives "abc@" followed by the mail
    // domain.
    const std::string email = m_DeviceID + "@" + GlobalConfig::CLOUD_MailDomain;
    m_Tickets.Keep(m_UserService->CreateUser(m_DeviceID, online::Secret(GlobalConfig::CLOUD_Password), email,
                                             AccessToken(), NewCallback(RQ_CREATEUSER)));
}

void VarnokController::SetUser(const online::CloudUser& user) {
    m_User = user;
    // The storage and user services were built on this same session, so the user has to be set
    // here too and not only in m_User.
    m_Session->SetUser(user);
}

void VarnokController::OnAuthenticated() {
    m_Authenticated = true;
    StartOwned(GetProfileFromCloud());
}

// Ends the sync without a cloud record. m_Finish is set as it is after a finished sync, so code
// waiting for it is not held up; unlike FinishSync, this neither triggers DataSyncComplete nor
// asks for the challenge.
void VarnokController::OnCreateUserFailed() {
    m_Finish = true;
    // The loading panels a social login put up come down even though the sync could not reach the cloud.
    if (m_LoginSync) EventManager::TriggerEvent("HideLoading");
    m_LoginSync = false;
}

// The record with the higher level wins. With local level 12 and cloud level 15 the cloud record
// is written over the local one, coins included. With local 15 and cloud 12, or on a tie, the
// cloud's stars and scores for its own levels are offered to the game, the local coins stay, and
// the local record is uploaded. An empty or invalid text counts as no cloud record, so the local
// one is uploaded then too.
void VarnokController::OnGetUserProfile(const std::string& jsonstring) {
    const std::optional<PlayerProfile> cloud = jsonstring.empty() ? std::nullopt : PlayerProfile::Parse(jsonstring);
    if (!jsonstring.empty() && !cloud) spdlog::warn("the player's cloud record is not a valid record");
    PlayerProfile local = GetLocalProfile();
    if (cloud && cloud->GetCurrentLevel() > local.GetCurrentLevel()) {
        WriteLocalProfileToPref(*cloud);
    } else {
        if (cloud) {
            FoldInBetterResults(*cloud);
            // Read again, because the fold may have changed stars and scores; the copy taken
            // before it would upload the older ones.
            local = GetLocalProfile();
        }
        // The lookup finds a record by this field, and the local load does not fill it, so it must
        // be set before the text is made.
        local.m_DeviceUniqueID = m_DeviceID;
        StartOwned(SaveProfileToClound(local.ToJsonText()));
    }
    // The sync counts as finished without waiting for an upload started above, which goes on in
    // its own routine.
    FinishSync();
}

void VarnokController::OnGetUserProfileFailed() {
    // The cloud's record may well be there: nothing is uploaded over it, and the game plays on with its own.
    FinishSync();
}

void VarnokController::FinishSync() {
    m_Finish = true;
    m_LoginSync = false;
    EventManager::TriggerEvent("HideLoading");
    EventManager::TriggerEvent("DataSyncComplete");
    // With the challenge switched off the flag is raised at once, so that nobody waits for a level
    // document that is not going to be fetched.
    if (GlobalConfig::ENABLE_CHALLENGE)
        StartOwned(GetChallengeLevelFromCloud());
    else
        m_ChallengeLoaded = true;
}

// Passes on the stars and scores of levels 1 to the cloud's level. The local current level and
// coins are not touched, which is what sets this apart from WriteLocalProfileToPref. A level
// missing from the cloud's lists is passed as 0.
void VarnokController::FoldInBetterResults(const PlayerProfile& cloud) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int last = cloud.GetCurrentLevel();
    gm->SaveTogether([&] {
        for (int n = 1; n <= last; ++n) {
            gm->SetLevelResult(n, cloud.GetLevelStar(n));
            gm->SetLevelScore(n, cloud.GetLevelScore(n));
        }
    });
}

// Takes the cloud record over into the game. Level and coins go through the getters, which hold
// them to the game's range, so the loop ends at the last level at the latest and a negative coin
// text arrives as 0.
void VarnokController::WriteLocalProfileToPref(const PlayerProfile& cloud) {
    GameManager* gm = GameManager::Instance();
    if (!gm) return;
    const int level = cloud.GetCurrentLevel();
    gm->SaveTogether([&] {
        gm->SetCurrentLevel(level);
        for (int n = 1; n <= level; ++n) {
            gm->SetLevelResult(n, cloud.GetLevelStar(n));
            gm->SetLevelScore(n, cloud.GetLevelScore(n));
        }
        gm->SetCoin(cloud.Getcoin());
        // The reward seen travels with the progress: OnGetChallenge compares against it, and
        // without this line a reward the cloud record already knows would look new and clear the
        // finished mark.
        if (m_Store) m_Store->SetString(PlayerProfile::LAST_REWARD_KEY, cloud.LastChallengeReward());
    });
}

// --- request routines ---

engine::Routine VarnokController::GetProfileFromCloud() {
    if (!m_Storage) co_return; // a bare controller reaches no cloud
    auto callback = NewCallback(RQ_GETPROFILE);
    online::Ticket ticket =
        m_Storage->Find(PlayerProfile::DATABASE, PlayerProfile::COLLECTION, PlayerProfile::KEY, m_DeviceID, callback);
    co_await AwaitRequest(callback, std::move(ticket));
}

// The text is taken by value so that it lives in the routine's frame; a reference to the caller's
// string could dangle once the caller has returned and the request is still under way.
engine::Routine VarnokController::SaveProfileToClound(std::string data) {
    if (!m_Storage) co_return;
    auto callback = NewCallback(RQ_SAVEPROFILE);
    online::Ticket ticket = m_Storage->SaveOrUpdate(PlayerProfile::DATABASE, PlayerProfile::COLLECTION,
                                                    PlayerProfile::KEY, m_DeviceID, data, callback);
    co_await AwaitRequest(callback, std::move(ticket));
}

// First of two fetches: this one finds the rule record, and only when that record is valid does
// OnGetChallenge start the second, for the level document.
engine::Routine VarnokController::GetChallengeLevelFromCloud() {
    if (!m_Storage) co_return; // a bare controller reaches no cloud
    auto callback = NewCallback(RQ_GETCHALLENGE);
    online::Ticket ticket = m_Storage->Find(PlayerProfile::DATABASE, ChallengeProfile::COLLECTION,
                                            ChallengeProfile::KEY, ChallengeProfile::ADMIN_ID, callback);
    co_await AwaitRequest(callback, std::move(ticket));
}

engine::Routine VarnokController::GetChallengeLevelInfoFromCloud() {
    if (!m_Storage) co_return; // a bare controller reaches no cloud
    auto callback = NewCallback(RQ_GETCHALLENGEINFO);
    online::Ticket ticket = m_Storage->FetchById(PlayerProfile::DATABASE, ChallengeProfile::COLLECTION,
                                                 GlobalConfig::CHALLENGE_ADDRESS, callback);
    co_await AwaitRequest(callback, std::move(ticket));
}

// Writes the record that GetChallengeLevelFromCloud finds, filed under ADMIN_ID and not under the
// player's id.
engine::Routine VarnokController::SaveChallenge(std::string data) {
    if (!m_Storage) co_return;
    auto callback = NewCallback(RQ_SAVEPROFILE);
    online::Ticket ticket = m_Storage->SaveOrUpdate(PlayerProfile::DATABASE, ChallengeProfile::COLLECTION,
                                                    ChallengeProfile::KEY, ChallengeProfile::ADMIN_ID, data, callback);
    co_await AwaitRequest(callback, std::move(ticket));
}

// Asks for the friends' records one after another, each request starting only when the one before
// has finished, so a walk takes as long as all its replies together.
engine::Routine VarnokController::GetFriendLevel() {
    if (!m_Storage) co_return; // a bare controller reaches no cloud
    // By index: a login meanwhile may add friends, which are then walked too.
    for (std::size_t i = 0; i < m_FriendList.size(); ++i) {
        // A copy, because the list may grow during the wait below and a reference into it would
        // then be invalid.
        const std::string id = m_FriendList[i].id;
        auto callback = NewCallback(RQ_GETFRIEND_PROFILE);
        online::Ticket ticket =
            m_Storage->Find(PlayerProfile::DATABASE, PlayerProfile::COLLECTION, PlayerProfile::KEY, id, callback);
        co_await AwaitRequest(callback, std::move(ticket));
        const std::optional<std::string> found = callback->profileString;
        // The index is tested again after the wait. A friend for whom no record was found keeps
        // the profile from an earlier walk, if there was one.
        if (i >= m_FriendList.size() || !found) continue;
        if (std::optional<PlayerProfile> profile = PlayerProfile::Parse(*found)) {
            // A record beyond the last level stands on the last level.
            profile->m_CurrentLevel = std::to_string(profile->GetCurrentLevel());
            m_FriendList[i].profile = std::move(profile);
        }
    }
    // Triggered once, after the whole walk and even for an empty list, so listeners do not hear of
    // each friend separately.
    EventManager::TriggerEvent("FriendListUpdated");
}

// --- the daily challenge ---

void VarnokController::OnGetChallenge(const std::string& text) {
    // A text that is no valid record empties rule, reward and level text together and lowers the
    // loaded flag, so that no part of an earlier challenge stays in use.
    const std::optional<ChallengeProfile> record = ChallengeProfile::Parse(text);
    if (!record) {
        m_ChallengeLoaded = false;
        m_ChallengeRule.clear();
        m_ChallengeReward.clear();
        m_ChallengeLevelString.clear();
        return;
    }
    m_ChallengeRule = record->m_StringRule;
    m_ChallengeReward = record->m_StringReward;
    // The challenge counts as loaded only when OnGetChallengeInfo has the level text; until then
    // rule and reward are set without it.
    StartOwned(GetChallengeLevelInfoFromCloud());
    // The same reward text as last time leaves the finished mark alone, so starting the game again
    // does not reopen a challenge already won.
    if (m_Store && m_ChallengeReward != m_Store->GetString(PlayerProfile::LAST_REWARD_KEY)) {
        // A new reward text is a new challenge, which can be won once.
        m_Store->SetString(PlayerProfile::LAST_REWARD_KEY, m_ChallengeReward);
        m_Store->SetInt(KEY_FINISH_CHALLENGE_TODAY, 0);
    }
}

void VarnokController::OnGetChallengeInfo(const std::string& text) {
    m_ChallengeLevelString = text;
    m_ChallengeLoaded = true;
}

// --- the social network ---

void VarnokController::InitCallback() {
    // Start comes here directly when the client was ready, otherwise through the client's reply,
    // which can also mean that the initialisation failed; hence the second test.
    if (!m_Social->IsInitialised()) {
        spdlog::warn("Failed to Initialize the Facebook SDK");
        GetUser(); // the game still syncs under the device's own id
        return;
    }
    if (m_Social->IsLoggedIn()) {
        // Authenticate signs in by itself, so this branch must not call GetUser as well.
        Authenticate();
        GetMyInfo();
    } else {
        if (IsFacebookLogined()) {
            // The login has lapsed. The cloud lets nobody in under a social id without that user's access token,
            // which the network's client holds for its run alone, so the sync goes under the device's own id; the
            // next login folds that progress into the social record.
            const std::string stored = m_Store->GetString(KEY_FACEBOOK_ID, NO_FACEBOOK_ID);
            if (!stored.empty() && stored != NO_FACEBOOK_ID) m_FacebookID = stored;
            spdlog::info("the social login has lapsed: syncing under the device's own id until the next login");
        }
        GetUser();
    }
    m_Social->AppActivated();
}

void VarnokController::OnHideGame(bool isGameShown) {
    // A scale of 0 stops scaled game time while the game is hidden; showing it again sets the
    // scale to 1.
    GetWorld().Time().timeScale = isGameShown ? 1.f : 0.f;
}

void VarnokController::Authenticate() {
    const std::string id = m_Social->CurrentUserId();
    if (id.empty()) return;
    // The identity has to change before GetUser below, which signs in with m_DeviceID; AccessToken
    // also looks at it to decide whether the login's token goes along. An empty id has already
    // left the method with nothing changed.
    m_DeviceID = m_FacebookID = id;
    m_Store->SetString(KEY_FACEBOOK_ID, id);
    m_Store->SetInt(KEY_FACEBOOK_LOGINED, 1);
    EventManager::TriggerEvent("FacebookStatusChanged");
    spdlog::info("Authenticate");
    // Marks that this sync follows a login, so that OnCreateUserFailed knows it has loading panels
    // to take down.
    m_LoginSync = true;
    GetUser();
}

// Works as a switch: called while a login counts, it logs out instead.
void VarnokController::LoginFacebook() {
    if (m_Bare) return;
    // A login that has lapsed still counts as one (the settings panel offers "Log out" for it): it is logged out.
    if (m_Social->IsLoggedIn() || IsFacebookLogined()) {
        LogoutFacebook();
        return;
    }
    // The login takes the player away for a while: coming back from it is no chance for an advert.
    if (AdmobController* adverts = AdmobController::Instance()) adverts->NotGoodToShowFocus();
    if (m_ShowLoginDialog) {
        m_ShowLoginDialog();
    } else {
        // With no dialog to show, the login ends as a cancelled one, and the return keeps
        // ShowLoading from putting up a panel after HideLoading has been triggered.
        CancelLogin();
        return;
    }
    EventManager::TriggerEvent("ShowLoading");
}

void VarnokController::SubmitLogin(const std::string& userName, const online::Secret& password) {
    if (m_Bare) return;
    const engine::Handle<VarnokController> self = HandleOf(this);
    m_LoginTicket = m_Social->LogIn(userName, password, online::READ_PERMISSIONS, [self](const online::LoginResult& r) {
        if (VarnokController* c = self.Get()) c->FBLoginCallback(r);
    });
}

// Builds a refused result and sends it down the path of a failed login, so logging and HideLoading
// stay in one place.
void VarnokController::CancelLogin() {
    online::LoginResult cancelled;
    cancelled.error = online::Error{online::ErrorKind::Refused, 0, "the login was cancelled"};
    FBLoginCallback(cancelled);
}

void VarnokController::FBLoginCallback(const online::LoginResult& result) {
    if (!result.loggedIn) {
        spdlog::info("FB LOGIN FAILED: {}", online::Describe(result));
        EventManager::TriggerEvent("HideLoading");
        return;
    }
    Authenticate();
    // The login coins are given once: the mark is 0 until the first login and 1 afterwards, and it
    // lives in the store, so logging out and in again adds none.
    if (m_Store->GetInt(KEY_FIRST_TIME_LOGIN) == 0) {
        if (GameManager* gm = GameManager::Instance()) gm->AddCoin(GlobalConfig::LOGIN_COIN);
        m_Store->SetInt(KEY_FIRST_TIME_LOGIN, 1);
    }
    spdlog::info("LOGGED IN CALLBACK: {}", online::Describe(result));
    GetMyInfo();
}

// Clears the stored login mark and the client's login. m_DeviceID and the stored social id stay as
// they are; the next Start takes the device's own id again.
void VarnokController::LogoutFacebook() {
    if (m_Store) m_Store->SetInt(KEY_FACEBOOK_LOGINED, 0);
    m_Social->LogOut();
    EventManager::TriggerEvent("FacebookStatusChanged");
}

// Answers from the stored mark and not from the client, so it stays true in a later run whose
// login has lapsed, until LogoutFacebook clears the mark.
bool VarnokController::IsFacebookLogined() const {
    return m_Store && m_Store->GetInt(KEY_FACEBOOK_LOGINED) == 1;
}

bool VarnokController::IsSocialInitialised() const {
    return !m_Bare && !m_Backend->Offline() && m_Social && m_Social->IsInitialised();
}

void VarnokController::GetMyInfo() {
    const engine::Handle<VarnokController> self = HandleOf(this);
    m_GraphTicket = m_Social->Graph(GRAPH_QUERY, [self](const online::Result<std::string>& result) {
        if (VarnokController* c = self.Get()) c->GetInfoCallback(result);
    });
}

// A failed read is treated as one without entries: the friends already listed stay, and the walks
// below still start for them.
void VarnokController::GetInfoCallback(const online::Result<std::string>& result) {
    if (!result.Ok()) spdlog::warn("the friends could not be read: {}", online::Describe(result.Failure()));
    const std::vector<nlohmann::json> entries =
        result.Ok() ? Util::DeserializeJSONFriends(result.Value()) : std::vector<nlohmann::json>{};
    for (const nlohmann::json& entry : entries) {
        const auto id = entry.find("id");
        if (id == entry.end() || !id->is_string()) continue; // an entry without a text id names nobody
        AddOrUpdateFriend(Friend{.id = id->get<std::string>(),
                                 .name = TextOf(entry, "name"),
                                 .level = -1,
                                 .pic_url = PictureAddress(entry),
                                 .profile = std::nullopt});
    }
    // A new read replaces a walk still under way.
    m_FriendLevels.Stop();
    m_MyAvatar.Stop();
    m_FriendAvatars.Stop();
    // Started after the entries are merged, so that the walk covers the new friends too.
    m_FriendLevels = GetWorld().StartRoutine(Object(), GetFriendLevel());
    m_MyAvatar = GetWorld().StartRoutine(Object(), LoadMyAvatar());
    m_FriendAvatars = GetWorld().StartRoutine(Object(), GetFriendAvatar());
}

// Keeps one entry per id. A friend already listed takes only the new name and picture and keeps
// its place and the cloud profile already fetched, so an id that comes twice in one reply still
// makes one entry.
void VarnokController::AddOrUpdateFriend(Friend entry) {
    const auto known =
        std::find_if(m_FriendList.begin(), m_FriendList.end(), [&entry](const Friend& f) { return f.id == entry.id; });
    if (known == m_FriendList.end()) {
        m_FriendList.push_back(std::move(entry));
        return;
    }
    known->name = std::move(entry.name);
    known->pic_url = std::move(entry.pic_url);
}

// Gives the first FRIENDS_ON_LEVEL matches in list order. Friends without a fetched profile are
// passed over, so the answer can be empty until GetFriendLevel has walked the list.
std::vector<std::string> VarnokController::GetFriendOnLevel(int level) const {
    std::vector<std::string> ids;
    for (const Friend& f : m_FriendList) {
        if (!f.profile || f.profile->GetCurrentLevel() != level) continue;
        ids.push_back(f.id);
        if (int(ids.size()) == FRIENDS_ON_LEVEL) break;
    }
    return ids;
}

// Null outside the list; the index is tested as a signed number, since -1 cast to size_t would be
// huge. The pointer goes into the vector and is good only until a friend is added, so it should
// not be kept.
const Friend* VarnokController::GetFriendByIndex(int index) const {
    return index >= 0 && index < int(m_FriendList.size()) ? &m_FriendList[std::size_t(index)] : nullptr;
}

void VarnokController::InviteFriend() {
    if (m_Bare) return;
    // Without a login this starts one and drops the invite; nothing resumes it afterwards, so the
    // player has to ask again.
    if (!m_Social->IsLoggedIn()) {
        LoginFacebook();
        return;
    }
    const std::string link = m_Backend->ServerUrl() + INVITE_LINK_PATH + GlobalConfig::FACEBOOK_APP_DEEP_LINK_ID;
    const engine::Handle<VarnokController> self = HandleOf(this);
    m_InviteTicket = m_Social->InviteToApp(link, [self](const online::Result<std::string>& result) {
        if (VarnokController* c = self.Get()) c->InviteCallBack(result);
    });
}

void VarnokController::InviteCallBack(const online::Result<std::string>& /*result*/) {
    // Whatever the invite answered, the game goes on as it was.
}

} // namespace wc
