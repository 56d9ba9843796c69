#pragma once
// The game's cloud and social controller: one component for the whole run, made with the boot scene and kept across
// scene loads. It gives the player one identity (the device's own id, or the social id once the player has logged
// in to the social network in this run: a login of an earlier run has lapsed, as the network's access token lasts a
// run, and its run syncs under the device's id until the next login), signs that identity in to the cloud (creating the
// account the first time), and merges the player's progress record with the local store at start-up and after every
// social login: the cloud's record wins when its current level is higher, otherwise the local record, with the cloud's
// better stars and scores folded in, is uploaded. The end of every sync sets `m_Finish`, for which the boot screen
// waits, and raises "HideLoading" and "DataSyncComplete".
//
// The same controller downloads the daily challenge when it is switched on, logs in to the social network through
// the game's own login popup, reads the friends and their cloud records, answers which friends stand on a map level,
// and downloads the player's and the friends' pictures into the data folder.
//
// Every cloud request carries a fresh `CloudRequestCallBack`; request routines wait at every end of frame until it
// has finished. The online layer's time-outs end every request, so nothing waits for ever. Requests and listeners
// end with the controller: their tickets are its fields, or live in the routine that waits for them.
#include "engine/handle.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "online/backend.h"
#include "online/cloud_session.h"
#include "online/downloads.h"
#include "online/social_client.h"
#include "online/storage_service.h"
#include "online/ticket.h"
#include "online/user_service.h"
#include "services/friend.h"
#include "services/player_profile.h"
#include "services/request_id.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wc::platform {
class SettingsStore;
}

namespace wc {

class CloudRequestCallBack;

class VarnokController : public engine::Component {
public:
    static constexpr const char* KEY_FACEBOOK_LOGINED = "FacebookLogined";
    static constexpr const char* KEY_FACEBOOK_ID = "FacebookID";
    static constexpr const char* NO_FACEBOOK_ID = "none"; // the stored social id before any login
    static constexpr const char* KEY_FIRST_TIME_LOGIN = "key_first_time_login";
    static constexpr const char* KEY_FINISH_CHALLENGE_TODAY = "key_finish_challenge_today";
    static constexpr const char* KEY_DEVICE_ID = "DeviceUniqueID"; // the install's own id, as the online link keeps it
    static constexpr const char* MY_AVATAR = "myAvatar";
    static constexpr const char* GRAPH_QUERY =
        "/me?fields=id,first_name,last_name,friends.limit(100).fields(name,id,picture.width(256).height(256))";
    static constexpr int FRIENDS_ON_LEVEL = 4;
    static constexpr int MIN_FRIEND_PICTURE_WIDTH = 11; // narrower pictures are the network's error images

    // The controller of the run, with the backend it sends through, the cloud session it signs in (shared with the
    // push registration), the store the identity keys live in and the data folder the pictures go to; the backend
    // and the store outlive it.
    VarnokController(online::Backend& backend, std::shared_ptr<online::CloudSession> session,
                     platform::SettingsStore& store, std::filesystem::path dataFolder);
    // A bare controller: offline, no store, nothing signed in; it answers empty values and starts nothing.
    VarnokController();
    ~VarnokController() override;

    // The registered controller; a bare one is made and registered when none is (while a world runs).
    static VarnokController* Instance();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // --- identity and the progress record ---
    // A new record filled from the local store.
    PlayerProfile GetLocalProfile() const;
    // Uploads `data` as the player's record.
    void SaveData(std::string data);
    // Signs the identity in to the cloud; a failed sign-in creates the account.
    void GetUser();
    // Creates the cloud account of the identity, with a fresh user service.
    void CreateUser();
    // Keeps the user a sign-in or a creation answered.
    void SetUser(const online::CloudUser& user);
    // Signed in: the record's download starts.
    void OnAuthenticated();
    // The merge of the cloud's record (`jsonstring`, empty when the cloud has none) with the local one.
    void OnGetUserProfile(const std::string& jsonstring);
    // The find of the record failed: nothing is uploaded, the sync ends.
    void OnGetUserProfileFailed();
    // Neither sign-in nor creation got through: the sync is over without the cloud.
    void OnCreateUserFailed();
    // Writes the cloud's record into the local store.
    void WriteLocalProfileToPref(const PlayerProfile& cloud);

    // --- request routines, each waiting for its callback ---
    engine::Routine GetProfileFromCloud();
    engine::Routine SaveProfileToClound(std::string data);
    engine::Routine GetChallengeLevelFromCloud();
    engine::Routine GetChallengeLevelInfoFromCloud();
    // Saves `data` as the challenge rule record (an administrator's tool: only an administrator may write it).
    engine::Routine SaveChallenge(std::string data);
    engine::Routine GetFriendLevel();

    // --- the daily challenge ---
    void OnGetChallenge(const std::string& text);
    void OnGetChallengeInfo(const std::string& text);

    // --- the social network ---
    // The login toggle of the boot screen's and the settings panel's social buttons: logs out when logged in, else
    // asks for the login through the game's login popup.
    void LoginFacebook();
    void LogoutFacebook();
    // Whether the player counts as logged in ("FacebookLogined" is 1).
    bool IsFacebookLogined() const;
    // Whether the social layer has initialised, so that a login can be offered.
    bool IsSocialInitialised() const;
    // The ids of the first four friends whose record stands on `level`, in list order.
    std::vector<std::string> GetFriendOnLevel(int level) const;
    int GetFriendCount() const { return int(m_FriendList.size()); }
    // The friend at `index`, or null outside the list.
    const Friend* GetFriendByIndex(int index) const;
    // The friends panel's invite: the network's app invite, or a login first.
    void InviteFriend();
    // The login popup's answers: log in as `userName`, or the login was cancelled.
    void SubmitLogin(const std::string& userName, const online::Secret& password);
    void CancelLogin();

    void InitCallback();
    void OnHideGame(bool isGameShown);
    void FBLoginCallback(const online::LoginResult& result);
    void GetInfoCallback(const online::Result<std::string>& result);
    void InviteCallBack(const online::Result<std::string>& result);
    void AddOrUpdateFriend(Friend entry);
    void GetMyInfo();
    // The social login's identity becomes the cloud's, and the whole sync runs again under it.
    void Authenticate();

    // --- pictures ---
    std::filesystem::path GetMyAvatarFilePath() const;
    // The picture file of `id`: the player's for "myAvatar", the friend's for an id of decimal digits alone, and none
    // (an empty path) for any other id.
    std::filesystem::path GetAvatarFilePathFromFacebookID(const std::string& id) const;
    engine::Routine LoadMyAvatar();
    engine::Routine GetFriendAvatar();

    // What a request routine waits on: the request's callback, finished either way, and the ticket that keeps it.
    engine::Routine AwaitRequest(std::shared_ptr<CloudRequestCallBack> callback, online::Ticket ticket);

    online::StorageService* m_StorageService = nullptr;
    std::unique_ptr<online::UserService> m_UserService;
    std::optional<online::CloudUser> m_User;
    std::vector<Friend> m_FriendList;
    std::string m_DeviceID;
    std::string m_FacebookID;
    bool m_Authenticated = false;
    bool m_Finish = false;
    std::string m_ChallengeLevelString;
    std::string m_ChallengeRule;
    std::string m_ChallengeReward;
    bool m_ChallengeLoaded = false;

    // The store the identity and the player's name live in; null for a bare controller.
    platform::SettingsStore* Store() const { return m_Store; }

    // --- what the scene wires in ---
    // Shows the game's social login popup, whose answers come back as `SubmitLogin` or `CancelLogin`.
    std::function<void()> m_ShowLoginDialog;

private:
    // A fresh callback for `id`, dispatching to this controller.
    std::shared_ptr<CloudRequestCallBack> NewCallback(RequestID id);
    // Ends the sync: the flag, both events, and the challenge when it is switched on.
    void FinishSync();
    // The cloud's better stars and scores go into the local store, never lowering it.
    void FoldInBetterResults(const PlayerProfile& cloud);
    void StartOwned(engine::Routine routine);
    const online::Secret& AccessToken() const;

    static engine::Handle<VarnokController> m_Instance;

    std::unique_ptr<online::Backend> m_OwnBackend; // a bare controller's offline backend
    online::Backend* m_Backend = nullptr;
    platform::SettingsStore* m_Store = nullptr;
    std::filesystem::path m_DataFolder;
    bool m_Bare = false;
    bool m_LoginSync = false; // the running sync follows a social login
    std::shared_ptr<online::CloudSession> m_Session;
    std::unique_ptr<online::StorageService> m_Storage;
    std::unique_ptr<online::SocialClient> m_Social;
    std::unique_ptr<online::Downloads> m_Downloads;
    online::Tickets m_Tickets;
    online::Ticket m_LoginTicket, m_GraphTicket, m_InviteTicket, m_InitTicket;
    engine::RoutineHandle m_FriendLevels, m_MyAvatar, m_FriendAvatars;
};

} // namespace wc
