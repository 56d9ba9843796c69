/*
 * Checks text against fixed shapes: a public check passes a size range and a character test to
 * Made, which requires both. Letters and digits are compared as ASCII ranges, so the locale has no
 * effect and the bytes of accented letters fail.
 */
#include "server/names.h"

#include <algorithm>
#include <cstddef>

namespace wc::server {
namespace {

constexpr std::size_t kMaxAccountName = 128;
constexpr std::size_t kMaxStoreName = 64;
// Document ids are made as 12 random bytes in hex, so this must stay twice that count.
constexpr std::size_t kDocumentIdDigits = 24;
constexpr std::size_t kTokenDigits = 64;
constexpr std::string_view kAccountPunctuation = "-_.@:";

bool IsAsciiAlnum(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsLowerHex(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f');
}

template <typename Allowed>
bool Made(std::string_view text, std::size_t minSize, std::size_t maxSize, Allowed allowed) {
    // The minimum size matters because all_of is true for empty text.
    return text.size() >= minSize && text.size() <= maxSize && std::all_of(text.begin(), text.end(), allowed);
}

} // namespace

bool IsAccountName(std::string_view text) {
    return Made(text, 1, kMaxAccountName,
                [](char c) { return IsAsciiAlnum(c) || kAccountPunctuation.find(c) != std::string_view::npos; });
}

bool IsDecimalId(std::string_view text) {
    return Made(text, 1, kMaxAccountName, IsDigit);
}

// FetchById writes these names into JSON unescaped, so allowing a quote or backslash here would
// break its reply.
bool IsStoreName(std::string_view text) {
    return Made(text, 1, kMaxStoreName, [](char c) { return IsAsciiAlnum(c) || c == '_'; });
}

bool IsDocumentId(std::string_view text) {
    return Made(text, kDocumentIdDigits, kDocumentIdDigits, IsLowerHex);
}

bool IsToken(std::string_view text) {
    return Made(text, kTokenDigits, kTokenDigits, IsLowerHex);
}

} // namespace wc::server
