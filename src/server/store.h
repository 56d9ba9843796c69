#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace wc::server {

// A player's or an administrator's account. The password is only ever held as its hash.
struct Account {
    std::string userName;
    std::string email;
    std::string passwordHash;
};

// A JSON document as the store keeps it: its compact text, untouched, and its top-level string members, by which
// it is found.
struct Document {
    std::string text;
    std::vector<std::pair<std::string, std::string>> members;
};

// Where a document of one collection sits.
struct DocumentPlace {
    std::string_view database;
    std::string_view collection;
};

// What a write of a document did.
struct Saved {
    std::string id;
    bool created = false;
};

// Everything the server keeps: accounts, sessions, documents by database and collection, and the push devices with
// their waiting messages. Each call stands alone and is durable once it returns: a write that answered survives a
// crash or a restart. Secrets arrive here already hashed (sessions and device tokens by digest), so the store never
// holds one that can be replayed. Implementations serialise their calls and may be used from any thread.
class Store {
public:
    virtual ~Store() = default;

    // Adds the account; false when the user name is taken (the account there is left as it was).
    virtual bool AddAccount(const Account& account) = 0;
    // Adds the account or replaces the one of that name (administrators, from the settings at each start).
    virtual void PutAccount(const Account& account) = 0;
    // The account of that user name, if there is one.
    virtual std::optional<Account> FindAccount(std::string_view userName) = 0;

    // Keeps a session for the user until `expires` (seconds since 1970), forgetting those expired at `now`.
    virtual void AddSession(std::string_view sessionDigest, std::string_view userName, std::int64_t expires,
                            std::int64_t now) = 0;
    // The user whose session it is, when it is known and has not expired at `now`.
    virtual std::optional<std::string> SessionUser(std::string_view sessionDigest, std::int64_t now) = 0;

    // The texts of the place's documents whose member `key` is the string `value`, oldest first.
    virtual std::vector<std::string> FindDocuments(DocumentPlace place, std::string_view key,
                                                   std::string_view value) = 0;
    // Replaces the oldest document of the place whose member `key` is `value`, or adds the document when there is
    // none; a new one gets the id `newId`.
    virtual Saved SaveDocument(DocumentPlace place, std::string_view key, std::string_view value,
                               const Document& document, std::string_view newId) = 0;
    // The text of the place's document with that id, if there is one.
    virtual std::optional<std::string> DocumentById(DocumentPlace place, std::string_view id) = 0;
    // Puts the document under the id, replacing what was there.
    virtual Saved PutDocument(DocumentPlace place, std::string_view id, const Document& document) = 0;

    // Keeps a device for the user until `expires` (a device already known moves to this user and is kept anew);
    // answers how many devices the user has that are still kept at `now`.
    virtual int AddPushDevice(std::string_view tokenDigest, std::string_view userName, std::string_view deviceType,
                              std::int64_t expires, std::int64_t now) = 0;
    // Leaves the message for every device still kept at `now` of the user, or of every user when none is named;
    // answers how many devices will get it.
    virtual int QueuePush(const std::optional<std::string>& userName, std::string_view message, std::int64_t now) = 0;
    // Hands out the device's waiting messages, oldest first, and forgets them.
    virtual std::vector<std::string> TakePushes(std::string_view tokenDigest) = 0;
};

} // namespace wc::server
