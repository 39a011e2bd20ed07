/*
 * Splits a string into coloured runs in one pass from '<' to '<'. A stack holds the open colours
 * and its top colours the text that follows, while the builder joins neighbouring pieces of equal
 * colour.
 */
#include "engine/ui/RichText.h"

namespace engine {
namespace {

constexpr std::string_view kOpen = "<color=";
constexpr std::string_view kClose = "</color>";

class RunBuilder {
public:
    // Empty pieces add no run, and a piece in the last run's colour extends it, so a literal '<'
    // rejoins the text around it.
    void Append(std::string_view text, const std::optional<Color>& color) {
        if (text.empty()) return;
        if (m_Runs.empty() || m_Runs.back().color != color) m_Runs.push_back({std::string(), color});
        m_Runs.back().text.append(text);
    }
    std::vector<RichRun> Take() { return std::move(m_Runs); }

private:
    std::vector<RichRun> m_Runs;
};

// The colour of an opening tag at the start of `text` and the tag's length.
std::optional<std::pair<Color, size_t>> OpeningTag(std::string_view text) {
    if (!text.starts_with(kOpen)) return std::nullopt;
    size_t end = text.find('>', kOpen.size());
    if (end == std::string_view::npos) return std::nullopt;
    std::optional<Color> color = Color::Parse(text.substr(kOpen.size(), end - kOpen.size()));
    if (!color) return std::nullopt;
    // For "<color=#ff0000>" the '>' is at index 14, so the length is 15 and parsing resumes just
    // after the tag.
    return std::pair{*color, end + 1};
}

}  // namespace

std::vector<RichRun> ParseRichText(std::string_view text) {
    RunBuilder runs;
    std::vector<Color> open;
    auto current = [&]() -> std::optional<Color> {
        if (open.empty()) return std::nullopt;
        return open.back();
    };
    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) lt = text.size();
        runs.Append(text.substr(i, lt - i), current());
        if (lt == text.size()) break;
        std::string_view rest = text.substr(lt);
        if (auto tag = OpeningTag(rest)) {
            open.push_back(tag->first);
            i = lt + tag->second;
        } else if (rest.starts_with(kClose) && !open.empty()) {
            open.pop_back();
            i = lt + kClose.size();
        } else {
            // Only the '<' is consumed, so a real tag right behind it is still found:
            // "<<color=#ff0000>" shows one '<' and then opens the colour.
            runs.Append("<", current());
            i = lt + 1;
        }
    }
    return runs.Take();
}

}  // namespace engine
