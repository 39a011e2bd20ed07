#pragma once
// Loaded resources by resource path. Each path is looked up once: a path
// with no file, or a file that does not decode, stays missing and is
// reported once, so a frame that asks every time does not flood the log.
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/content/Resources.h"
#include "engine/core/Log.h"

namespace engine {

template <class T>
class ResourceCache {
public:
    /// The value for `resourcePath`: cached, else `decode(file)` of its first
    /// file with one of `exts` in the current resources. `decode` returns null
    /// (and logs why) for a file it cannot read; `what` names the kind in the
    /// missing-file warning ("picture").
    template <class Decode>
    std::shared_ptr<T> Load(const std::string& resourcePath, std::initializer_list<std::string_view> exts,
                            std::string_view what, Decode&& decode) {
        if (auto it = m_Items.find(resourcePath); it != m_Items.end()) return it->second;
        std::shared_ptr<T>& slot = m_Items[resourcePath];
        const Resources* resources = Resources::Current();
        const auto file = resources ? resources->Resolve(resourcePath, exts) : std::nullopt;
        if (!file) {
            Log::Warn("missing " + std::string(what) + ": " + resourcePath);
            return nullptr;
        }
        slot = decode(*file);
        return slot;
    }
    void Clear() { m_Items.clear(); }

private:
    std::map<std::string, std::shared_ptr<T>, std::less<>> m_Items;
};

}  // namespace engine
