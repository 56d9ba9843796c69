/*
 * Writes and reads the rule record as JSON text, and cuts the level document out of a raw reply by
 * position alone.
 */
#include "services/challenge_profile.h"

#include <nlohmann/json.hpp>

namespace wc {

std::string ChallengeProfile::ToJsonText() const {
    const nlohmann::ordered_json record = {
        {"m_AdminId", m_AdminId}, {"m_StringRule", m_StringRule}, {"m_StringReward", m_StringReward}};
    // With the replace handler a text that is not valid UTF-8 gets replacement characters; the
    // default handler would throw.
    return record.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<ChallengeProfile> ChallengeProfile::Parse(std::string_view text) {
    const nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
    if (!record.is_object()) return std::nullopt;
    ChallengeProfile profile;
    for (auto [key, field] : {std::pair{"m_AdminId", &ChallengeProfile::m_AdminId},
                              std::pair{"m_StringRule", &ChallengeProfile::m_StringRule},
                              std::pair{"m_StringReward", &ChallengeProfile::m_StringReward}}) {
        const auto it = record.find(key);
        // A missing member keeps its default, so "{}" gives a record with ADMIN_ID and two empty
        // texts.
        if (it == record.end()) continue;
        if (!it->is_string()) return std::nullopt;
        profile.*field = it->get<std::string>();
    }
    return profile;
}

std::string ChallengeCut(std::string_view reply) {
    if (reply.size() <= CHALLENGE_ENVELOPE_HEAD + CHALLENGE_ENVELOPE_TAIL) return {};
    // A reply of 120 characters yields the two at positions 114 and 115.
    return std::string(
        reply.substr(CHALLENGE_ENVELOPE_HEAD, reply.size() - CHALLENGE_ENVELOPE_HEAD - CHALLENGE_ENVELOPE_TAIL));
}

} // namespace wc
