#pragma once
// The requests the cloud and social controller sends, by the id that tags each request's callback and picks what
// its reply does (see `CloudRequestCallBack`).
namespace wc {

enum RequestID : int {
    RQ_GETUSER = 0,           // sign in
    RQ_CREATEUSER = 1,        // create the account
    RQ_SAVEPROFILE = 2,       // save a document: the player's record, the challenge rule record
    RQ_GETPROFILE = 3,        // find the player's record
    RQ_UPDATEPROFILE = 4,     // no request uses it
    RQ_GETFRIEND_PROFILE = 5, // find a friend's record
    RQ_GETCHALLENGE = 6,      // find the challenge rule record
    RQ_GETCHALLENGEINFO = 7,  // fetch the challenge level document
};

inline constexpr int REQUEST_ID_COUNT = 8;

} // namespace wc
