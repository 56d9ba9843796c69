#pragma once
// Downloads of pictures by address (the player's and the friends' pictures): the reply's bytes for the caller to
// decode. Only http and https addresses are fetched; anything else is refused without a request, and so is a
// reply that is not 2xx. Requests to the game's own server are signed, to any other host not.
#include "online/backend.h"
#include "online/result.h"

#include <functional>
#include <string>
#include <vector>

namespace wc::online {

// The bytes of a downloaded file and the type the server named.
struct Download {
    std::vector<unsigned char> bytes;
    std::string contentType;
};

class Downloads {
public:
    explicit Downloads(Backend& backend) : m_Backend(backend) {}

    // Downloads the picture at `url`; its bytes or the error go to `done` in a later `Poll`.
    Ticket Image(const std::string& url, std::function<void(const Result<Download>&)> done);

private:
    Backend& m_Backend;
};

} // namespace wc::online
