/*
 * Parses table texts on first request and answers later requests from a map. Groups and Effects
 * each own a static map, filled through Memo. Entries are never erased, and unordered_map leaves
 * its elements in place when it grows, so returned references stay valid.
 */
#include "battle/damage/SplitTexts.h"

#include <string>
#include <unordered_map>

#include "base/text/StringTools.h"

namespace SplitTexts {
namespace {

// The is_transparent mark, with std::equal_to<>, lets find take a string_view without building a
// std::string.
struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

template <class V>
using TextMap = std::unordered_map<std::string, V, TextHash, std::equal_to<>>;

template <class V, class Make>
const V& Memo(TextMap<V>& memo, std::string_view text, Make make) {
    if (auto found = memo.find(text); found != memo.end()) return found->second;
    return memo.emplace(std::string(text), make()).first->second;
}

}  // namespace

const std::vector<std::vector<int>>& Groups(std::string_view text) {
    static TextMap<std::vector<std::vector<int>>> memo;
    return Memo(memo, text, [&] { return StringTools::SplitString(text); });
}

const std::vector<Effect>& Effects(std::string_view text) {
    static TextMap<std::vector<Effect>> memo;
    return Memo(memo, text, [&] {
        std::vector<Effect> effects;
        for (const auto& group : Groups(text)) {
            if (group.empty()) continue;
            Effect& e = effects.emplace_back();
            e.code = static_cast<BulletEffect>(group[0]);
            // A group of 1 and 50 becomes code 1 with the single parameter 50.
            e.parameters.assign(group.begin() + 1, group.end());
        }
        return effects;
    });
}

}  // namespace SplitTexts
