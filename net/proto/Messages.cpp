/*
 * Holds the field tables of the message classes and the list that leads from a protocol number to
 * a class. Fields() builds its table on the first call and later calls share it; RecordInfo uses
 * it to encode, decode and convert objects of that class. Decoding starts at the bottom:
 * CreateMessage searches kMessageKinds and makes the object, then the codec asks that object for
 * its table. Tags travel in bytes and quoted names appear in JSON, so changing either breaks
 * whoever reads that form. A new message needs a table and a list entry, placed in number order.
 */
#include "net/proto/Messages.h"

#include <algorithm>
#include <memory>

#include "net/proto/MessageCodec.h"

namespace NetWork {

// On the wire a field starts with tag * 8 + wire type: a text at tag 2 gives 2 * 8 + 2 = 18. The
// quoted "Srcret" is the JSON key exactly as spelt, and JSON with another spelling is refused as
// an unknown field.
const RecordInfo& MsgSecret::Fields() {
    // A function-local static is set up once, on the first call, and C++ makes other threads wait
    // until that is done. It also keeps the table independent of the order in which source files
    // initialise their globals.
    static const RecordInfo info = MessageFields<MsgSecret>({
        Field<&MsgSecret::Srcret>(2, "Srcret"),
        Field<&MsgSecret::BanBenHao>(3, "BanBenHao"),
    });
    // The reference stays good for the rest of the run, so callers may keep it.
    return info;
}

// The empty list means this class adds no field of its own. The two input forms treat extras
// differently: a field 2 in the bytes is skipped, while JSON that names a "Result" is refused.
const RecordInfo& MsgPing::Fields() {
    static const RecordInfo info = MessageFields<MsgPing>({});
    return info;
}

// Code takes tag 4, which puts Result at 6 and Token at 7; in MsgLogin they are 5 and 6. The two
// layouts look alike but cannot be read with each other's table.
const RecordInfo& MsgRegister::Fields() {
    static const RecordInfo info = MessageFields<MsgRegister>({
        Field<&MsgRegister::Account>(2, "Account"),
        Field<&MsgRegister::Password>(3, "Password"),
        Field<&MsgRegister::Code>(4, "Code"),
        Field<&MsgRegister::RegisterType>(5, "RegisterType"),
        Field<&MsgRegister::Result>(6, "Result"),
        Field<&MsgRegister::Token>(7, "Token"),
    });
    return info;
}

// Tag 8 is the highest number used in these tables. Tags up to 15 cost one byte, since 15 * 8 + 7
// = 127 still fits a single varint byte; tag 16 would take two.
const RecordInfo& MsgLogin::Fields() {
    static const RecordInfo info = MessageFields<MsgLogin>({
        Field<&MsgLogin::Account>(2, "Account"),
        Field<&MsgLogin::Password>(3, "Password"),
        Field<&MsgLogin::LoginType>(4, "LoginType"),
        Field<&MsgLogin::Result>(5, "Result"),
        Field<&MsgLogin::Token>(6, "Token"),
        Field<&MsgLogin::CharacterData>(7, "CharacterData"),
        Field<&MsgLogin::TapTapID>(8, "TapTapID"),
    });
    return info;
}

// Only the tag and the name are given here. The codec is picked from the member's C++ type, so
// changing the type of CharacterName in the class changes the wire format without any edit to this
// table.
const RecordInfo& MsgCheckName::Fields() {
    static const RecordInfo info = MessageFields<MsgCheckName>({
        Field<&MsgCheckName::CharacterName>(2, "CharacterName"),
        Field<&MsgCheckName::Result>(3, "Result"),
    });
    return info;
}

// CharacterData is tag 6 here and 7 in MsgLogin. A tag belongs to the message that lists it, not
// to the data it carries.
const RecordInfo& MsgCreateCharacter::Fields() {
    static const RecordInfo info = MessageFields<MsgCreateCharacter>({
        Field<&MsgCreateCharacter::CharacterName>(2, "CharacterName"),
        Field<&MsgCreateCharacter::Sex>(3, "Sex"),
        Field<&MsgCreateCharacter::LiHui>(4, "LiHui"),
        Field<&MsgCreateCharacter::Result>(5, "Result"),
        Field<&MsgCreateCharacter::CharacterData>(6, "CharacterData"),
    });
    return info;
}

// Tag 3 is PlotData here but Result in MsgUnLockPlot, although both start with BaseResType at 2.
// The kind therefore has to be known before the bytes mean anything.
const RecordInfo& MsgGetPlotData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetPlotData>({
        Field<&MsgGetPlotData::BaseResType>(2, "BaseResType"),
        Field<&MsgGetPlotData::PlotData>(3, "PlotData"),
    });
    return info;
}

const RecordInfo& MsgUnLockPlot::Fields() {
    static const RecordInfo info = MessageFields<MsgUnLockPlot>({
        Field<&MsgUnLockPlot::BaseResType>(2, "BaseResType"),
        Field<&MsgUnLockPlot::Result>(3, "Result"),
    });
    return info;
}

// Keeps the tags of MsgUnLockPlot and adds AddItemDic at 4. Giving an added field a free number
// leaves the existing ones readable, and a table that lacks it skips it.
const RecordInfo& MsgUnLockConsumePlot::Fields() {
    static const RecordInfo info = MessageFields<MsgUnLockConsumePlot>({
        Field<&MsgUnLockConsumePlot::BaseResType>(2, "BaseResType"),
        Field<&MsgUnLockConsumePlot::Result>(3, "Result"),
        Field<&MsgUnLockConsumePlot::AddItemDic>(4, "AddItemDic"),
    });
    return info;
}

// Result has no fixed tag across messages: it is 2 here, 3 in MsgUnLockPlot and 6 in MsgRegister.
// Code that handles several kinds must go by name, not by number.
const RecordInfo& MsgChangeStayScene::Fields() {
    static const RecordInfo info = MessageFields<MsgChangeStayScene>({
        Field<&MsgChangeStayScene::Result>(2, "Result"),
        Field<&MsgChangeStayScene::StayScene>(3, "StayScene"),
    });
    return info;
}

const RecordInfo& MsgGetProductionData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetProductionData>({
        Field<&MsgGetProductionData::BuildingId>(2, "BuildingId"),
        Field<&MsgGetProductionData::ProductionData>(3, "ProductionData"),
    });
    return info;
}

// productionData starts with a small letter here, while MsgGetProductionData, MsgCalculateHarves
// and MsgGetHarves use "ProductionData". The JSON keys differ in the same way, so a lookup by name
// has to use this message's own spelling.
const RecordInfo& MsgProduction::Fields() {
    static const RecordInfo info = MessageFields<MsgProduction>({
        Field<&MsgProduction::ChooseBuildingId>(2, "ChooseBuildingId"),
        Field<&MsgProduction::Position>(3, "Position"),
        Field<&MsgProduction::AddConsumeIdDic>(4, "AddConsumeIdDic"),
        Field<&MsgProduction::productionData>(5, "productionData"),
        Field<&MsgProduction::Result>(6, "Result"),
    });
    return info;
}

const RecordInfo& MsgCalculateHarves::Fields() {
    static const RecordInfo info = MessageFields<MsgCalculateHarves>({
        Field<&MsgCalculateHarves::BuildingId>(2, "BuildingId"),
        Field<&MsgCalculateHarves::Result>(3, "Result"),
        Field<&MsgCalculateHarves::ProductionData>(4, "ProductionData"),
    });
    return info;
}

// A scalar that is 0 is not written, and the reader then keeps what the constructor put there.
// Such a member must therefore start at 0 in its class: with a default of 1, a 0 that was sent
// would arrive as 1.
const RecordInfo& MsgGetHarves::Fields() {
    static const RecordInfo info = MessageFields<MsgGetHarves>({
        Field<&MsgGetHarves::BuildingId>(2, "BuildingId"),
        Field<&MsgGetHarves::HarvestItemDic>(3, "HarvestItemDic"),
        Field<&MsgGetHarves::CalculateTimes>(4, "CalculateTimes"),
        Field<&MsgGetHarves::BuildingStage>(5, "BuildingStage"),
        Field<&MsgGetHarves::Result>(6, "Result"),
        Field<&MsgGetHarves::ProductionData>(7, "ProductionData"),
    });
    return info;
}

// Starts at tag 3. An incoming field 2 has no entry in this list and is skipped, and closing the
// gap by renumbering would change what existing bytes mean.
const RecordInfo& MsgGetLianDanPeiFang::Fields() {
    static const RecordInfo info = MessageFields<MsgGetLianDanPeiFang>({
        Field<&MsgGetLianDanPeiFang::PeiFangDic>(3, "PeiFangDic"),
        Field<&MsgGetLianDanPeiFang::Result>(4, "Result"),
    });
    return info;
}

const RecordInfo& MsgLianDan::Fields() {
    static const RecordInfo info = MessageFields<MsgLianDan>({
        Field<&MsgLianDan::PeiFangID>(2, "PeiFangID"),
        Field<&MsgLianDan::LianDanCount>(3, "LianDanCount"),
        Field<&MsgLianDan::DanyaoDic>(4, "DanyaoDic"),
        Field<&MsgLianDan::Result>(5, "Result"),
    });
    return info;
}

// There is no Result in this table, so code that expects one in each kind has to allow for this
// message.
const RecordInfo& MsgGetZongMenMessage::Fields() {
    static const RecordInfo info = MessageFields<MsgGetZongMenMessage>({
        Field<&MsgGetZongMenMessage::ZongMenMessageData>(2, "ZongMenMessageData"),
    });
    return info;
}

// Decoding does no range check on enumerations. Code that switches on such a field must cope with
// numbers that name no member.
const RecordInfo& MsgGetChengJiuAward::Fields() {
    static const RecordInfo info = MessageFields<MsgGetChengJiuAward>({
        Field<&MsgGetChengJiuAward::TaskType>(2, "TaskType"),
        Field<&MsgGetChengJiuAward::Result>(3, "Result"),
    });
    return info;
}

// MsgGMUpLevel, MsgGMUpZhiWu and MsgBoBingEnterRoom have the same one-field list. The kind passed
// to DecodeMessage decides which class is made, not the shape of the body.
const RecordInfo& MsgUpZhiWuLevel::Fields() {
    static const RecordInfo info = MessageFields<MsgUpZhiWuLevel>({
        Field<&MsgUpZhiWuLevel::Result>(2, "Result"),
    });
    return info;
}

// The field is named XuanShangTaiData although the class says XiuLianTai; JSON uses the field's
// name.
const RecordInfo& MsgGetXiuLianTaiData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetXiuLianTaiData>({
        Field<&MsgGetXiuLianTaiData::XuanShangTaiData>(2, "XuanShangTaiData"),
    });
    return info;
}

// Index comes before Result here and in the next two tables, but the equipment and FaBao tables
// further down have Result at 2 and Index at 3. Copying a list from one group to the other swaps
// the two, and if both are scalars Expect sees the same wire type and raises no error.
const RecordInfo& MsgGetXuanShangTask::Fields() {
    static const RecordInfo info = MessageFields<MsgGetXuanShangTask>({
        Field<&MsgGetXuanShangTask::Index>(2, "Index"),
        Field<&MsgGetXuanShangTask::Result>(3, "Result"),
    });
    return info;
}

const RecordInfo& MsgXuanShangSubmitItem::Fields() {
    static const RecordInfo info = MessageFields<MsgXuanShangSubmitItem>({
        Field<&MsgXuanShangSubmitItem::Index>(2, "Index"),
        Field<&MsgXuanShangSubmitItem::Result>(3, "Result"),
    });
    return info;
}

const RecordInfo& MsgXuanShangFinishTask::Fields() {
    static const RecordInfo info = MessageFields<MsgXuanShangFinishTask>({
        Field<&MsgXuanShangFinishTask::Index>(2, "Index"),
        Field<&MsgXuanShangFinishTask::Result>(3, "Result"),
        Field<&MsgXuanShangFinishTask::XuanShangTaskDic>(4, "XuanShangTaskDic"),
    });
    return info;
}

const RecordInfo& MsgGMGetItem::Fields() {
    static const RecordInfo info = MessageFields<MsgGMGetItem>({
        Field<&MsgGMGetItem::ItemDic>(2, "ItemDic"),
        Field<&MsgGMGetItem::Result>(3, "Result"),
    });
    return info;
}

const RecordInfo& MsgGMUpLevel::Fields() {
    static const RecordInfo info = MessageFields<MsgGMUpLevel>({
        Field<&MsgGMUpLevel::Result>(2, "Result"),
    });
    return info;
}

const RecordInfo& MsgGMUpZhiWu::Fields() {
    static const RecordInfo info = MessageFields<MsgGMUpZhiWu>({
        Field<&MsgGMUpZhiWu::Result>(2, "Result"),
    });
    return info;
}

// A map or list member writes its tag once per element, so an empty one writes nothing. The reader
// cannot tell an empty ItemDic of that kind from one that was never sent.
const RecordInfo& MsgShowAD::Fields() {
    static const RecordInfo info = MessageFields<MsgShowAD>({
        Field<&MsgShowAD::ItemDic>(2, "ItemDic"),
        Field<&MsgShowAD::Result>(3, "Result"),
    });
    return info;
}

// If a text such as ResultTip is a std::optional, set-but-empty and unset stay distinct: the empty
// text at tag 4 goes out as the bytes 34 and 0, the unset one not at all. A plain std::string
// would leave out both.
const RecordInfo& MsgDuiHuanCDK::Fields() {
    static const RecordInfo info = MessageFields<MsgDuiHuanCDK>({
        Field<&MsgDuiHuanCDK::CDKCode>(2, "CDKCode"),
        Field<&MsgDuiHuanCDK::Result>(3, "Result"),
        Field<&MsgDuiHuanCDK::ResultTip>(4, "ResultTip"),
        Field<&MsgDuiHuanCDK::ItemList>(5, "ItemList"),
    });
    return info;
}

// For an optional record, a second occurrence of its tag in one body merges into the first instead
// of replacing it. Scalars and texts simply take the last value.
const RecordInfo& MsgGetItemData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetItemData>({
        Field<&MsgGetItemData::Result>(2, "Result"),
        Field<&MsgGetItemData::ItemData>(3, "ItemData"),
    });
    return info;
}

// Result is 2 and ItemDic 3, the reverse of MsgGMGetItem and MsgShowAD. Between a scalar and a map
// such a mix-up does not pass unnoticed: one is a varint, the other length-delimited, and Expect
// throws.
const RecordInfo& MsgAddResItem::Fields() {
    static const RecordInfo info = MessageFields<MsgAddResItem>({
        Field<&MsgAddResItem::Result>(2, "Result"),
        Field<&MsgAddResItem::ItemDic>(3, "ItemDic"),
    });
    return info;
}

// A list member is decoded by appending in order of arrival, so element order survives. Decoding
// into an object that is already filled would lengthen the list, whereas FromJson clears it first.
const RecordInfo& MsgGMAddFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgGMAddFaBao>({
        Field<&MsgGMAddFaBao::ItemDic>(2, "ItemDic"),
        Field<&MsgGMAddFaBao::Result>(3, "Result"),
        Field<&MsgGMAddFaBao::FaBaoDataList>(4, "FaBaoDataList"),
    });
    return info;
}

const RecordInfo& MsgUseXiuWeiDan::Fields() {
    static const RecordInfo info = MessageFields<MsgUseXiuWeiDan>({
        Field<&MsgUseXiuWeiDan::ItemID>(2, "ItemID"),
        Field<&MsgUseXiuWeiDan::Result>(3, "Result"),
    });
    return info;
}

// A map is written in key order, because that is how std::map iterates. Two equal maps therefore
// give the same bytes, however they were filled.
const RecordInfo& MsgDuJie::Fields() {
    static const RecordInfo info = MessageFields<MsgDuJie>({
        Field<&MsgDuJie::DuJieDanDic>(2, "DuJieDanDic"),
        Field<&MsgDuJie::Result>(3, "Result"),
    });
    return info;
}

const RecordInfo& MsgGetTaskCollectData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetTaskCollectData>({
        Field<&MsgGetTaskCollectData::TaskCollectData>(2, "TaskCollectData"),
    });
    return info;
}

const RecordInfo& MsgMonsterDrop::Fields() {
    static const RecordInfo info = MessageFields<MsgMonsterDrop>({
        Field<&MsgMonsterDrop::RandomID>(2, "RandomID"),
        Field<&MsgMonsterDrop::DropItemDic>(3, "DropItemDic"),
    });
    return info;
}

// DropItemDic moves to tag 4, against 3 in MsgMonsterDrop, because two fields come before it.
const RecordInfo& MsgKuangShiDrop::Fields() {
    static const RecordInfo info = MessageFields<MsgKuangShiDrop>({
        Field<&MsgKuangShiDrop::ResourceID>(2, "ResourceID"),
        Field<&MsgKuangShiDrop::PositionID>(3, "PositionID"),
        Field<&MsgKuangShiDrop::DropItemDic>(4, "DropItemDic"),
    });
    return info;
}

// Result and GameResult are separate fields, at tags 3 and 5, and so are ItemDic and ItemList, at
// 2 and 6. Filling one of a pair does not fill the other.
const RecordInfo& MsgBattleGameOver::Fields() {
    static const RecordInfo info = MessageFields<MsgBattleGameOver>({
        Field<&MsgBattleGameOver::ItemDic>(2, "ItemDic"),
        Field<&MsgBattleGameOver::Result>(3, "Result"),
        Field<&MsgBattleGameOver::MapID>(4, "MapID"),
        Field<&MsgBattleGameOver::GameResult>(5, "GameResult"),
        Field<&MsgBattleGameOver::ItemList>(6, "ItemList"),
    });
    return info;
}

// MapID is tag 2 here and 4 in MsgBattleGameOver.
const RecordInfo& MsgChallengeShenYuan::Fields() {
    static const RecordInfo info = MessageFields<MsgChallengeShenYuan>({
        Field<&MsgChallengeShenYuan::MapID>(2, "MapID"),
        Field<&MsgChallengeShenYuan::Result>(3, "Result"),
    });
    return info;
}

// From this table to the end Result has tag 2, except in MsgGetMapData (3) and MsgUseItem (4);
// MsgBoBingStartGame and MsgTest have none.
const RecordInfo& MsgGetEquipData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetEquipData>({
        Field<&MsgGetEquipData::Result>(2, "Result"),
        Field<&MsgGetEquipData::EquipData>(3, "EquipData"),
    });
    return info;
}

// MsgUnfixEquip, MsgClickNewEquip, MsgLockEquip and MsgUpEquipLevel repeat these two lines. They
// cannot share one table, because the functions made by Field cast the object to the class named
// in the member pointer.
const RecordInfo& MsgDressEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgDressEquip>({
        Field<&MsgDressEquip::Result>(2, "Result"),
        Field<&MsgDressEquip::Index>(3, "Index"),
    });
    return info;
}

// OldIndex and NewIndex share a prefix-free pair of tags, 3 and 4; if their types match,
// exchanging the numbers raises no error and reverses the change.
const RecordInfo& MsgChangeEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgChangeEquip>({
        Field<&MsgChangeEquip::Result>(2, "Result"),
        Field<&MsgChangeEquip::OldIndex>(3, "OldIndex"),
        Field<&MsgChangeEquip::NewIndex>(4, "NewIndex"),
    });
    return info;
}

// When a table is copied, the class must be changed in each line. FieldInfo keeps no trace of the
// owner, so a leftover &MsgDressEquip::Index would compile here and treat the object as the wrong
// class.
const RecordInfo& MsgUnfixEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgUnfixEquip>({
        Field<&MsgUnfixEquip::Result>(2, "Result"),
        Field<&MsgUnfixEquip::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgClickNewEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgClickNewEquip>({
        Field<&MsgClickNewEquip::Result>(2, "Result"),
        Field<&MsgClickNewEquip::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgLockEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgLockEquip>({
        Field<&MsgLockEquip::Result>(2, "Result"),
        Field<&MsgLockEquip::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgResolveEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgResolveEquip>({
        Field<&MsgResolveEquip::Result>(2, "Result"),
        Field<&MsgResolveEquip::ResolveEquipDic>(3, "ResolveEquipDic"),
        Field<&MsgResolveEquip::ResolveHarvestDic>(4, "ResolveHarvestDic"),
    });
    return info;
}

const RecordInfo& MsgDuanZaoEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgDuanZaoEquip>({
        Field<&MsgDuanZaoEquip::Result>(2, "Result"),
        Field<&MsgDuanZaoEquip::DuanZaoEquipDic>(3, "DuanZaoEquipDic"),
        Field<&MsgDuanZaoEquip::EquipDataList>(4, "EquipDataList"),
    });
    return info;
}

const RecordInfo& MsgUpEquipLevel::Fields() {
    static const RecordInfo info = MessageFields<MsgUpEquipLevel>({
        Field<&MsgUpEquipLevel::Result>(2, "Result"),
        Field<&MsgUpEquipLevel::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgUnlockQianKunDai::Fields() {
    static const RecordInfo info = MessageFields<MsgUnlockQianKunDai>({
        Field<&MsgUnlockQianKunDai::Result>(2, "Result"),
        Field<&MsgUnlockQianKunDai::UseItemID>(3, "UseItemID"),
        Field<&MsgUnlockQianKunDai::UseCount>(4, "UseCount"),
        Field<&MsgUnlockQianKunDai::ItemList>(5, "ItemList"),
    });
    return info;
}

// MapData comes first and Result second, against the tables around it.
const RecordInfo& MsgGetMapData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetMapData>({
        Field<&MsgGetMapData::MapData>(2, "MapData"),
        Field<&MsgGetMapData::Result>(3, "Result"),
    });
    return info;
}

const RecordInfo& MsgGetShangDianData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetShangDianData>({
        Field<&MsgGetShangDianData::Result>(2, "Result"),
        Field<&MsgGetShangDianData::ShangDianData>(3, "ShangDianData"),
    });
    return info;
}

// JSON object keys are text, so in a map keyed by int the key 12 appears as "12" and is parsed
// back to a number on the way in.
const RecordInfo& MsgSellItem::Fields() {
    static const RecordInfo info = MessageFields<MsgSellItem>({
        Field<&MsgSellItem::Result>(2, "Result"),
        Field<&MsgSellItem::SellPropDic>(3, "SellPropDic"),
        Field<&MsgSellItem::SellEquipDic>(4, "SellEquipDic"),
    });
    return info;
}

const RecordInfo& MsgGetShopSellData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetShopSellData>({
        Field<&MsgGetShopSellData::Result>(2, "Result"),
        Field<&MsgGetShopSellData::ShopSellData>(3, "ShopSellData"),
        Field<&MsgGetShopSellData::ShopType>(4, "ShopType"),
        Field<&MsgGetShopSellData::ShopFloor>(5, "ShopFloor"),
    });
    return info;
}

// ShopType is 3 and ShopFloor 4 here; MsgGetShopSellData has them at 4 and 5, and MsgRobShop turns
// them round, floor 3 and type 4. If both are scalars, the wrong order decodes without complaint
// and only the values are swapped.
const RecordInfo& MsgBuyShopItem::Fields() {
    static const RecordInfo info = MessageFields<MsgBuyShopItem>({
        Field<&MsgBuyShopItem::Result>(2, "Result"),
        Field<&MsgBuyShopItem::ShopType>(3, "ShopType"),
        Field<&MsgBuyShopItem::ShopFloor>(4, "ShopFloor"),
        Field<&MsgBuyShopItem::ShopIndex>(5, "ShopIndex"),
        Field<&MsgBuyShopItem::BuyCount>(6, "BuyCount"),
        Field<&MsgBuyShopItem::ItemList>(7, "ItemList"),
    });
    return info;
}

const RecordInfo& MsgGuardShop::Fields() {
    static const RecordInfo info = MessageFields<MsgGuardShop>({
        Field<&MsgGuardShop::Result>(2, "Result"),
        Field<&MsgGuardShop::ShopFloor>(3, "ShopFloor"),
        Field<&MsgGuardShop::CharacterBattleItem>(4, "CharacterBattleItem"),
    });
    return info;
}

// ShopType at tag 4 moves CharacterBattleItem to 5; in MsgGuardShop, which has no ShopType, it is
// 4.
const RecordInfo& MsgRobShop::Fields() {
    static const RecordInfo info = MessageFields<MsgRobShop>({
        Field<&MsgRobShop::Result>(2, "Result"),
        Field<&MsgRobShop::ShopFloor>(3, "ShopFloor"),
        Field<&MsgRobShop::ShopType>(4, "ShopType"),
        Field<&MsgRobShop::CharacterBattleItem>(5, "CharacterBattleItem"),
    });
    return info;
}

const RecordInfo& MsgGetGuardAward::Fields() {
    static const RecordInfo info = MessageFields<MsgGetGuardAward>({
        Field<&MsgGetGuardAward::Result>(2, "Result"),
        Field<&MsgGetGuardAward::ItemList>(3, "ItemList"),
    });
    return info;
}

// "BattleResule" is the JSON key as spelt, and it is separate from Result.
const RecordInfo& MsgRobShopGameOver::Fields() {
    static const RecordInfo info = MessageFields<MsgRobShopGameOver>({
        Field<&MsgRobShopGameOver::Result>(2, "Result"),
        Field<&MsgRobShopGameOver::BattleResule>(3, "BattleResule"),
        Field<&MsgRobShopGameOver::ItemList>(4, "ItemList"),
    });
    return info;
}

const RecordInfo& MsgGetFaBaoData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetFaBaoData>({
        Field<&MsgGetFaBaoData::Result>(2, "Result"),
        Field<&MsgGetFaBaoData::FaBaoData>(3, "FaBaoData"),
    });
    return info;
}

const RecordInfo& MsgDressFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgDressFaBao>({
        Field<&MsgDressFaBao::Result>(2, "Result"),
        Field<&MsgDressFaBao::Index>(3, "Index"),
        Field<&MsgDressFaBao::DressPosition>(4, "DressPosition"),
    });
    return info;
}

// The second index moves DressPosition to tag 5, from 4 in MsgDressFaBao.
const RecordInfo& MsgChangeFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgChangeFaBao>({
        Field<&MsgChangeFaBao::Result>(2, "Result"),
        Field<&MsgChangeFaBao::OldIndex>(3, "OldIndex"),
        Field<&MsgChangeFaBao::NewIndex>(4, "NewIndex"),
        Field<&MsgChangeFaBao::DressPosition>(5, "DressPosition"),
    });
    return info;
}

const RecordInfo& MsgUnfixFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgUnfixFaBao>({
        Field<&MsgUnfixFaBao::Result>(2, "Result"),
        Field<&MsgUnfixFaBao::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgClickNewFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgClickNewFaBao>({
        Field<&MsgClickNewFaBao::Result>(2, "Result"),
        Field<&MsgClickNewFaBao::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgLockFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgLockFaBao>({
        Field<&MsgLockFaBao::Result>(2, "Result"),
        Field<&MsgLockFaBao::Index>(3, "Index"),
    });
    return info;
}

const RecordInfo& MsgGetFuBenData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetFuBenData>({
        Field<&MsgGetFuBenData::Result>(2, "Result"),
        Field<&MsgGetFuBenData::FuBenData>(3, "FuBenData"),
        Field<&MsgGetFuBenData::FuBenID>(4, "FuBenID"),
    });
    return info;
}

// FuBenID is tag 3 here but 4 in MsgGetFuBenData. The level is called ChallengeHardLevel in this
// message and HardLevel in the FuBen tables that follow, so the JSON keys differ too.
const RecordInfo& MsgChallengeFuBen::Fields() {
    static const RecordInfo info = MessageFields<MsgChallengeFuBen>({
        Field<&MsgChallengeFuBen::Result>(2, "Result"),
        Field<&MsgChallengeFuBen::FuBenID>(3, "FuBenID"),
        Field<&MsgChallengeFuBen::ChallengeHardLevel>(4, "ChallengeHardLevel"),
    });
    return info;
}

// The index is named EquipIndex here, while MsgUnfixFuBenEquip calls the field at the same tag 3
// "Index". Bytes do not show the difference, but JSON does.
const RecordInfo& MsgDressFuBenEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgDressFuBenEquip>({
        Field<&MsgDressFuBenEquip::Result>(2, "Result"),
        Field<&MsgDressFuBenEquip::EquipIndex>(3, "EquipIndex"),
        Field<&MsgDressFuBenEquip::FuBenID>(4, "FuBenID"),
        Field<&MsgDressFuBenEquip::HardLevel>(5, "HardLevel"),
        Field<&MsgDressFuBenEquip::FangAnIndex>(6, "FangAnIndex"),
    });
    return info;
}

// Two indexes instead of one move FuBenID, HardLevel and FangAnIndex from 4, 5, 6 to 5, 6, 7.
const RecordInfo& MsgChangeFuBenEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgChangeFuBenEquip>({
        Field<&MsgChangeFuBenEquip::Result>(2, "Result"),
        Field<&MsgChangeFuBenEquip::OldIndex>(3, "OldIndex"),
        Field<&MsgChangeFuBenEquip::NewIndex>(4, "NewIndex"),
        Field<&MsgChangeFuBenEquip::FuBenID>(5, "FuBenID"),
        Field<&MsgChangeFuBenEquip::HardLevel>(6, "HardLevel"),
        Field<&MsgChangeFuBenEquip::FangAnIndex>(7, "FangAnIndex"),
    });
    return info;
}

const RecordInfo& MsgUnfixFuBenEquip::Fields() {
    static const RecordInfo info = MessageFields<MsgUnfixFuBenEquip>({
        Field<&MsgUnfixFuBenEquip::Result>(2, "Result"),
        Field<&MsgUnfixFuBenEquip::Index>(3, "Index"),
        Field<&MsgUnfixFuBenEquip::FuBenID>(4, "FuBenID"),
        Field<&MsgUnfixFuBenEquip::HardLevel>(5, "HardLevel"),
        Field<&MsgUnfixFuBenEquip::FangAnIndex>(6, "FangAnIndex"),
    });
    return info;
}

const RecordInfo& MsgDressFuBenFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgDressFuBenFaBao>({
        Field<&MsgDressFuBenFaBao::Result>(2, "Result"),
        Field<&MsgDressFuBenFaBao::Index>(3, "Index"),
        Field<&MsgDressFuBenFaBao::DressPosition>(4, "DressPosition"),
        Field<&MsgDressFuBenFaBao::FuBenID>(5, "FuBenID"),
        Field<&MsgDressFuBenFaBao::HardLevel>(6, "HardLevel"),
        Field<&MsgDressFuBenFaBao::FangAnIndex>(7, "FangAnIndex"),
    });
    return info;
}

// Both a second index and DressPosition come before the shared trio, so FuBenID, HardLevel and
// FangAnIndex are at 6, 7 and 8. They are at 5, 6, 7 in MsgDressFuBenFaBao and back at 4, 5, 6 in
// MsgUnfixFuBenFaBao.
const RecordInfo& MsgChangeFuBenFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgChangeFuBenFaBao>({
        Field<&MsgChangeFuBenFaBao::Result>(2, "Result"),
        Field<&MsgChangeFuBenFaBao::OldIndex>(3, "OldIndex"),
        Field<&MsgChangeFuBenFaBao::NewIndex>(4, "NewIndex"),
        Field<&MsgChangeFuBenFaBao::DressPosition>(5, "DressPosition"),
        Field<&MsgChangeFuBenFaBao::FuBenID>(6, "FuBenID"),
        Field<&MsgChangeFuBenFaBao::HardLevel>(7, "HardLevel"),
        Field<&MsgChangeFuBenFaBao::FangAnIndex>(8, "FangAnIndex"),
    });
    return info;
}

const RecordInfo& MsgUnfixFuBenFaBao::Fields() {
    static const RecordInfo info = MessageFields<MsgUnfixFuBenFaBao>({
        Field<&MsgUnfixFuBenFaBao::Result>(2, "Result"),
        Field<&MsgUnfixFuBenFaBao::Index>(3, "Index"),
        Field<&MsgUnfixFuBenFaBao::FuBenID>(4, "FuBenID"),
        Field<&MsgUnfixFuBenFaBao::HardLevel>(5, "HardLevel"),
        Field<&MsgUnfixFuBenFaBao::FangAnIndex>(6, "FangAnIndex"),
    });
    return info;
}

// No field here uses tag 3. FindTag(3) meets -1 in the tag index and returns null, so Decode skips
// such a field, while 4 and 5 still lead to FuBenID and HardLevel.
const RecordInfo& MsgAddFuBenFangAn::Fields() {
    static const RecordInfo info = MessageFields<MsgAddFuBenFangAn>({
        Field<&MsgAddFuBenFangAn::Result>(2, "Result"),
        Field<&MsgAddFuBenFangAn::FuBenID>(4, "FuBenID"),
        Field<&MsgAddFuBenFangAn::HardLevel>(5, "HardLevel"),
    });
    return info;
}

// UseItemID, UseCount and Result are 2, 3 and 4; in MsgUnlockQianKunDai the same names have 3, 4
// and 2. Only ItemList, at 5, agrees.
const RecordInfo& MsgUseItem::Fields() {
    static const RecordInfo info = MessageFields<MsgUseItem>({
        Field<&MsgUseItem::UseItemID>(2, "UseItemID"),
        Field<&MsgUseItem::UseCount>(3, "UseCount"),
        Field<&MsgUseItem::Result>(4, "Result"),
        Field<&MsgUseItem::ItemList>(5, "ItemList"),
    });
    return info;
}

const RecordInfo& MsgGetMainTaskData::Fields() {
    static const RecordInfo info = MessageFields<MsgGetMainTaskData>({
        Field<&MsgGetMainTaskData::Result>(2, "Result"),
        Field<&MsgGetMainTaskData::MainTaskData>(3, "MainTaskData"),
    });
    return info;
}

// MsgFinishMainTask and MsgGetNextMainTask have the same two fields at the same tags, so the three
// differ by kind alone.
const RecordInfo& MsgGetMainTask::Fields() {
    static const RecordInfo info = MessageFields<MsgGetMainTask>({
        Field<&MsgGetMainTask::Result>(2, "Result"),
        Field<&MsgGetMainTask::MainTaskID>(3, "MainTaskID"),
    });
    return info;
}

const RecordInfo& MsgFinishMainTask::Fields() {
    static const RecordInfo info = MessageFields<MsgFinishMainTask>({
        Field<&MsgFinishMainTask::Result>(2, "Result"),
        Field<&MsgFinishMainTask::MainTaskID>(3, "MainTaskID"),
    });
    return info;
}

const RecordInfo& MsgGetNextMainTask::Fields() {
    static const RecordInfo info = MessageFields<MsgGetNextMainTask>({
        Field<&MsgGetNextMainTask::Result>(2, "Result"),
        Field<&MsgGetNextMainTask::MainTaskID>(3, "MainTaskID"),
    });
    return info;
}

// Name is a field of the message here, not the class name that RecordInfo::Name() returns.
const RecordInfo& MsgBoBingPePei::Fields() {
    static const RecordInfo info = MessageFields<MsgBoBingPePei>({
        Field<&MsgBoBingPePei::Result>(2, "Result"),
        Field<&MsgBoBingPePei::ItemList>(3, "ItemList"),
        Field<&MsgBoBingPePei::Name>(4, "Name"),
        Field<&MsgBoBingPePei::BoBingRoom>(5, "BoBingRoom"),
        Field<&MsgBoBingPePei::RoomLevel>(6, "RoomLevel"),
    });
    return info;
}

const RecordInfo& MsgBoBingEnterRoom::Fields() {
    static const RecordInfo info = MessageFields<MsgBoBingEnterRoom>({
        Field<&MsgBoBingEnterRoom::Result>(2, "Result"),
    });
    return info;
}

// BoBingRoom is tag 2 here and 5 in MsgBoBingPePei.
const RecordInfo& MsgBoBingStartGame::Fields() {
    static const RecordInfo info = MessageFields<MsgBoBingStartGame>({
        Field<&MsgBoBingStartGame::BoBingRoom>(2, "BoBingRoom"),
    });
    return info;
}

const RecordInfo& MsgTest::Fields() {
    static const RecordInfo info = MessageFields<MsgTest>({
        Field<&MsgTest::ReqContent>(2, "ReqContent"),
        Field<&MsgTest::RecContent>(3, "RecContent"),
    });
    return info;
}

namespace {

// Ties one protocol number to the way its object is made and its table is reached. With nothing
// but plain values and function pointers in it, the list below can be a compile-time constant that
// needs no work at start-up.
struct MessageKind {
    ProtocolEnum Kind;
    std::unique_ptr<MsgBase> (*Create)();
    // A function and not the table itself, since the table exists only after the first call to
    // Fields().
    const RecordInfo& (*Fields)();
};

// An entry names its class once, and the number, the maker and the table all come from that M, so
// they cannot belong to different classes.
template <class M>
constexpr MessageKind KindOf() {
    // The lambda captures nothing, which lets it become a plain function pointer. It must return
    // unique_ptr<MsgBase> by name: a bare make_unique<M>() would make its return type
    // unique_ptr<M>, which does not fit Create.
    return {M::kKind, [] { return std::unique_ptr<MsgBase>(std::make_unique<M>()); }, &M::Fields};
}

// In number order, for the binary search below.
constexpr MessageKind kMessageKinds[] = {
    KindOf<MsgSecret>(),
    KindOf<MsgPing>(),
    KindOf<MsgRegister>(),
    KindOf<MsgLogin>(),
    KindOf<MsgCheckName>(),
    KindOf<MsgCreateCharacter>(),
    KindOf<MsgGetPlotData>(),
    KindOf<MsgUnLockPlot>(),
    KindOf<MsgUnLockConsumePlot>(),
    KindOf<MsgChangeStayScene>(),
    KindOf<MsgGetProductionData>(),
    KindOf<MsgProduction>(),
    KindOf<MsgCalculateHarves>(),
    KindOf<MsgGetHarves>(),
    KindOf<MsgGetLianDanPeiFang>(),
    KindOf<MsgLianDan>(),
    KindOf<MsgGetZongMenMessage>(),
    KindOf<MsgGetChengJiuAward>(),
    KindOf<MsgUpZhiWuLevel>(),
    KindOf<MsgGetXiuLianTaiData>(),
    KindOf<MsgGetXuanShangTask>(),
    KindOf<MsgXuanShangSubmitItem>(),
    KindOf<MsgXuanShangFinishTask>(),
    KindOf<MsgGMGetItem>(),
    KindOf<MsgGMUpLevel>(),
    KindOf<MsgGMUpZhiWu>(),
    KindOf<MsgShowAD>(),
    KindOf<MsgDuiHuanCDK>(),
    KindOf<MsgGetItemData>(),
    KindOf<MsgAddResItem>(),
    KindOf<MsgGMAddFaBao>(),
    KindOf<MsgUseXiuWeiDan>(),
    KindOf<MsgDuJie>(),
    KindOf<MsgGetTaskCollectData>(),
    KindOf<MsgMonsterDrop>(),
    KindOf<MsgKuangShiDrop>(),
    KindOf<MsgBattleGameOver>(),
    KindOf<MsgChallengeShenYuan>(),
    KindOf<MsgGetEquipData>(),
    KindOf<MsgDressEquip>(),
    KindOf<MsgChangeEquip>(),
    KindOf<MsgUnfixEquip>(),
    KindOf<MsgClickNewEquip>(),
    KindOf<MsgLockEquip>(),
    KindOf<MsgResolveEquip>(),
    KindOf<MsgDuanZaoEquip>(),
    KindOf<MsgUpEquipLevel>(),
    KindOf<MsgUnlockQianKunDai>(),
    KindOf<MsgGetMapData>(),
    KindOf<MsgGetShangDianData>(),
    KindOf<MsgSellItem>(),
    KindOf<MsgGetShopSellData>(),
    KindOf<MsgBuyShopItem>(),
    KindOf<MsgGuardShop>(),
    KindOf<MsgRobShop>(),
    KindOf<MsgGetGuardAward>(),
    KindOf<MsgRobShopGameOver>(),
    KindOf<MsgGetFaBaoData>(),
    KindOf<MsgDressFaBao>(),
    KindOf<MsgChangeFaBao>(),
    KindOf<MsgUnfixFaBao>(),
    KindOf<MsgClickNewFaBao>(),
    KindOf<MsgLockFaBao>(),
    KindOf<MsgGetFuBenData>(),
    KindOf<MsgChallengeFuBen>(),
    KindOf<MsgDressFuBenEquip>(),
    KindOf<MsgChangeFuBenEquip>(),
    KindOf<MsgUnfixFuBenEquip>(),
    KindOf<MsgDressFuBenFaBao>(),
    KindOf<MsgChangeFuBenFaBao>(),
    KindOf<MsgUnfixFuBenFaBao>(),
    KindOf<MsgAddFuBenFangAn>(),
    KindOf<MsgUseItem>(),
    KindOf<MsgGetMainTaskData>(),
    KindOf<MsgGetMainTask>(),
    KindOf<MsgFinishMainTask>(),
    KindOf<MsgGetNextMainTask>(),
    KindOf<MsgBoBingPePei>(),
    KindOf<MsgBoBingEnterRoom>(),
    KindOf<MsgBoBingStartGame>(),
    KindOf<MsgTest>(),
};

// Depends on kMessageKinds being sorted by Kind. The search can pass over an entry that is out of
// place, and that kind would then be reported as having no message class although it is listed.
const MessageKind* FindKind(ProtocolEnum kind) {
    // Stops at the first entry whose Kind is not less than the one asked for. With kinds 1, 2 and
    // 5 in a list, asking for 3 stops at 5, and asking for 6 stops at the end.
    const auto it = std::lower_bound(std::begin(kMessageKinds), std::end(kMessageKinds), kind,
                                     [](const MessageKind& k, ProtocolEnum v) { return k.Kind < v; });
    // The end must be ruled out first, because there is no entry to read there. Comparing Kind
    // then turns a stop at a larger number, such as 5 when 3 was asked for, into null.
    return it != std::end(kMessageKinds) && it->Kind == kind ? &*it : nullptr;
}

}  // namespace

// DecodeMessage and MessageFromJson both begin here and turn a null into error text. Each
// successful call makes a new object, which the caller owns.
std::unique_ptr<MsgBase> CreateMessage(ProtocolEnum kind) {
    const MessageKind* found = FindKind(kind);
    return found != nullptr ? found->Create() : nullptr;
}

// Reaches a table without making a message. The pointer leads to the static inside Fields(), so
// the caller must not delete it, and repeated calls for one kind return the same address.
const RecordInfo* MessageFieldTable(ProtocolEnum kind) {
    const MessageKind* found = FindKind(kind);
    return found != nullptr ? &found->Fields() : nullptr;
}

}  // namespace NetWork
