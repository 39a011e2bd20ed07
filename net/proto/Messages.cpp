/*
 * Defines the field table of each message class and the lookup from a kind's number to that class.
 * Messages.def is expanded once into the Fields() bodies and once into a constant array sorted by
 * kind. CreateMessage and MessageFieldTable share the binary search over that array.
 */
#include "net/proto/Messages.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "net/proto/MessageCodec.h"
#include "net/proto/MessageFields.h"

namespace NetWork {

// Each message of Messages.def as its class's field table.
#define NETWORK_MESSAGE(Name, Number, ...)                                  \
    const RecordInfo& Name::Fields() {                                      \
        using Class = Name;                                                 \
        static const RecordInfo info = MessageFields<Class>({__VA_ARGS__}); \
        return info;                                                        \
    }
// The trailing comma lets the fields follow one another inside the braced list; Class is the alias
// set in the enclosing Fields().
#define NETWORK_FIELD(Tag, Name, ...) Field<&Class::Name>(Tag, #Name),
#include "net/proto/Messages.def"

namespace {

struct MessageKind {
    ProtocolEnum Kind;
    std::unique_ptr<MsgBase> (*Create)();
    const RecordInfo& (*Fields)();
};

template <class M>
constexpr MessageKind KindOf() {
    // Stores the address of Fields without calling it, so a table is built only when first asked
    // for.
    return {M::kKind, [] { return std::unique_ptr<MsgBase>(std::make_unique<M>()); }, &M::Fields};
}

// Kinds must rise strictly: the assertion below rejects equal neighbours too, as 5 followed by 5
// satisfies greater_equal.
constexpr MessageKind kMessageKinds[] = {
#define NETWORK_MESSAGE(Name, Number, ...) KindOf<Name>(),
#include "net/proto/Messages.def"
};
// FindKind searches by number.
static_assert(std::ranges::adjacent_find(kMessageKinds, std::greater_equal{}, &MessageKind::Kind) ==
                  std::end(kMessageKinds),
              "Messages.def lists its messages out of number order");

const MessageKind* FindKind(ProtocolEnum kind) {
    const auto it = std::lower_bound(std::begin(kMessageKinds), std::end(kMessageKinds), kind,
                                     [](const MessageKind& k, ProtocolEnum v) { return k.Kind < v; });
    // A missing number lands on the next larger entry: with kinds 1, 2 and 5, looking up 3 stops
    // at 5, so equality must be checked.
    return it != std::end(kMessageKinds) && it->Kind == kind ? &*it : nullptr;
}

}  // namespace

std::unique_ptr<MsgBase> CreateMessage(ProtocolEnum kind) {
    const MessageKind* found = FindKind(kind);
    return found != nullptr ? found->Create() : nullptr;
}

const RecordInfo* MessageFieldTable(ProtocolEnum kind) {
    const MessageKind* found = FindKind(kind);
    return found != nullptr ? &found->Fields() : nullptr;
}

}  // namespace NetWork
