// One class per message kind; the class name is the kind's member name. A
// request and its reply share the class: the client fills some fields and the
// server answers in others of the same kind. Every class, its fields and what
// it is for are declared in Messages.def.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/proto/MsgBase.h"
#include "net/proto/Records.h"

namespace NetWork {

// Each message of Messages.def as a class of its kind with its fields, in the order declared.
#define NETWORK_MESSAGE(Name, Number, ...)            \
    struct Name : Message<Name, ProtocolEnum::Name> { \
        __VA_ARGS__                                   \
        static const RecordInfo& Fields();            \
        bool operator==(const Name&) const = default; \
    };
#define NETWORK_FIELD(Tag, Name, ...) __VA_ARGS__ Name{};
#define NETWORK_FIELD_DEFAULT(Tag, Name, Value, ...) __VA_ARGS__ Name = Value;
#include "net/proto/Messages.def"

}  // namespace NetWork
