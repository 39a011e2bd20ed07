/*
 * Defines the field table of each shared record and finds a table by its record's name.
 */
#include "net/proto/Records.h"

#include <algorithm>

#include "net/proto/FieldCodec.h"

namespace NetWork {

// Each record of Records.def as its struct's field table.
#define NETWORK_RECORD(Name, ...)                           \
    const RecordInfo& Name::Fields() {                      \
        using Class = Name;                                 \
        static const RecordInfo info(#Name, {__VA_ARGS__}); \
        return info;                                        \
    }
#define NETWORK_FIELD(Tag, Name, ...) Field<&Class::Name>(Tag, #Name),
#include "net/proto/Records.def"

const RecordInfo* FindRecordInfo(std::string_view name) {
    // The first call runs Fields() of every listed record, building any table not yet built; later
    // calls reuse the pointers, which stay valid because the tables are static.
    static const RecordInfo* const kRecords[] = {
#define NETWORK_RECORD(Name, ...) &Name::Fields(),
#include "net/proto/Records.def"
    };
    // Linear search with an exact, case-sensitive match.
    const auto it =
        std::find_if(std::begin(kRecords), std::end(kRecords), [&](const RecordInfo* r) { return r->Name() == name; });
    return it == std::end(kRecords) ? nullptr : *it;
}

}  // namespace NetWork
