#pragma once
// Reads a table text, a JSON array of objects, into records. Each object's
// keys are the record's field names exactly (letter case included); an
// absent key leaves the field at its zero value. Values must be JSON
// numbers for int and float fields (whole numbers for int), true/false for
// bool fields and strings for text fields; anything else is an error that
// names the row and the field.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "tables/Record.h"

/// Where and why a table could not be read or filed.
struct TableError {
    std::string table;  ///< table name, "ItemCfg"
    size_t row = 0;     ///< 1-based object number; 0 = the table as a whole
    std::string field;  ///< JSON key involved, or ""
    std::string reason;

    /// One line: table, row, field and reason.
    std::string Text() const;
};

/// One JSON value under a record's key. Each Read stores the value or
/// returns why it does not fit (null on success).
class FieldValue {
public:
    virtual const char* Read(int& out) = 0;
    virtual const char* Read(float& out) = 0;
    virtual const char* Read(bool& out) = 0;
    virtual const char* Read(std::string& out) = 0;
    const char* Read(OptionalText& out) {
        std::string text;
        const char* bad = Read(text);
        if (!bad) out = std::move(text);
        return bad;
    }

protected:
    ~FieldValue() = default;
};

/// The record side of a table read: one row after another, field by field.
class RowSink {
public:
    virtual void BeginRow() = 0;
    /// Reads `value` into the current row's field `key`; sets `known` false
    /// (and reads nothing) when the record has no such field.
    virtual const char* ReadField(std::string_view key, FieldValue& value, bool& known) = 0;

protected:
    ~RowSink() = default;
};

/// Called for a key that names no field of the record (row is 1-based).
using UnknownKeyFn = std::function<void(size_t row, std::string_view key)>;

/// Parses `text` into `sink`; the first problem stops the read and is returned
/// (its `table` left empty for the caller to fill).
std::optional<TableError> ReadTableText(std::string_view text, RowSink& sink, const UnknownKeyFn& onUnknownKey = {});

namespace tables_detail {

template <class R>
using MemberPtr = std::variant<int R::*, float R::*, bool R::*, std::string R::*, OptionalText R::*>;

template <class R>
struct FieldSlot {
    std::string_view name;
    MemberPtr<R> member;
};

/// The record's fields in declaration order, built once.
template <class R>
const std::vector<FieldSlot<R>>& Slots() {
    static const std::vector<FieldSlot<R>> slots = [] {
        std::vector<FieldSlot<R>> s;
        R::Members([&](std::string_view name, auto member) { s.push_back({name, MemberPtr<R>(member)}); });
        return s;
    }();
    return slots;
}

template <class R>
class RecordSink final : public RowSink {
public:
    explicit RecordSink(std::vector<R>& rows) : m_Rows(rows) {}

    void BeginRow() override {
        m_Rows.emplace_back();
        m_Next = 0;
    }

    const char* ReadField(std::string_view key, FieldValue& value, bool& known) override {
        const auto& slots = Slots<R>();
        // Keys usually come in field order: start the search after the last match.
        for (size_t n = 0; n < slots.size(); ++n) {
            size_t i = (m_Next + n) % slots.size();
            if (slots[i].name != key) continue;
            known = true;
            m_Next = i + 1;
            R& row = m_Rows.back();
            return std::visit([&](auto member) { return value.Read(row.*member); }, slots[i].member);
        }
        known = false;
        return nullptr;
    }

private:
    std::vector<R>& m_Rows;
    size_t m_Next = 0;
};

}  // namespace tables_detail

/// Appends the rows of `text` to `rows`; on an error the rows read before it stay.
template <class R>
std::optional<TableError> ReadTable(std::string_view text, std::vector<R>& rows, const UnknownKeyFn& onUnknownKey = {}) {
    tables_detail::RecordSink<R> sink(rows);
    return ReadTableText(text, sink, onUnknownKey);
}

/// The JSON key of the record field `member` points to.
template <class R, class M>
std::string_view FieldName(M R::*member) {
    std::string_view found;
    R::Members([&](std::string_view name, auto m) {
        if constexpr (std::is_same_v<decltype(m), M R::*>)
            if (m == member) found = name;
    });
    return found;
}
