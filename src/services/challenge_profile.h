#pragma once
// The daily challenge's rule record: one document of the collection "ChallengeProfile", kept under the
// administrator's id, with the challenge level's drop rules and its reward ("COIN-50", "BOOST2-1", ...). The level
// itself is a document of its own, fetched by id as the server's raw reply and cut out of it (`ChallengeCut`).
#include <optional>
#include <string>
#include <string_view>

namespace wc {

struct ChallengeProfile {
    static constexpr const char* COLLECTION = "ChallengeProfile";
    static constexpr const char* KEY = "m_AdminId";
    static constexpr const char* ADMIN_ID = "pelwyn";

    std::string m_AdminId = ADMIN_ID;
    std::string m_StringRule;
    std::string m_StringReward;

    std::string ToJsonText() const;
    // The record in `text`, or none when it is not an object of texts.
    static std::optional<ChallengeProfile> Parse(std::string_view text);
};

// The fetch-by-id reply holds this many characters before the document, and this many closing braces after it.
inline constexpr std::size_t CHALLENGE_ENVELOPE_HEAD = 114;
inline constexpr std::size_t CHALLENGE_ENVELOPE_TAIL = 4;

// The level document inside the raw reply `reply`: all but its first 114 and last 4 characters; empty for a reply
// of 118 characters or fewer.
std::string ChallengeCut(std::string_view reply);

} // namespace wc
