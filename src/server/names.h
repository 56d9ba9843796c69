#pragma once

#include <string_view>

namespace wc::server {

// The shapes of the names a client sends: anything else is refused before it reaches the store.

// Whether the text is a user name: 1 to 128 letters, digits or `-_.@:` (a device's id, a social id, a chosen name).
bool IsAccountName(std::string_view text);

// Whether the text is made of decimal digits alone: a social identity.
bool IsDecimalId(std::string_view text);

// Whether the text names a database or a collection: 1 to 64 letters, digits or `_`.
bool IsStoreName(std::string_view text);

// Whether the text is a document id: 24 lower-case hex digits.
bool IsDocumentId(std::string_view text);

// Whether the text is a token the server hands out: 64 lower-case hex digits.
bool IsToken(std::string_view text);

} // namespace wc::server
