#pragma once
// What a request of the online layer ends with: the value asked for, or the `Error` that stood in its way.
#include "online/error.h"

#include <utility>
#include <variant>

namespace wc::online {

template <class T> class Result {
public:
    Result(T value) : m_Value(std::move(value)) {}     // NOLINT(google-explicit-constructor): a reply reads as one
    Result(Error error) : m_Value(std::move(error)) {} // NOLINT(google-explicit-constructor)

    // Whether the request gave its value.
    bool Ok() const { return m_Value.index() == 0; }
    // The value; only when `Ok`.
    const T& Value() const { return std::get<0>(m_Value); }
    T& Value() { return std::get<0>(m_Value); }
    // Why there is no value; only when not `Ok`.
    const Error& Failure() const { return std::get<1>(m_Value); }

private:
    std::variant<T, Error> m_Value;
};

} // namespace wc::online
