// The base of every protocol message. Field 1 of every message body is its
// kind, `ProtoType`, which the message's constructor sets. `ProtoType` is a
// field like the others, so a peer can write anything there: what a message
// is, and which handler gets it, is its class's kind, `Kind()`.
#pragma once

#include "net/proto/FieldTable.h"
#include "net/proto/ProtocolEnum.h"

namespace NetWork {

class MsgBase {
public:
    explicit MsgBase(ProtocolEnum kind) : ProtoType(kind) {}
    virtual ~MsgBase() = default;

    ProtocolEnum ProtoType;

    /// The kind of the concrete class, whatever `ProtoType` holds: the one to dispatch and cast by.
    virtual ProtocolEnum Kind() const = 0;
    /// The field table of the concrete class, `ProtoType` (tag 1) included.
    virtual const RecordInfo& Info() const = 0;
    /// The concrete message object, as the table's field entry points take it.
    virtual const void* Self() const = 0;
    virtual void* Self() = 0;

    bool operator==(const MsgBase&) const = default;

protected:
    MsgBase(const MsgBase&) = default;
    MsgBase& operator=(const MsgBase&) = default;
};

/// The base of one message class: `struct MsgPing : Message<MsgPing, ProtocolEnum::MsgPing> {};`.
/// The class provides `static const RecordInfo& Fields()`, built with MessageFields (MessageFields.h).
template <class Derived, ProtocolEnum ClassKind>
class Message : public MsgBase {
public:
    static constexpr ProtocolEnum kKind = ClassKind;

    Message() : MsgBase(ClassKind) {}
    Message(const Message&) = default;
    Message& operator=(const Message&) = default;

    ProtocolEnum Kind() const override { return ClassKind; }
    const RecordInfo& Info() const override { return Derived::Fields(); }
    const void* Self() const override { return static_cast<const Derived*>(this); }
    void* Self() override { return static_cast<Derived*>(this); }

    bool operator==(const Message&) const = default;
};

}  // namespace NetWork
