/*
 * Parses a table text in one go with simdjson's DOM and hands it to a RowSink, row by row and
 * member by member. Each value travels in a small adapter whose typed Read either converts it or
 * returns a reason, and the first reason ends the read as a TableError with row and key. When the
 * parse itself fails, the sink has not been touched yet, and a second, lazy walk over the same
 * text works out which row to name.
 */
#include "tables/TableReader.h"

#include <cstdint>
#include <limits>

#include <simdjson.h>

namespace {

using simdjson::dom::element_type;

class JsonFieldValue final : public FieldValue {
public:
    explicit JsonFieldValue(simdjson::dom::element value) : m_Value(value) {}

    const char* Read(int& out) override {
        int64_t v = 0;
        // simdjson reports UINT64 only for integers too big for int64, so that case is out of
        // range without a look at the value. 3000000000 arrives as INT64 and fails the range check
        // below; 2.0 arrives as DOUBLE and is refused although it is whole.
        switch (m_Value.type()) {
            case element_type::INT64: v = int64_t(m_Value); break;
            case element_type::UINT64: return "integer out of the 32-bit range";
            case element_type::DOUBLE: return "expected a whole number";
            default: return "expected an integer";
        }
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max())
            return "integer out of the 32-bit range";
        out = static_cast<int>(v);
        return nullptr;
    }
    const char* Read(float& out) override {
        double v = 0;
        // get_double also converts JSON integers, so 3 is as good as 3.0 for a float field.
        if (m_Value.get_double().get(v) != simdjson::SUCCESS) return "expected a number";
        out = static_cast<float>(v);
        return nullptr;
    }
    const char* Read(bool& out) override {
        if (m_Value.get_bool().get(out) != simdjson::SUCCESS) return "expected true or false";
        return nullptr;
    }
    const char* Read(std::string& out) override {
        std::string_view v;
        if (m_Value.get_string().get(v) != simdjson::SUCCESS) return "expected a text";
        out.assign(v);
        return nullptr;
    }
    using FieldValue::Read;

private:
    simdjson::dom::element m_Value;
};

TableError Problem(size_t row, std::string_view field, std::string reason) {
    return TableError{"", row, std::string(field), std::move(reason)};
}

std::string JsonProblem(simdjson::error_code error) {
    return std::string("not valid JSON (") + simdjson::error_message(error) + ")";
}

// Reads a scalar through (nested values are left to the walk's next step);
// false where the text breaks.
bool Consume(simdjson::simdjson_result<simdjson::ondemand::value> value) {
    // type() only peeks at the first character, so each scalar must really be read for a broken
    // one such as tru to show up.
    simdjson::ondemand::json_type type{};
    if (value.type().get(type)) return false;
    switch (type) {
        case simdjson::ondemand::json_type::number: return value.get_double().error() == simdjson::SUCCESS;
        case simdjson::ondemand::json_type::string: return value.get_string().error() == simdjson::SUCCESS;
        case simdjson::ondemand::json_type::boolean: return value.get_bool().error() == simdjson::SUCCESS;
        case simdjson::ondemand::json_type::null: return value.is_null().error() == simdjson::SUCCESS;
        default: return true;
    }
}

// The whole-text parse does not say where the text breaks; walking it
// lazily does, row by row, for the error line.
TableError LocateJsonProblem(std::string_view text, simdjson::error_code parseError) {
    simdjson::ondemand::parser parser;
    // On-demand parsing reads beyond the end of the text, hence the padded copy; it must outlive
    // the walk.
    const simdjson::padded_string json(text);
    simdjson::ondemand::document doc;
    simdjson::ondemand::array rows;
    if (parser.iterate(json).get(doc) || doc.get_array().get(rows)) return Problem(0, "", JsonProblem(parseError));
    size_t row = 0;
    for (auto element : rows) {
        ++row;
        simdjson::ondemand::object object;
        if (element.get_object().get(object)) return Problem(row, "", JsonProblem(parseError));
        for (auto member : object) {
            std::string_view key;
            if (member.unescaped_key().get(key)) return Problem(row, "", JsonProblem(parseError));
            // With [{"a":1},{"a":tru}] the second object fails here and the error names row 2,
            // field a.
            if (!Consume(member.value())) return Problem(row, key, JsonProblem(parseError));
        }
    }
    // If the walk meets no fault of its own, the last row it reached is named, or 0 if it reached
    // none.
    return Problem(row, "", JsonProblem(parseError));
}

}  // namespace

std::string TableError::Text() const {
    std::string text = "table " + table + " failed to load";
    if (row > 0) text += " at row " + std::to_string(row);
    if (!field.empty()) text += ", field " + field;
    return text + ": " + reason;
}

std::optional<TableError> ReadTableText(std::string_view text, RowSink& sink, const UnknownKeyFn& onUnknownKey) {
    // One parser per thread: it keeps its buffers between tables.
    thread_local simdjson::dom::parser parser;
    // The elements live in the parser's buffers until its next parse, so neither the sink nor
    // onUnknownKey may read another table on this thread during the walk.
    simdjson::dom::element root;
    if (auto error = parser.parse(text.data(), text.size()).get(root)) return LocateJsonProblem(text, error);
    simdjson::dom::array rows;
    if (root.get_array().get(rows)) return Problem(0, "", "not a JSON array");

    size_t row = 0;
    for (simdjson::dom::element element : rows) {
        ++row;
        simdjson::dom::object object;
        if (element.get_object().get(object)) return Problem(row, "", "not a JSON object");
        // The row begins before its fields are read, so a field that fails leaves a partly filled
        // row in the sink.
        sink.BeginRow();
        for (simdjson::dom::key_value_pair member : object) {
            JsonFieldValue field(member.value);
            bool known = true;
            if (const char* bad = sink.ReadField(member.key, field, known)) return Problem(row, member.key, bad);
            // An unknown key is no error: its value is skipped, and without a callback nothing is
            // reported.
            if (!known && onUnknownKey) onUnknownKey(row, member.key);
        }
    }
    return std::nullopt;
}
