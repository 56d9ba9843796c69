#pragma once
// The one callback shape of every cloud request (accounts, documents, push): `OnSuccess` with the reply, or
// `OnException` with the error. A game-side callback object implements it and is shared with the request; the
// request's `Ticket` decides whether it is still called. `MakeCloudCallback` builds one from two functions.
//
// A `CloudResponse` carries what the request's reply holds: the user for a sign-in or creation, the documents'
// JSON texts for a find (an empty list only when the server found none), the id for a save or put, the device
// record for a stored push token, the count for a push sent; and always the reply's raw text.
#include "online/cloud_session.h"
#include "online/error.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace wc::online {

// A document saved or put: its id and whether it is new.
struct SavedDocument {
    std::string id;
    bool created = false;
};

// A push token stored for a user; the reply never holds the token.
struct PushDevice {
    std::string userName;
    std::string expiry;
    std::string message;
    std::string type;
    std::int64_t totalRecords = 0;
};

struct CloudResponse {
    std::string rawText;                // the reply's body exactly as it came
    std::optional<CloudUser> user;      // sign-in, creation
    std::vector<std::string> documents; // find: each document as compact JSON, oldest first
    std::optional<SavedDocument> saved; // save-or-update, put by id
    std::optional<PushDevice> device;   // push token stored
    std::optional<std::int64_t> sent;   // push sent: devices that will get it
};

class CloudCallback {
public:
    virtual ~CloudCallback() = default;
    // The request succeeded with `response`.
    virtual void OnSuccess(const CloudResponse& response) = 0;
    // The request failed with `error`.
    virtual void OnException(const Error& error) = 0;
};

using CloudCallbackPtr = std::shared_ptr<CloudCallback>;

// A cloud callback that calls `onSuccess` or `onException` (either may be empty).
CloudCallbackPtr MakeCloudCallback(std::function<void(const CloudResponse&)> onSuccess,
                                   std::function<void(const Error&)> onException);

} // namespace wc::online
