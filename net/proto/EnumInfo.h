// Names and numbers of the protocol's enumerations, for the name block, the
// JSON inspector and printing. Each enumeration is written once, with
// NETWORK_ENUM (ProtocolEnum: in Messages.def); its member list text is read
// back here, so names and numbers cannot drift apart.
#pragma once

#include <concepts>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace NetWork {

struct EnumMember {
    std::string Name;
    int Value = 0;
};

class EnumInfo {
public:
    /// Reads "A = 1, B = 2" (every member with an explicit number).
    EnumInfo(std::string_view typeName, std::string_view memberList);
    EnumInfo(const EnumInfo&) = delete;
    EnumInfo& operator=(const EnumInfo&) = delete;

    std::string_view TypeName() const { return m_TypeName; }
    std::span<const EnumMember> Members() const { return m_Members; }
    /// The member name of `value`, or empty text when no member has it.
    std::string_view NameOf(int value) const;
    /// The number of the member called `name` (exact, case-sensitive).
    std::optional<int> ValueOf(std::string_view name) const;

private:
    std::string m_TypeName;
    std::vector<EnumMember> m_Members;         // declaration order
    std::vector<const EnumMember*> m_ByValue;  // sorted by value
    std::vector<const EnumMember*> m_ByName;   // sorted by name
};

// Every protocol enumeration E provides `const EnumInfo& EnumInfoOf(E)`,
// found by argument-dependent lookup.
template <class E>
concept NetworkEnum = std::is_enum_v<E> && requires(E e) {
    { EnumInfoOf(e) } -> std::same_as<const EnumInfo&>;
};

template <NetworkEnum E>
const EnumInfo& EnumInfoFor() {
    return EnumInfoOf(E{});
}

}  // namespace NetWork

#define NETWORK_ENUM(Name, ...)                                     \
    enum class Name : int { __VA_ARGS__ };                          \
    inline const ::NetWork::EnumInfo& EnumInfoOf(Name) {            \
        static const ::NetWork::EnumInfo info(#Name, #__VA_ARGS__); \
        return info;                                                \
    }
