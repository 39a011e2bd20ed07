#pragma once
// Config records are plain structs whose field list is written once, as an
// X-macro of (type, name) pairs. The list declares the members (zero-valued)
// and a visitor over member pointers that drives reading the JSON tables and
// printing records in tests.
//
//   #define SKILL_MOVE_CFG(F) F(int, ID) F(std::string, Introduce) F(float, MoveTime)
//   LUMT_RECORD(SkillMoveCfg, SKILL_MOVE_CFG)
//
// The JSON key of a field is its member name, letter case included.
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

/// A text field where an absent key means something other than "".
using OptionalText = std::optional<std::string>;

namespace tables_detail {

inline void PrintValue(std::ostream& os, const std::string& v) { os << '"' << v << '"'; }
inline void PrintValue(std::ostream& os, const OptionalText& v) {
    if (v) PrintValue(os, *v);
    else os << "(absent)";
}
inline void PrintValue(std::ostream& os, bool v) { os << (v ? "true" : "false"); }
template <class T>
void PrintValue(std::ostream& os, const T& v) { os << v; }

/// "Name{Field=value, ...}" from the record's field list.
template <class R>
std::ostream& PrintRecord(std::ostream& os, std::string_view name, const R& record) {
    os << name << '{';
    bool first = true;
    R::Members([&](std::string_view field, auto member) {
        os << (first ? "" : ", ") << field << '=';
        PrintValue(os, record.*member);
        first = false;
    });
    return os << '}';
}

}  // namespace tables_detail

#define LUMT_RECORD_MEMBER(type, name) type name{};
#define LUMT_RECORD_MEMBER_PTR(type, name) visit(std::string_view(#name), &Self::name);

/// Declares the record struct `Name` from the field list `FIELDS`.
#define LUMT_RECORD(Name, FIELDS)                                                       \
    struct Name {                                                                       \
        FIELDS(LUMT_RECORD_MEMBER)                                                      \
        /* Calls visit(key, member pointer) for every field, in declaration order. */  \
        template <class Visit>                                                          \
        static constexpr void Members(Visit&& visit) {                                  \
            using Self = Name;                                                          \
            FIELDS(LUMT_RECORD_MEMBER_PTR)                                              \
        }                                                                               \
        bool operator==(const Name&) const = default;                                   \
    };                                                                                  \
    inline std::ostream& operator<<(std::ostream& os, const Name& record) {             \
        return tables_detail::PrintRecord(os, #Name, record);                           \
    }
