/*
 * Routes the end of a cloud request to the controller's matching step. OnSuccess and OnException
 * first mark the callback, then look its request id up in a table of plain functions and call the
 * one found, if the controller still lives. Most of these functions pass the reply on to the
 * controller; a friend's record stays on the callback instead, for whoever waits on it.
 */
#include "services/cloud_request_callback.h"

#include "services/challenge_profile.h"
#include "services/varnok_controller.h"

#include <array>
#include <spdlog/spdlog.h>

namespace wc {

namespace {

using Success = void (*)(VarnokController&, CloudRequestCallBack&, const online::CloudResponse&);
using Failure = void (*)(VarnokController&, const online::Error&);

void SignedIn(VarnokController& c, CloudRequestCallBack& /*cb*/, const online::CloudResponse& response) {
    if (!response.user) { // a sign-in reply always names the user; without one nobody is signed in
        c.OnCreateUserFailed();
        return;
    }
    c.SetUser(*response.user);
    c.OnAuthenticated();
}

// Any sign-in error leads on to making an account. A failure of that request goes to CreateFailed,
// which does not try again, so the two cannot loop.
void SignInFailed(VarnokController& c, const online::Error& e) {
    spdlog::info("cloud sign-in: {}", online::Describe(e));
    c.CreateUser();
    spdlog::info("Create User");
}

void CreateFailed(VarnokController& c, const online::Error& e) {
    spdlog::warn("cloud account creation: {}", online::Describe(e));
    c.OnCreateUserFailed();
}

// No document still counts as an answer: the controller gets an empty text, which it can tell from
// a read that failed.
void ProfileFound(VarnokController& c, CloudRequestCallBack& /*cb*/, const online::CloudResponse& response) {
    c.OnGetUserProfile(response.documents.empty() ? std::string() : response.documents.front());
}

void ProfileFindFailed(VarnokController& c, const online::Error& e) {
    spdlog::warn("the player's cloud record could not be read: {}", online::Describe(e));
    c.OnGetUserProfileFailed();
}

// When nothing is found `success` is still true and `profileString` stays empty, so a reader has
// to look at both.
void FriendFound(VarnokController& /*c*/, CloudRequestCallBack& cb, const online::CloudResponse& response) {
    if (!response.documents.empty()) cb.profileString = response.documents.front();
}

// An empty reply is dropped here without a word to the controller.
void ChallengeFound(VarnokController& c, CloudRequestCallBack& /*cb*/, const online::CloudResponse& response) {
    if (!response.documents.empty()) c.OnGetChallenge(response.documents.front());
}

void ChallengeLevelFetched(VarnokController& c, CloudRequestCallBack& /*cb*/, const online::CloudResponse& response) {
    c.OnGetChallengeInfo(ChallengeCut(response.rawText));
}

// A null member means that this outcome calls nothing further; the callback is marked finished all
// the same.
struct Dispatch {
    Success onSuccess = nullptr;
    Failure onException = nullptr;
};

// What each request's reply does, by request id.
const std::array<Dispatch, REQUEST_ID_COUNT> DISPATCH = {{
    {&SignedIn, &SignInFailed},          // RQ_GETUSER
    {&SignedIn, &CreateFailed},          // RQ_CREATEUSER
    {},                                  // RQ_SAVEPROFILE: the reply is not examined
    {&ProfileFound, &ProfileFindFailed}, // RQ_GETPROFILE
    {},                                  // RQ_UPDATEPROFILE
    {&FriendFound, nullptr},             // RQ_GETFRIEND_PROFILE
    {&ChallengeFound, nullptr},          // RQ_GETCHALLENGE
    {&ChallengeLevelFetched, nullptr},   // RQ_GETCHALLENGEINFO
}};

// The id's number is the row's place in the table, so the rows must stand in the order of the
// RequestID values. An id outside the table gives nullptr.
const Dispatch* Find(RequestID id) {
    const int index = int(id);
    return index >= 0 && index < REQUEST_ID_COUNT ? &DISPATCH[std::size_t(index)] : nullptr;
}

} // namespace

void CloudRequestCallBack::OnSuccess(const online::CloudResponse& response) {
    // Set before the lookup, so that a routine waiting on `finished` goes on even when the row is
    // empty or the controller is gone.
    finished = true;
    success = true;
    const Dispatch* dispatch = Find(m_RequestID);
    VarnokController* controller = m_Controller.Get();
    if (dispatch && dispatch->onSuccess && controller) dispatch->onSuccess(*controller, *this, response);
}

void CloudRequestCallBack::OnException(const online::Error& e) {
    finished = true;
    success = false;
    const Dispatch* dispatch = Find(m_RequestID);
    VarnokController* controller = m_Controller.Get();
    if (dispatch && dispatch->onException && controller) dispatch->onException(*controller, e);
}

} // namespace wc
