#pragma once
// A text that must never reach the log, an error or a file: the API and secret keys, passwords, sessions and access
// tokens. It has no formatter and no conversion to text, so `spdlog::info("{}", secret)` does not compile; the one
// way to the characters is `Reveal`, which only the code that puts them on the wire calls.
#include <string>
#include <utility>

namespace wc::online {

class Secret {
public:
    Secret() = default;
    explicit Secret(std::string value) : m_Value(std::move(value)) {}

    // The characters themselves, for the request that carries them.
    const std::string& Reveal() const { return m_Value; }
    // Whether there is no secret at all.
    bool Empty() const { return m_Value.empty(); }
    // Forgets the characters.
    void Clear() { m_Value.clear(); }

    friend bool operator==(const Secret&, const Secret&) = default;

private:
    std::string m_Value;
};

} // namespace wc::online
