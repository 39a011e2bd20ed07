#pragma once
// Builds node trees from NodePlans: creates the nodes and components, reads
// the field values, binds references and elements once the whole tree of a
// file exists. Checking mode reports every problem instead of stopping at the
// first, and also looks for the resources that fields name.
#include <functional>
#include <memory>
#include <string>

#include "engine/content/NodePlan.h"

namespace engine {

class Component;
class Node;
class RefBinder;

class TreeBuilder {
public:
    using Report = std::function<void(const std::string& problem)>;

    /// Without `report` the first problem throws ContentError.
    explicit TreeBuilder(Report report = nullptr, bool checkAssets = false)
        : m_Report(std::move(report)), m_CheckAssets(checkAssets) {}

    /// A detached tree of one file's root node, references bound.
    std::unique_ptr<Node> BuildFile(const NodePlan& root);
    /// The tree of a node plan; references wait in `binder` for the file's root.
    std::unique_ptr<Node> Build(const NodePlan& plan, RefBinder& binder);

private:
    void Apply(Node& node, const NodePlan& plan, RefBinder& binder, bool fresh);
    void ApplyComponent(Node& node, const ComponentPlan& plan, RefBinder& binder, bool fresh);
    void ApplyText(Node& node, const NodePlan& plan);
    void CheckAsset(const FieldValue& value);
    template <class F>
    void Try(F&& step);

    Report m_Report;
    bool m_CheckAssets;
};

}  // namespace engine
