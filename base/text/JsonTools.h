#pragma once
// JSON text to and from any type that nlohmann-json can convert (a type with
// to_json/from_json, standard containers, numbers, strings).
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "base/core/Singleton.h"

class JsonTools : public Singleton<JsonTools> {
public:
    /// `obj` as compact JSON text.
    template <typename T>
    static std::string ObjToJson(const T& obj) {
        return nlohmann::json(obj).dump();
    }

    /// A new T read from `json`; throws nlohmann::json::exception on text
    /// that is not JSON or does not fit T.
    template <typename T>
    static T JsonToObj(std::string_view json) {
        return nlohmann::json::parse(json).template get<T>();
    }

    /// A new object of `obj`'s type read from `json`; `obj` is left as it is.
    template <typename T>
    static T JsonToObj(std::string_view json, const T& /*obj*/) {
        return JsonToObj<T>(json);
    }
};
