#pragma once
// The two keyed shapes a loaded table takes: a dictionary (one row per key)
// and a dictionary of lists (rows grouped by key). Both enumerate in the
// order the keys first appeared in the file and hand out the stored rows.
// Filled once by the loader; read-only afterwards.
#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

/// A lookup of a key the callers rely on being present found no row.
class MissingKeyError : public std::out_of_range {
public:
    MissingKeyError(std::string table, std::string key)
        : std::out_of_range("key " + key + " not found in " + table), m_Table(std::move(table)), m_Key(std::move(key)) {}
    const std::string& Table() const { return m_Table; }
    const std::string& Key() const { return m_Key; }

private:
    std::string m_Table;
    std::string m_Key;
};

/// A dictionary built by a lookup met the same key twice.
class DuplicateKeyError : public std::runtime_error {
public:
    DuplicateKeyError(const std::string& table, const std::string& key)
        : std::runtime_error("key " + key + " appears twice in " + table) {}
};

namespace tables_detail {

template <class M>
struct MemberTraits;
template <class R, class K>
struct MemberTraits<K R::*> {
    using Record = R;
    using Key = K;
};

struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

template <class K>
using KeyArg = std::conditional_t<std::is_same_v<K, std::string>, std::string_view, K>;

template <class K>
using IndexMap = std::conditional_t<std::is_same_v<K, std::string>,
                                    std::unordered_map<std::string, size_t, TextHash, std::equal_to<>>,
                                    std::unordered_map<K, size_t>>;

template <class K>
std::string KeyText(const K& key) {
    if constexpr (std::is_same_v<K, std::string>) return key;
    else return std::to_string(key);
}
inline std::string KeyText(std::string_view key) { return std::string(key); }

}  // namespace tables_detail

/// A row whose key an earlier row already holds (index into the filled rows).
struct DuplicateRow {
    size_t index = 0;
    std::string key;
};

/// Rows keyed by the field `KeyMember`; a key may appear once.
template <auto KeyMember>
class KeyedTable {
public:
    using Record = typename tables_detail::MemberTraits<decltype(KeyMember)>::Record;
    using Key = typename tables_detail::MemberTraits<decltype(KeyMember)>::Key;
    using KeyArg = tables_detail::KeyArg<Key>;
    static constexpr auto KeyField = KeyMember;

    /// The row of `key`, or null.
    const Record* Find(KeyArg key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Rows[it->second];
    }
    /// The row of `key`; throws MissingKeyError naming `table` and the key.
    const Record& At(KeyArg key, std::string_view table) const {
        if (const Record* row = Find(key)) return *row;
        throw MissingKeyError(std::string(table), tables_detail::KeyText(key));
    }
    bool Contains(KeyArg key) const { return m_Index.find(key) != m_Index.end(); }

    /// The rows in first-appearance order.
    const std::vector<Record>& Rows() const { return m_Rows; }
    auto begin() const { return m_Rows.begin(); }
    auto end() const { return m_Rows.end(); }
    size_t size() const { return m_Rows.size(); }
    bool empty() const { return m_Rows.empty(); }

    /// Adds the rows in order. A row whose key is already present is not
    /// added; the fill stops there (the rows before it stay) unless
    /// `stopAtDuplicate` is false, and every such row is returned.
    std::vector<DuplicateRow> Fill(std::vector<Record> rows, bool stopAtDuplicate = true) {
        std::vector<DuplicateRow> duplicates;
        m_Rows.reserve(m_Rows.size() + rows.size());
        for (size_t i = 0; i < rows.size(); ++i) {
            if (!m_Index.emplace(rows[i].*KeyMember, m_Rows.size()).second) {
                duplicates.push_back({i, tables_detail::KeyText(rows[i].*KeyMember)});
                if (stopAtDuplicate) break;
                continue;
            }
            m_Rows.push_back(std::move(rows[i]));
        }
        return duplicates;
    }
    void Clear() {
        m_Rows.clear();
        m_Index.clear();
    }

private:
    std::vector<Record> m_Rows;
    tables_detail::IndexMap<Key> m_Index;
};

/// Rows grouped by the field `KeyMember`; each list keeps file order.
template <auto KeyMember>
class GroupedTable {
public:
    using Record = typename tables_detail::MemberTraits<decltype(KeyMember)>::Record;
    using Key = typename tables_detail::MemberTraits<decltype(KeyMember)>::Key;
    using KeyArg = tables_detail::KeyArg<Key>;
    using Group = std::pair<Key, std::vector<Record>>;
    static constexpr auto KeyField = KeyMember;

    /// The list of `key`, or null.
    const std::vector<Record>* Find(KeyArg key) const {
        auto it = m_Index.find(key);
        return it == m_Index.end() ? nullptr : &m_Groups[it->second].second;
    }
    /// The list of `key`; throws MissingKeyError naming `table` and the key.
    const std::vector<Record>& At(KeyArg key, std::string_view table) const {
        if (const auto* rows = Find(key)) return *rows;
        throw MissingKeyError(std::string(table), tables_detail::KeyText(key));
    }

    /// (key, list) pairs in first-appearance order of the keys.
    const std::vector<Group>& Groups() const { return m_Groups; }
    auto begin() const { return m_Groups.begin(); }
    auto end() const { return m_Groups.end(); }
    size_t size() const { return m_Groups.size(); }
    bool empty() const { return m_Groups.empty(); }

    /// Appends every row to its key's list; equal keys are the point, so
    /// nothing is ever refused.
    std::vector<DuplicateRow> Fill(std::vector<Record> rows, bool = true) {
        for (Record& row : rows) {
            auto [it, added] = m_Index.emplace(row.*KeyMember, m_Groups.size());
            if (added) m_Groups.push_back({row.*KeyMember, {}});
            m_Groups[it->second].second.push_back(std::move(row));
        }
        return {};
    }
    void Clear() {
        m_Groups.clear();
        m_Index.clear();
    }

private:
    std::vector<Group> m_Groups;
    tables_detail::IndexMap<Key> m_Index;
};

/// Insertion-ordered dictionary for the dictionaries lookups build.
template <class K, class V>
class OrderedMap {
public:
    using Item = std::pair<K, V>;

    const V* Find(const K& key) const {
        for (const Item& item : m_Items)
            if (item.first == key) return &item.second;
        return nullptr;
    }
    /// The value of `key`, appended empty when missing.
    V& operator[](const K& key) {
        for (Item& item : m_Items)
            if (item.first == key) return item.second;
        return m_Items.emplace_back(key, V{}).second;
    }
    /// Appends (key, value); false (nothing added) when the key is present.
    bool Add(const K& key, V value) {
        if (Find(key)) return false;
        m_Items.emplace_back(key, std::move(value));
        return true;
    }
    const std::vector<Item>& Items() const { return m_Items; }
    auto begin() const { return m_Items.begin(); }
    auto end() const { return m_Items.end(); }
    size_t size() const { return m_Items.size(); }
    bool empty() const { return m_Items.empty(); }

private:
    std::vector<Item> m_Items;
};

namespace tables_detail {
template <class T>
struct TableRecord {
    using type = typename T::Record;
};
template <class R>
struct TableRecord<std::vector<R>> {
    using type = R;
};
}  // namespace tables_detail

/// The record type of a loaded table (array, dictionary or dictionary of lists).
template <class T>
using TableRecordOf = typename tables_detail::TableRecord<T>::type;

/// A plain array table keeps the file's rows as they are.
template <class R>
std::vector<DuplicateRow> FillTable(std::vector<R>& table, std::vector<R> rows, bool = true) {
    table.insert(table.end(), std::make_move_iterator(rows.begin()), std::make_move_iterator(rows.end()));
    return {};
}
template <class T>
std::vector<DuplicateRow> FillTable(T& table, std::vector<typename T::Record> rows, bool stopAtDuplicate = true) {
    return table.Fill(std::move(rows), stopAtDuplicate);
}
template <class R>
void ClearTable(std::vector<R>& table) { table.clear(); }
template <class T>
void ClearTable(T& table) { table.Clear(); }
