/*
 * Draws the description of one item, piece of equipment or treasure and carries out its use, lock
 * and upgrade buttons. Opening blanks the panel, then one InitItem overload fills it and records
 * the subject: m_ItemID for a plain item, m_EquipData for equipment. The button handlers read
 * those two to decide whether they apply, so an overload that sets one clears the other. Use and
 * lock go to the server and the panel changes in the reply. Closing broadcasts an event, and the
 * end of an upgrade arrives as one and causes a redraw.
 */
#include "gear/bag/ItemIntroduceWnd.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/core/PathDefine.h"
#include "base/events/EventCenter.h"
#include "base/text/StringTools.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "gear/EquipText.h"
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "shell/core/GameRoot.h"
#include "state/DataSvc.h"

namespace {

// ItemCfg.UseType values that let the player choose a count to use.
constexpr int kBatchUse = 2;
constexpr int kChooseUse = 3;
// ItemCfg.UseEffect values.
constexpr int kGetItem = 1;
constexpr int kReduceBaoShiDu = 2;
constexpr int kAddJingLi = 3;

// A function-local static is built on first use, so the hook can be set before any window exists,
// and all windows share it. Until it is set the function is empty and tests false.
std::function<void(const NetWork::EquipData&)>& Upgrade() {
    static std::function<void(const NetWork::EquipData&)> open;
    return open;
}

}  // namespace

// The button's visibility is decided when a piece is drawn, so a hook set while one is on show
// appears at the next InitItem.
void ItemIntroduceWnd::SetUpgrade(std::function<void(const EquipData&)> openUpgrade) {
    Upgrade() = std::move(openUpgrade);
}

void ItemIntroduceWnd::Start() {
    MaskCloseButton->OnClick.AddListener([this] { Close(); });
    // The slider reports a float, which is rounded to the nearest whole count: 2.6 gives 3, where
    // a plain cast would give 2.
    ChooseCountSlider->OnValueChanged.AddListener(
        [this](float value) { useCount(static_cast<int>(std::lround(value))); });
    // The minus button stops at 1 and the plus button at the number held: with 5 held and 5
    // chosen, min(5, 6) stays 5.
    ReduceCountButton->OnClick.AddListener([this] { useCount(std::max(1, m_UseCount - 1)); });
    AddCountButton->OnClick.AddListener([this] { useCount(std::min(Held(), m_UseCount + 1)); });
    UseButton->OnClick.AddListener([this] { ClickUse(); });
    // Both lock buttons share one handler, since the request names only the piece and the reply
    // says which state it ended in.
    LockButton->OnClick.AddListener([this] { ClickLock(); });
    UnLockButton->OnClick.AddListener([this] { ClickLock(); });
    UpLevelButton->OnClick.AddListener([this] {
        if (m_EquipData && Upgrade()) Upgrade()(*m_EquipData);
    });
    EventCenter::AddListener(EventSysType::UpEquipWndClose, CallBack<>(this, &ItemIntroduceWnd::OnUpEquipWndClose));
    m_Listening = true;
}

// A window destroyed before its Start ran has subscribed to nothing, which m_Listening records.
// The callback is rebuilt from the same object and method that Start used.
void ItemIntroduceWnd::OnDestroy() {
    if (!m_Listening) return;
    EventCenter::RemoveListener(EventSysType::UpEquipWndClose, CallBack<>(this, &ItemIntroduceWnd::OnUpEquipWndClose));
}

// The blank state matters beyond tidiness: it is what remains on screen when InitItem finds no row
// for the id, and what a treasure is shown over.
void ItemIntroduceWnd::InitWnd() {
    WindowRoot::InitWnd();
    m_ItemID = -1;
    m_EquipData.reset();
    m_FaBaoData.reset();
    ShowNothing();
}

void ItemIntroduceWnd::ShowNothing() {
    for (engine::Text* line : {NameText, ItemTypeText, ItemLevelText}) SetText(line, "");
    for (engine::Node* part : {ItemIntroduceObj, EquipIntroduceObj, ChooseCountFunctionObj, ButtonGroupObj})
        SetActive(part, false);
    for (engine::Component* part : std::initializer_list<engine::Component*>{BoundStateText, ZhanLiText, LockButton,
                                                                             UnLockButton, QualityImage, ItemIconImage})
        SetActive(part, false);
}

// Broadcast after the base class has cleaned up. An open bag answers by redrawing its current
// page.
void ItemIntroduceWnd::ClearWnd() {
    WindowRoot::ClearWnd();
    EventCenter::Broadcast(EventSysType::ItemIntroduceWndClose);
}

// Stores the count as given, so callers keep it in range. The slider is moved without notifying
// because its listener calls this method again. With 3 chosen of 10 held the text ends in "3 /
// 10".
void ItemIntroduceWnd::useCount(int count) {
    m_UseCount = count;
    ChooseCountSlider->SetValueWithoutNotify(static_cast<float>(count));
    SetText(ChooseCountText, "使用: " + std::to_string(count) + " / " + std::to_string(Held()));
}

// Asks the data service afresh on each call, so limits follow the store. With no plain item shown
// it is 0.
int ItemIntroduceWnd::Held() const { return m_ItemID < 0 ? 0 : dataSvc->GetItemNum(m_ItemID); }

// Quality selects both the frame and the quality picture by number: for 3, "3" is appended to each
// path prefix.
void ItemIntroduceWnd::ShowPicture(const ItemCfg& row) {
    SetImage(PinJieImage, PathDefine::QualityTip + std::to_string(row.Quality));
    SetImage(QualityImage, PathDefine::QualityFx + std::to_string(row.Quality));
    SetImage(ItemIconImage, PathDefine::ItemIconImage + row.Icon);
    SetActive(QualityImage, true);
    SetActive(ItemIconImage, true);
    SetActive(ZhanLiText, false);
}

void ItemIntroduceWnd::InitItem(int itemID, bool onlyShow) {
    const ItemCfg* row = resSvc->GetItemCfg(itemID);
    if (!row) return;
    // Set before ShowItemButtons, whose slider limit and count text come from Held(), which reads
    // this id.
    m_ItemID = itemID;
    m_EquipData.reset();
    ShowPicture(*row);
    SetText(NameText, row->Name);
    SetActive(BoundStateText, false);
    SetActive(LockButton, false);
    SetActive(UnLockButton, false);
    SetText(ItemTypeText, "类型：" + StringTools::GetItemType(row->Type));
    SetText(ItemLevelText, "品阶：" + StringTools::GetPinJie(row->ItemLevel));
    SetActive(ItemIntroduceObj, true);
    SetText(ItemIntroduceText, row->Description);
    SetActive(EquipIntroduceObj, false);
    ShowItemButtons(*row, onlyShow);
}

void ItemIntroduceWnd::ShowItemButtons(const ItemCfg& row, bool onlyShow) {
    SetActive(UpLevelButton, false);
    // Starts from everything hidden, so buttons left by an earlier item cannot linger when this
    // one is not usable.
    SetActive(SellButton, false);
    SetActive(UseButton, false);
    SetActive(ChooseCountFunctionObj, false);
    SetActive(FunctionObj, false);
    // Only use types 2 and 3 get the chooser; type 1, or a view opened with onlyShow, ends with no
    // actions.
    const bool usable = !onlyShow && (row.UseType == kBatchUse || row.UseType == kChooseUse);
    SetActive(ButtonGroupObj, usable);
    if (!usable) return;
    SetActive(ChooseCountFunctionObj, true);
    // The maximum never drops below 1, the count chosen next. If none are held, ClickUse still
    // refuses, as 1 is more than 0.
    ChooseCountSlider->SetMaxValue(static_cast<float>(std::max(1, Held())));
    useCount(1);
    SetActive(UseButton, true);
}

void ItemIntroduceWnd::InitItem(const EquipData& equip, bool onlyShow) {
    const ItemCfg* row = resSvc->GetItemCfg(equip.ItemID);
    if (!row) return;
    // Equipment has no count to use; -1 makes Held() return 0 and ClickUse return at once.
    m_ItemID = -1;
    // A copy is kept, so the lock reply can alter it and the upgrade hook can be given it later.
    m_EquipData = equip;
    ShowPicture(*row);
    SetActive(BoundStateText, true);
    SetText(BoundStateText, StringTools::GetEquipBoundState(static_cast<int>(equip.EquipBoundState)));
    ShowLock(equip.LockState);
    SetText(ItemLevelText, "境界：" + StringTools::SetStringLevel(row->ItemLevel, true));
    SetActive(ItemIntroduceObj, false);
    SetActive(EquipIntroduceObj, true);
    ShowEquipText(equip);
    SetActive(ChooseCountFunctionObj, false);
    // Besides hiding the actions, this node's active state serves as the record of onlyShow, which
    // OnUpEquipWndClose reads back when it redraws.
    SetActive(ButtonGroupObj, !onlyShow);
    SetActive(UpLevelButton, !onlyShow && static_cast<bool>(Upgrade()));
    SetActive(SellButton, false);
    SetActive(UseButton, false);
}

// The whole list of owned equipment goes in along with the piece; if there is no list yet, an
// empty one stands in.
void ItemIntroduceWnd::ShowEquipText(const EquipData& equip) {
    const EquipText text =
        DescribeEquip(*resSvc, equip, dataSvc->GetEquipDataList().value_or(std::vector<EquipData>{}));
    SetText(NameText, text.Name);
    SetText(ItemTypeText, text.TypeLine);
    SetActive(SkillMessageGroupObj, !text.Skill.empty());
    SetText(SkillText, text.Skill);
    SetActive(Attribute2Text, text.Attributes.size() > 1);
    SetText(Attribute1Text, text.Attributes.empty() ? std::string{} : text.Attributes[0]);
    if (text.Attributes.size() > 1) SetText(Attribute2Text, text.Attributes[1]);
    // The suit group shows if at least one line has text, and then the empty lines are hidden one
    // by one. The loop indexes three widgets, so Suits may hold at most three entries.
    const bool suit = std::any_of(text.Suits.begin(), text.Suits.end(), [](const auto& line) { return !line.empty(); });
    SetActive(SuitMessageGroupObj, suit);
    engine::Text* lines[] = {Suit1Text, Suit2Text, Suit3Text};
    for (size_t i = 0; i < text.Suits.size(); ++i) {
        SetActive(lines[i], !text.Suits[i].empty());
        SetText(lines[i], text.Suits[i]);
    }
}

void ItemIntroduceWnd::ShowLock(bool locked) {
    SetActive(LockButton, locked);
    SetActive(UnLockButton, !locked);
}

// Clearing the other two subjects leaves the use, lock and upgrade handlers with nothing to act
// on.
void ItemIntroduceWnd::InitItem(const FaBaoData& treasure) {
    m_ItemID = -1;
    m_EquipData.reset();
    m_FaBaoData = treasure;
}

void ItemIntroduceWnd::ClickUse() {
    if (m_ItemID < 0) return;
    // The count is checked again at the click because the store may have shrunk since it was
    // chosen: 3 chosen with 2 left gives the tip and sends nothing.
    if (m_UseCount < 1 || m_UseCount > Held()) {
        GameRoot::AddTips(kNotEnoughTip);
        return;
    }
    // Copied into the reply handler, because both members may have changed by the time the answer
    // arrives.
    const int itemID = m_ItemID;
    const int count = m_UseCount;
    // The window lives as long as the root scene, so the reply always finds it.
    ProtocolMgr::UseItem(itemID, count,
                         [this, itemID, count](NetWork::Result result, std::optional<ProtocolMgr::ItemMap> items) {
                             OnUsed(result, items, itemID, count);
                         });
}

void ItemIntroduceWnd::OnUsed(NetWork::Result result, const std::optional<std::map<int, int>>& items, int itemID,
                              int count) {
    // The row is read before closing: a closed window holds no services.
    const ItemCfg* row = resSvc->GetItemCfg(itemID);
    // Comes before the result test, so the window closes on a failed use as well.
    Close();
    if (result != NetWork::Result::Success || !row) return;
    // The amount for the whole batch: a first number of 20 used 3 times reads "60". Only the two
    // stat tips use it; a granted item shows the map from the reply.
    const std::string amount = std::to_string(request::FirstNumber(row->UseParameter) * count);
    switch (row->UseEffect) {
        case kAddJingLi:
            GameRoot::AddTips("精力增加了" + amount + "点");
            break;
        case kReduceBaoShiDu:
            GameRoot::AddTips("饱食度减少" + amount + "点");
            break;
        case kGetItem:
            GameRoot::ShowAwart(items.value_or(std::map<int, int>{}));
            break;
        default:
            break;
    }
}

void ItemIntroduceWnd::ClickLock() {
    if (!m_EquipData) return;
    ProtocolMgr::LockEquip(m_EquipData->Index, [this](NetWork::Result result, bool locked) {
        if (result != NetWork::Result::Success) {
            GameRoot::AddLogError(kLockFunction, kLockCondition);
            return;
        }
        if (!m_EquipData) return;
        m_EquipData->LockState = locked;
        ShowLock(locked);
        SetText(BoundStateText, StringTools::GetEquipBoundState(static_cast<int>(m_EquipData->EquipBoundState)));
    });
}

// Fetches the piece again by its Index, since the copy held here predates the upgrade. Nothing
// happens if the window is closed or shows no equipment.
void ItemIntroduceWnd::OnUpEquipWndClose() {
    if (isOpenWnd && m_EquipData) InitItem(dataSvc->GetEquipItem(m_EquipData->Index), !ButtonGroupObj->ActiveSelf());
}
