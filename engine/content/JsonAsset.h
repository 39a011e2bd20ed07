#pragma once
// JSON content files read as whole assets (animation clips and controllers,
// sprite sheets): read through the current resources and parsed once per
// file for the rest of the run. Content does not change while the game runs,
// so a broken file is remembered as broken and reported once. Main thread
// only.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/content/ComponentRegistry.h"

namespace engine {

/// The JSON of the file at `file`; throws ContentError when it cannot be read or parsed.
nlohmann::json ReadJsonFile(const std::string& file);

/// The value whose name in `names` is the text `v`; throws ContentError
/// naming `where` and the allowed names otherwise.
template <class E, size_t N>
E ReadEnumName(const std::pair<const char*, E> (&names)[N], const nlohmann::json& v, const std::string& where) {
    if (v.is_string())
        for (const auto& [text, value] : names)
            if (v.get<std::string>() == text) return value;
    std::string list;
    for (const auto& [text, value] : names) list += (list.empty() ? "" : ", ") + std::string(text);
    detail::FieldTypeError(where, ("one of " + list).c_str(), v);
}

template <class T>
class JsonAssetCache {
public:
    /// Builds the value from the file's JSON; throws ContentError (or a JSON error) on bad content.
    using Parser = std::function<T(const nlohmann::json& json)>;

    explicit JsonAssetCache(std::string kind) : m_Kind(std::move(kind)) {}

    /// What the resource `path` + ".json" holds ("Anim/Hero.anim" reads
    /// "Anim/Hero.anim.json"), parsed by `parse` the first time the file is
    /// asked for with this `variant`; null, with the reason logged, when it is
    /// missing or broken.
    std::shared_ptr<const T> Load(const std::string& path, const std::string& variant, const Parser& parse);

private:
    std::string m_Kind;  // for messages: "animation clip", "sprite sheet"...
    std::unordered_map<std::string, std::shared_ptr<const T>> m_Items;
};

namespace detail {
/// File of the resource `path` + ".json" in the current resources; "" (logged) when there is none.
std::string ResolveJsonAsset(const std::string& path, std::string_view kind);
/// Logs that the content file `file` of this kind is broken.
void ReportBrokenAsset(std::string_view kind, const std::string& file, const char* reason);
}  // namespace detail

template <class T>
std::shared_ptr<const T> JsonAssetCache<T>::Load(const std::string& path, const std::string& variant,
                                                 const Parser& parse) {
    const std::string file = detail::ResolveJsonAsset(path, m_Kind);
    if (file.empty()) return nullptr;
    const std::string key = file + "|" + variant;
    if (auto it = m_Items.find(key); it != m_Items.end()) return it->second;
    std::shared_ptr<const T> value;
    try {
        value = std::make_shared<const T>(parse(ReadJsonFile(file)));
    } catch (const std::exception& e) {
        detail::ReportBrokenAsset(m_Kind, file, e.what());
    }
    m_Items.emplace(key, value);
    return value;
}

}  // namespace engine
