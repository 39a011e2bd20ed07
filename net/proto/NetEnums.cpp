/*
 * Looks up an enumeration's description from its type name given as text. FindEnumInfo scans one
 * fixed list of pointers and hands back the matching entry or null.
 */
#include "net/proto/NetEnums.h"

#include <algorithm>

#include "net/proto/ProtocolEnum.h"

namespace NetWork {

const EnumInfo* FindEnumInfo(std::string_view typeName) {
    // Built on the first call and reused afterwards. The list is kept by hand: a new NETWORK_ENUM
    // is not found by name until its line is added here. ProtocolEnum comes from its own header,
    // the others from NetEnums.h.
    static const EnumInfo* const kEnums[] = {
        &EnumInfoFor<ProtocolEnum>(),
        &EnumInfoFor<Result>(),
        &EnumInfoFor<HarvesResult>(),
        &EnumInfoFor<CDKResult>(),
        &EnumInfoFor<RegisterType>(),
        &EnumInfoFor<LoginType>(),
        &EnumInfoFor<RegisterResult>(),
        &EnumInfoFor<LoginResult>(),
        &EnumInfoFor<BuildingType>(),
        &EnumInfoFor<StayScene>(),
        &EnumInfoFor<BaseResType>(),
        &EnumInfoFor<BuildingStage>(),
        &EnumInfoFor<ZhiWuType>(),
        &EnumInfoFor<WuXingType>(),
        &EnumInfoFor<ItemType>(),
        &EnumInfoFor<AttributeType>(),
        &EnumInfoFor<DuJieResult>(),
        &EnumInfoFor<FunctionType>(),
        &EnumInfoFor<ZongMenFunctionType>(),
        &EnumInfoFor<TaskFunction>(),
        &EnumInfoFor<DanYaoType>(),
        &EnumInfoFor<TaskType>(),
        &EnumInfoFor<MainTaskPrecondition>(),
        &EnumInfoFor<ZhiYeType>(),
        &EnumInfoFor<TaskStage>(),
        &EnumInfoFor<BoundState>(),
        &EnumInfoFor<EquipSlot>(),
        &EnumInfoFor<ShenYuanType>(),
        &EnumInfoFor<MapType>(),
        &EnumInfoFor<ItemUseType>(),
        &EnumInfoFor<ItemUseEffect>(),
        &EnumInfoFor<GuardShopType>(),
        &EnumInfoFor<TaskState>(),
        &EnumInfoFor<BoBingTouZiLevel>(),
        &EnumInfoFor<BoBingAwardLevel>(),
        &EnumInfoFor<BoBingRoomState>(),
    };
    // The whole name must match, case included: "TaskState" finds its entry, "taskstate" and
    // "Task" reach the end.
    const auto it = std::find_if(std::begin(kEnums), std::end(kEnums),
                                 [&](const EnumInfo* e) { return e->TypeName() == typeName; });
    // The dereference yields the stored pointer, so the caller receives a shared description and
    // must not delete it.
    return it == std::end(kEnums) ? nullptr : *it;
}

}  // namespace NetWork
