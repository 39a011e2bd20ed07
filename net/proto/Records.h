// The shared records of the protocol: the client's model of the player's
// state. Plain value holders; each class's field table drives its coding.
// Every record, its fields and their comments are declared in Records.def.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/DateTime.h"
#include "net/proto/FieldTable.h"
#include "net/proto/NetEnums.h"

namespace NetWork {

// Each record of Records.def as a struct of its fields, in the order declared.
#define NETWORK_RECORD(Name, ...)                     \
    struct Name {                                     \
        __VA_ARGS__                                   \
        static const RecordInfo& Fields();            \
        bool operator==(const Name&) const = default; \
    };
#define NETWORK_FIELD(Tag, Name, ...) __VA_ARGS__ Name{};
#define NETWORK_FIELD_DEFAULT(Tag, Name, Value, ...) __VA_ARGS__ Name = Value;
#include "net/proto/Records.def"

/// The field table of the record called `name`, or null.
const RecordInfo* FindRecordInfo(std::string_view name);

}  // namespace NetWork
