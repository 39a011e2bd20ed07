#pragma once
// Packaged resources addressed by path without extension ("UI/Icon/10010001",
// "ResConfig/ItemCfg"), looked up in the content folders in order: the
// checked-in content first, then what the tools generated.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TemplateAsset;
class Theme;

class Resources {
public:
    explicit Resources(std::vector<std::string> roots);

    /// The default content folders of this build.
    static std::vector<std::string> DefaultRoots();

    /// File of the resource with one of the extensions, or none. Paths that
    /// climb out of the content folders ("..", absolute) are refused.
    std::optional<std::string> Resolve(std::string_view path, std::initializer_list<std::string_view> exts) const;
    /// Whole text of "path.json" or "path.txt", or none.
    std::optional<std::string> LoadText(std::string_view path) const;
    /// Parses "path.json" as a node-tree template; null when missing or broken
    /// (the reason is logged). Not cached: callers keep what they reuse.
    std::shared_ptr<const TemplateAsset> LoadTemplate(std::string_view path) const;
    /// The template at `path`, read once and shared (also across threads);
    /// null when it is missing or broken, with the reason in `error`.
    std::shared_ptr<const TemplateAsset> Template(const std::string& path, std::string* error = nullptr) const;
    /// The styles of "UI/Theme", read once; none when there is no theme
    /// (a broken one is logged).
    const Theme& GetTheme() const;

    const std::vector<std::string>& Roots() const { return m_Roots; }

    /// Resources of the running app.
    static Resources* Current();
    static void SetCurrent(Resources* resources);

private:
    struct Cache;
    std::vector<std::string> m_Roots;
    std::shared_ptr<Cache> m_Cache;
};

/// True for a resource path that stays inside its root: relative, no "..",
/// no backslashes or empty steps.
bool IsSafeResourcePath(std::string_view path);

}  // namespace engine
