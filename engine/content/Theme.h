#pragma once
// Named styles that content nodes refer to ("style": "buttonPrimary" or a
// list of names), so the look of every window changes in one file. A style
// is a partial node entry (components, layout, children, even a "style" of
// its own to build on); the node's own keys are merged over it: objects key
// by key, children by name (a child of the node named like one of the
// style's changes that one, others are added after).
#include <string>

#include <nlohmann/json.hpp>

namespace engine {

class Theme {
public:
    Theme() = default;
    /// Reads {"styles": {name: entry...}}; throws ContentError when malformed.
    static Theme Parse(const std::string& path, const std::string& text);

    /// `entry` with its styles merged under it ("style" removed); throws
    /// ContentError on an unknown style or a loop of styles.
    nlohmann::ordered_json Expand(const nlohmann::ordered_json& entry, const std::string& where) const;
    bool Has(const std::string& style) const { return m_Styles.contains(style); }

private:
    nlohmann::ordered_json Resolve(const nlohmann::ordered_json& names, const std::string& where, int depth) const;

    nlohmann::ordered_json m_Styles = nlohmann::ordered_json::object();
};

/// `over` merged onto `base` as the theme merges a node onto its style.
nlohmann::ordered_json MergeEntries(nlohmann::ordered_json base, const nlohmann::ordered_json& over);

}  // namespace engine
