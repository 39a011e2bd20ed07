/*
 * Keeps the named styles of a theme file and lays a node entry over the styles it names. Expand
 * takes the "style" key off the entry, Resolve flattens the named styles and the styles beneath
 * them into one object, and MergeEntries puts the entry's own keys on top. Lookups leave the
 * stored styles unchanged, since merging works on copies.
 */
#include "engine/content/Theme.h"

#include "engine/content/ContentError.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;
constexpr int kMaxStyleDepth = 16;

// Children without a name, or with one not yet in base, are appended in order. The search runs to
// the end, so among equal names in base the last one is changed.
void MergeChildren(Json& base, const Json& over) {
    if (!base.is_array() || !over.is_array()) {
        base = over;
        return;
    }
    for (const Json& child : over) {
        Json* same = nullptr;
        if (child.is_object() && child.contains("name"))
            for (Json& mine : base)
                if (mine.is_object() && mine.value("name", Json()) == child["name"]) same = &mine;
        if (same) *same = MergeEntries(std::move(*same), child);
        else base.push_back(child);
    }
}

}  // namespace

// Values of different kinds, and lists other than "children", are replaced whole. For example
// {"a": 1, "b": {"x": 1, "y": 2}} under {"b": {"y": 3}} gives {"a": 1, "b": {"x": 1, "y": 3}}.
Json MergeEntries(Json base, const Json& over) {
    if (!base.is_object() || !over.is_object()) return over;
    for (auto it = over.begin(); it != over.end(); ++it) {
        auto mine = base.find(it.key());
        if (mine == base.end()) base[it.key()] = it.value();
        else if (it.key() == "children") MergeChildren(*mine, it.value());
        else if (mine->is_object() && it.value().is_object()) *mine = MergeEntries(std::move(*mine), it.value());
        else *mine = it.value();
    }
    return base;
}

Theme Theme::Parse(const std::string& path, const std::string& text) {
    Json json = Json::parse(text, nullptr, false);
    if (json.is_discarded()) throw ContentError(path + ": not valid JSON");
    if (!json.is_object() || !json.contains("styles") || !json["styles"].is_object())
        throw ContentError(path + ": a theme is {\"styles\": {name: node entry...}}");
    Theme theme;
    for (auto it = json["styles"].begin(); it != json["styles"].end(); ++it) {
        if (!it.value().is_object()) throw ContentError(path + ": style " + it.key() + " must be an object");
        theme.m_Styles[it.key()] = it.value();
    }
    return theme;
}

Json Theme::Resolve(const Json& names, const std::string& where, int depth) const {
    // The entry's own names are at depth 0, so a chain of 17 styles passes and an 18th throws.
    if (depth > kMaxStyleDepth) throw ContentError(where + ".style: styles build on each other in a loop");
    Json list = names.is_array() ? names : Json::array({names});
    Json merged = Json::object();
    for (const Json& name : list) {
        if (!name.is_string()) throw ContentError(where + ".style: expected a style name or a list of them");
        auto style = m_Styles.find(name.get<std::string>());
        if (style == m_Styles.end()) throw ContentError(where + ".style: no style named " + name.get<std::string>());
        Json body = *style;
        if (auto base = body.find("style"); base != body.end()) {
            Json under = Resolve(*base, where, depth + 1);
            // Removed before the merge, or the name would reach the result as if still to be
            // expanded.
            body.erase("style");
            body = MergeEntries(std::move(under), body);
        }
        // Later names in the list win over earlier ones.
        merged = MergeEntries(std::move(merged), body);
    }
    return merged;
}

Json Theme::Expand(const Json& entry, const std::string& where) const {
    auto names = entry.find("style");
    if (names == entry.end()) return entry;
    Json own = entry;
    own.erase("style");
    return MergeEntries(Resolve(*names, where, 0), own);
}

}  // namespace engine
