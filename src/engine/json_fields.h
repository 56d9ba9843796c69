#pragma once
// JSON by field name: a type lists its public fields once and reads and writes itself as a JSON object whose members
// are those fields by name, in the listed order.
//
// Reading skips members that name no field and leaves a field without a member at its declared default, so any
// object yields a whole value; a member of the wrong JSON type is an error (nlohmann::json::type_error), which the
// caller turns into "the document is broken". Integers and enumerations read only from JSON integers that fit
// them (never from a fraction, a truth value or a number out of range), and truth values only from true and false.
//
//   struct FishInfo { int col = 0; int row = 0; };
//   WC_JSON_FIELDS(FishInfo, col, row)
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>
#include <vector>

namespace wc::json_fields {

template <class T> struct IsVector : std::false_type {};
template <class T, class A> struct IsVector<std::vector<T, A>> : std::true_type {};

template <class Json> [[noreturn]] void Refuse(const Json& j, const char* expected) {
    throw nlohmann::json::type_error::create(302, std::string("expected ") + expected, &j);
}

// Reads one field's value strictly (see above); anything else as the JSON library reads it.
template <class Json, class T> void Read(const Json& j, T& out) {
    if constexpr (std::is_same_v<T, bool>) {
        if (!j.is_boolean()) Refuse(j, "true or false");
        out = j.template get<bool>();
    } else if constexpr (std::is_enum_v<T>) {
        std::underlying_type_t<T> raw{};
        Read(j, raw);
        out = static_cast<T>(raw);
    } else if constexpr (std::is_integral_v<T>) {
        using Limits = std::numeric_limits<T>;
        if (j.is_number_unsigned()) {
            const auto v = j.template get<std::uint64_t>();
            if (v > static_cast<std::uint64_t>(Limits::max())) Refuse(j, "a smaller integer");
            out = static_cast<T>(v);
        } else if (j.is_number_integer()) {
            const auto v = j.template get<std::int64_t>();
            if (v < static_cast<std::int64_t>(Limits::min()) ||
                (v > 0 && static_cast<std::uint64_t>(v) > static_cast<std::uint64_t>(Limits::max())))
                Refuse(j, "an integer in range");
            out = static_cast<T>(v);
        } else {
            Refuse(j, "an integer");
        }
    } else if constexpr (IsVector<T>::value) {
        if (!j.is_array()) Refuse(j, "an array");
        T items;
        items.reserve(j.size());
        for (const auto& element : j) {
            typename T::value_type item{};
            Read(element, item);
            items.push_back(std::move(item));
        }
        out = std::move(items);
    } else {
        j.get_to(out);
    }
}

} // namespace wc::json_fields

#define WC_JSON_TO_MEMBER(field) j[#field] = value.field;
#define WC_JSON_FROM_MEMBER(field)                                                                                     \
    if (auto it = j.find(#field); it != j.end()) ::wc::json_fields::Read(*it, value.field);

// Declares to_json and from_json for both the ordered and the plain JSON types (inside the type's namespace).
#define WC_JSON_FIELDS(Type, ...)                                                                                      \
    [[maybe_unused]] inline void to_json(nlohmann::ordered_json& j, const Type& value) {                               \
        j = nlohmann::ordered_json::object();                                                                          \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WC_JSON_TO_MEMBER, __VA_ARGS__))                                      \
    }                                                                                                                  \
    [[maybe_unused]] inline void to_json(nlohmann::json& j, const Type& value) {                                       \
        j = nlohmann::json::object();                                                                                  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WC_JSON_TO_MEMBER, __VA_ARGS__))                                      \
    }                                                                                                                  \
    template <class Json> [[maybe_unused]] void from_json(const Json& j, Type& value) {                                \
        if (!j.is_object()) throw nlohmann::json::type_error::create(302, "expected an object", &j);                   \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(WC_JSON_FROM_MEMBER, __VA_ARGS__))                                    \
    }
