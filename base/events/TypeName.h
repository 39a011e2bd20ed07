#pragma once
// Readable names of C++ types for error texts ("CallBack<int>" rather than a
// mangled symbol). Standard containers get short names; every other type
// uses the compiler's demangled name.
#include <map>
#include <string>
#include <typeinfo>
#include <vector>

/// The demangled name of `type` ("BaseResType", "NetWork::XuanShangTask").
std::string DemangledTypeName(const std::type_info& type);

template <typename T>
struct TypeNameOf {
    static std::string Get() { return DemangledTypeName(typeid(T)); }
};

template <>
struct TypeNameOf<std::string> {
    static std::string Get() { return "std::string"; }
};

template <typename T>
struct TypeNameOf<std::vector<T>> {
    static std::string Get() { return "std::vector<" + TypeNameOf<T>::Get() + ">"; }
};

template <typename K, typename V>
struct TypeNameOf<std::map<K, V>> {
    static std::string Get() { return "std::map<" + TypeNameOf<K>::Get() + ", " + TypeNameOf<V>::Get() + ">"; }
};

/// The readable name of `T`.
template <typename T>
std::string TypeName() {
    return TypeNameOf<T>::Get();
}
