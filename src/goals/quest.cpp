/*
 * Turns quest table words into quests and notifications into progress. QuestKindFromWord reads a
 * kind, MakeQuest builds the matching class, and its onNotify filters by targetID and passes one
 * unit at a time to OnCollect, which keeps the limits. The sentence and word tables are indexed by
 * the kind's number, so their order has to follow the enum.
 */
#include "goals/quest.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <fmt/format.h>

namespace wc {

namespace {

// The words around the count in each kind's description, by kind (the candy quest names its colour as well).
struct Sentence {
    std::string_view before, after;
};
// MakeQuest gives candies to CandyQuest, which writes its own line; the candy row still has to
// stand here so that the later kinds keep their index.
constexpr std::array<Sentence, Quest::KIND_COUNT> SENTENCES{{
    {"Collect ", " candies"},
    {"Collect ", " fisheds"},
    {"Collect ", " cookies"},
    {"Collect ", " stars"},
    {"Rescue ", " friends"},
    {"Break ", " IceCubes"},
    {"Ate ", " ChocoBall"},
    {"Catch ", " Butterflies"},
    {"Enter Chesire mode ", " times"},
    {"Ate ", " creamcakes"},
    {"Complete ", " levels"},
}};
constexpr std::array<std::string_view, Quest::KIND_COUNT> KIND_WORDS{
    "CANDY", "FISH", "COOKIE", "STAR", "FRIEND", "ICE_CUBE", "CHOCOBALL", "BUTTERFLY", "CHESHIRE", "CREAMCAKE", "LEVEL",
};
constexpr std::array<std::string_view, Quest::COLOUR_COUNT> COLOUR_NAMES{"blue",  "orange", "purple",
                                                                         "green", "red",    "yellow"};

bool IsKind(int number) {
    return number >= 0 && number < Quest::KIND_COUNT;
}

} // namespace

std::optional<int> QuestNumber(std::string_view word) {
    int value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars stops at the first character it cannot use, so the end check refuses "12a". Empty
    // text and numbers too large for an int come back as errors.
    if (error != std::errc() || end != word.data() + word.size()) return std::nullopt;
    return value;
}

void Quest::onNotify(QuestTargetID /*id*/, std::string /*info*/) {}

std::string Quest::GetDescription() const {
    return "Default Description";
}

// The sum is taken in 64 bits so that a large count cannot overflow. With a target of 10 and 8
// collected, 5 more stops at 10 and -9 stops at 0.
void Quest::OnCollect(int count) {
    // Held first at 0 and then at the target, in that order: a target below 0 wins.
    const std::int64_t sum = std::int64_t{collected} + count;
    if (sum < 0)
        collected = 0;
    else if (sum > targetNumber)
        collected = targetNumber;
    else
        collected = int(sum);
}

// Progress already made is neither reset nor limited here; the next OnCollect applies the new
// target.
void Quest::SetTarget(QuestTargetID kind, int count) {
    targetID = kind;
    targetNumber = count;
}

KindQuest::KindQuest(QuestTargetID kind, int count) : m_Kind(kind) {
    SetTarget(kind, count);
}

void KindQuest::onNotify(QuestTargetID id, std::string /*info*/) {
    if (id == targetID) OnCollect(1);
}

std::string KindQuest::GetDescription() const {
    // The index is not checked, so the kind must lie between CANDY and LEVEL. A friend quest for 5
    // reads "Rescue 5 friends".
    const Sentence& s = SENTENCES[std::size_t(m_Kind)];
    return fmt::format("{}{}{}", s.before, targetNumber, s.after);
}

CandyQuest::CandyQuest(int count, int colour) {
    SetTarget(QuestTargetID::CANDY, count);
    color = colour;
}

void CandyQuest::onNotify(QuestTargetID id, std::string info) {
    // A detail that is not a number gives an empty optional, which equals no colour, so nothing is
    // counted.
    if (id == targetID && QuestNumber(info) == color) OnCollect(1);
}

std::string CandyQuest::GetDescription() const {
    // A colour set by hand outside the six is left unnamed rather than read past the names.
    const bool named = color >= 0 && color < COLOUR_COUNT;
    return fmt::format("Collect {} {}candies", targetNumber,
                       named ? fmt::format("{} ", COLOUR_NAMES[std::size_t(color)]) : std::string());
}

std::unique_ptr<Quest> MakeQuest(QuestTargetID kind, int count, int colour) {
    switch (kind) {
    case QuestTargetID::CANDY:
        return std::make_unique<CandyQuest>(count, colour);
    case QuestTargetID::FISH:
        return std::make_unique<FishQuest>(count);
    case QuestTargetID::COOKIE:
        return std::make_unique<CookieQuest>(count);
    case QuestTargetID::STAR:
        return std::make_unique<StarQuest>(count);
    case QuestTargetID::FRIEND:
        return std::make_unique<FriendQuest>(count);
    case QuestTargetID::ICE_CUBE:
        return std::make_unique<IceCubeQuest>(count);
    case QuestTargetID::CHOCOBALL:
        return std::make_unique<ChocoBallQuest>(count);
    case QuestTargetID::BUTTERFLY:
        return std::make_unique<ButterFlyQuest>(count);
    case QuestTargetID::CHESHIRE:
        return std::make_unique<CheshireQuest>(count);
    case QuestTargetID::CREAMCAKE:
        return std::make_unique<CreamCakeQuest>(count);
    case QuestTargetID::LEVEL:
        return std::make_unique<LevelQuest>(count);
    }
    return nullptr;
}

std::optional<QuestTargetID> QuestKindFromWord(std::string_view word) {
    const auto named = std::ranges::find(KIND_WORDS, word);
    if (named != KIND_WORDS.end()) return QuestTargetID(named - KIND_WORDS.begin());
    // Numbers are tried only after the words: "4" gives FRIEND, while "11" fails IsKind and is
    // never cast.
    if (const auto number = QuestNumber(word); number && IsKind(*number)) return QuestTargetID(*number);
    return std::nullopt;
}

} // namespace wc
