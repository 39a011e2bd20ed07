// The field table of a message class: its kind's field first, then its own.
#pragma once

#include <vector>

#include "net/proto/FieldCodec.h"
#include "net/proto/MsgBase.h"

namespace NetWork {

/// The table of message class `M`: `ProtoType` as field 1, then `fields`.
template <class M>
RecordInfo MessageFields(std::vector<FieldInfo> fields) {
    fields.insert(fields.begin(), Field<&MsgBase::ProtoType, M>(1, "ProtoType"));
    return RecordInfo(ProtocolName(M::kKind), std::move(fields));
}

}  // namespace NetWork
