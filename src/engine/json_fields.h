#pragma once
// JSON by field name: a type lists its public fields once and reads and writes itself as a JSON object whose members
// are those fields by name, in the listed order.
//
// Reading skips members that name no field and leaves a field without a member at its declared default, so any
// object yields a whole value; a member of the wrong JSON type is an error (nlohmann::json::type_error), which the
// caller turns into "the document is broken".
//
//   struct FishInfo { int col = 0; int row = 0; };
//   WC_JSON_FIELDS(FishInfo, col, row)
#include <nlohmann/json.hpp>

#define WC_JSON_TO_MEMBER(field) j[#field] = value.field;
#define WC_JSON_FROM_MEMBER(field)                                                                                     \
    if (auto it = j.find(#field); it != j.end()) it->get_to(value.field);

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
