/*
 * Parses the text of an enumeration's member list and answers lookups by number and by name. The
 * constructor stores the members in declaration order, then builds two sorted lists of pointers to
 * them, which NameOf and ValueOf search by halving. Nothing changes after construction. A list it
 * cannot read throws std::logic_error.
 */
#include "net/proto/EnumInfo.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

namespace NetWork {
namespace {

std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

EnumMember ParseMember(std::string_view typeName, std::string_view item) {
    const auto eq = item.find('=');
    if (eq == std::string_view::npos) {
        throw std::logic_error(std::string(typeName) + ": member without a number: " + std::string(item));
    }
    EnumMember member{std::string(Trim(item.substr(0, eq))), 0};
    const std::string_view number = Trim(item.substr(eq + 1));
    // Takes plain decimal numbers only: "0x10" stops at the x and is refused, as is a value too
    // large for int.
    const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), member.Value);
    if (ec != std::errc() || end != number.data() + number.size()) {
        throw std::logic_error(std::string(typeName) + ": bad member number: " + std::string(item));
    }
    return member;
}

}  // namespace

EnumInfo::EnumInfo(std::string_view typeName, std::string_view memberList) : m_TypeName(typeName) {
    while (!Trim(memberList).empty()) {
        const auto comma = memberList.find(',');
        const std::string_view item = memberList.substr(0, comma);
        if (!Trim(item).empty()) {
            m_Members.push_back(ParseMember(typeName, item));
        }
        // The last item has no comma after it. Without this break, npos + 1 would wrap to 0,
        // nothing would be removed and the loop would not end.
        if (comma == std::string_view::npos) {
            break;
        }
        memberList.remove_prefix(comma + 1);
    }
    // Pointers are taken only once m_Members has stopped growing, as growth would move the
    // members.
    for (const EnumMember& member : m_Members) {
        m_ByValue.push_back(&member);
        m_ByName.push_back(&member);
    }
    // Stable, so a number shared by two members names the first declared.
    std::stable_sort(m_ByValue.begin(), m_ByValue.end(),
                     [](const EnumMember* a, const EnumMember* b) { return a->Value < b->Value; });
    std::sort(m_ByName.begin(), m_ByName.end(),
              [](const EnumMember* a, const EnumMember* b) { return a->Name < b->Name; });
}

// The returned view points into m_Members, so it is valid as long as this object.
std::string_view EnumInfo::NameOf(int value) const {
    const auto it = std::lower_bound(m_ByValue.begin(), m_ByValue.end(), value,
                                     [](const EnumMember* m, int v) { return m->Value < v; });
    if (it == m_ByValue.end() || (*it)->Value != value) {
        return {};
    }
    return (*it)->Name;
}

std::optional<int> EnumInfo::ValueOf(std::string_view name) const {
    const auto it = std::lower_bound(m_ByName.begin(), m_ByName.end(), name,
                                     [](const EnumMember* m, std::string_view n) { return m->Name < n; });
    if (it == m_ByName.end() || (*it)->Name != name) {
        return std::nullopt;
    }
    return (*it)->Value;
}

}  // namespace NetWork
