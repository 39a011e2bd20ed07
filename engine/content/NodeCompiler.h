#pragma once
// Reads node entries of a content file into NodePlans. One format, with
// short forms so a node names only what differs from the defaults:
//
//   { "name": "TipText", "style": "body", "anchor": "top", "rect": [0, -120, 760, 300],
//     "Text": {"text": "..."}, "children": [...] }
//
// - A key named like a registered component type adds that component, its
//   value the fields ("components": [{"type": ..., fields...}] still works).
// - "style": a theme style or a list of them, merged under the node.
// - Layout: "anchor" (a preset: center, top, bottom, left, right, topLeft,
//   topRight, bottomLeft, bottomRight, stretch, stretchTop, stretchMiddle,
//   stretchBottom, stretchLeft, stretchCenter, stretchRight; or
//   [minX, minY, maxX, maxY]), "rect" ([x, y, w, h]: anchored position and
//   size delta; or [w, h]) and "pivot" ([x, y]; by default the point the
//   anchor preset names). An anchor without a rect stretches to fill on its
//   stretched axes and keeps the node's size (its template's, else 100) on
//   the others. A node under a UI node that names no layout fills its
//   parent.
// - "text": the text of the node's label (its own Text, or the first below).
// - "template": build from another file; the node's other keys change the
//   instance's root, "set": {path: partial entry} changes nodes inside it.
// - "comment" is ignored anywhere.
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/content/NodePlan.h"

namespace engine {

class Theme;

class NodeCompiler {
public:
    /// Where a problem goes; without one the first problem throws ContentError.
    using Report = std::function<void(const std::string& problem)>;

    /// Without a theme every style is unknown.
    NodeCompiler(std::string file, const Theme* theme, Report report = nullptr);

    /// The plan of one node entry; `parentPath` is the path of the node above
    /// ("" at the top), `underUi` whether that node lays out its children.
    NodePlan Compile(const nlohmann::ordered_json& entry, const std::string& parentPath, bool underUi);

private:
    NodePlan CompileAt(const nlohmann::ordered_json& entry, const std::string& path, bool underUi);
    void ReadKey(NodePlan& plan, const std::string& key, const nlohmann::ordered_json& v, const std::string& path);
    void ReadLayout(NodePlan& plan, const nlohmann::ordered_json& entry);
    ComponentPlan ReadComponent(const std::string& typeName, const nlohmann::ordered_json& fields,
                                const std::string& nodeWhere);
    void ReadSet(NodePlan& plan, const nlohmann::ordered_json& v, const std::string& path);
    template <class F>
    void Try(F&& step);

    std::string m_File;
    const Theme& m_Theme;
    Report m_Report;
};

/// True when the plan (or the template it builds on) has a RectTransform.
bool LaysOutChildren(const NodePlan& plan);

}  // namespace engine
