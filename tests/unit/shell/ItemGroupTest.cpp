// The item cell as a player sees and taps it: the count and marks of each
// kind of content, and what a tap does for each click type.
#include "tests/unit/shell/ShellTestSupport.h"

#include <any>
#include <functional>
#include <vector>

#include "base/core/PathDefine.h"
#include "engine/ui/Image.h"
#include "res/ResSvc.h"
#include "shell/item/ItemGroup.h"

using NetWork::BoundState;
using NetWork::EquipData;
using NetWork::FaBaoData;

namespace {

// Fills item cells with plain items, equipment and treasures, then checks what they show and what
// a tap does. NewCell makes a cell from the template and remembers its path; Shows, Count, Sprite
// and Tap work through that path, so they act on the newest cell only and a test is done with one
// cell before it makes the next. What is shown follows the content and the show type. The click
// type decides whether a tap calls the callback, shows a tip or goes to the handlers set with
// SetIntroduce.
constexpr int kXuanTie = 10050001;   // quality 2, grade 1
constexpr int kHanTie = 10050002;    // quality 3, grade 2
constexpr int kSword = 40121003;     // equipment
constexpr int kTreasure = 50100055;  // a magic treasure
constexpr const char* kTips = "GameRoot/Canvas/System/DynamicWnd/Band/txtTips";

// Builds a piece whose Index is fixed at 7, the value the callback tests look for to see that this
// record was handed on. The defaults give a piece with no suit, unlocked, not new and not worn, so
// a case names only what it changes.
EquipData Equip(int level, int suit = 0, bool locked = false, bool isNew = false,
                BoundState bound = BoundState::Bound) {
    EquipData e;
    e.ItemID = kSword;
    e.Index = 7;
    e.Level = level;
    e.EquipSuit = suit;
    e.LockState = locked;
    e.NewItem = isNew;
    e.EquipBoundState = bound;
    return e;
}

class ItemGroupTest : public shelltest::BootTest {
protected:
    /// A fresh cell on the canvas, as a list would make it.
    ItemGroup& NewCell() {
        engine::Node* group = Find("GameRoot/Canvas/Function");
        engine::Node* cell = ResSvc::Instance->LoadTemplate(PathDefine::ItemGroup, true, group);
        if (!cell) throw std::runtime_error("no item cell template");
        // Elements are found by path, so each cell needs a name of its own; with equal names under
        // one group a lookup could reach an older cell.
        cell->SetName("Cell" + std::to_string(++m_Cells));
        m_Path = cell->Path();
        return *cell->Get<ItemGroup>();
    }
    std::string ElementPath(const char* element) const { return m_Path + "/" + element; }
    bool Shows(const char* element) { return Shown(ElementPath(element)); }
    std::string Count() { return TextAt(ElementPath("ItemNumText")); }
    // A fatal assertion needs a void function and leaves only this helper: a missed click is
    // recorded as a failure, but the calling test goes on.
    void Tap() { ASSERT_TRUE(bot.Click(ElementPath("ClickButton"))); }
    std::string Sprite(const char* element) { return On<engine::Image>(ElementPath(element)).SpritePath; }

    std::string m_Path;
    int m_Cells = 0;
};

TEST_F(ItemGroupTest, PlainItemShowsItsFrameIconAndGrade) {
    NewCell().Init(kHanTie, 1, ShowItemType::Show, nullptr, ClickItemType::None);
    app.Frames(1);
    // The frame is picked by the item's quality, the icon by its id and the text by its grade: 3,
    // 10050002 and 2 for this item.
    EXPECT_EQ(Sprite("QualityImage"), "UI/Quality/3");
    EXPECT_EQ(Sprite("ItemImage"), "UI/Icon/10050002");
    EXPECT_TRUE(Shows("PinJieObj"));
    EXPECT_EQ(TextAt(ElementPath("PinJieObj/PinJieText")), "2阶");
}

TEST_F(ItemGroupTest, PlainItemCountFollowsItsShowType) {
    struct Case {
        const char* name;
        ShowItemType type;
        int num;
        int held;
        bool countShown;
        std::string count;
        bool masked;
        bool onlyShow;
    };
    // Under Normal, num is 99 so that it would stand out if it were shown in place of the held
    // amount. Under Conmuse, num is the amount needed: 5 with 3 held is short, while 5 with 5 held
    // is enough.
    const Case cases[] = {
        {"held once shows no number", ShowItemType::Normal, 99, 1, false, "", false, false},
        {"not held shows 0", ShowItemType::Normal, 99, 0, true, "0", false, false},
        {"held shows what is held, not num", ShowItemType::Normal, 99, 12, true, "12", false, false},
        {"needing more than held is red and masked", ShowItemType::Conmuse, 5, 3, true, "<color=#ff0000>5</color>",
         true, true},
        {"needing what is held is plain", ShowItemType::Conmuse, 5, 5, true, "5", false, true},
        {"a harvest shows the amount gained", ShowItemType::Harvest, 7, 0, true, "7", false, true},
        {"show only hides the number", ShowItemType::Show, 7, 3, false, "", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Adds the difference, which may be negative, so that each case starts from exactly its
        // held amount whatever the case before left: going from 12 to 3 adds -9.
        Data().AddItemNum(kXuanTie, c.held - Data().GetItemNum(kXuanTie));
        ItemGroup& cell = NewCell();
        cell.Init(kXuanTie, c.num, c.type, nullptr, ClickItemType::None);
        app.Frames(1);
        EXPECT_EQ(Shows("ItemNumText"), c.countShown);
        if (c.countShown) {
            EXPECT_EQ(Count(), c.count);
        }
        EXPECT_EQ(Shows("MaskObj"), c.masked);
        EXPECT_EQ(cell.m_OnlyShow, c.onlyShow);
        // These marks must stay hidden on a plain item whatever its show type.
        for (const char* mark : {"NewItemObj", "SuitImage", "ChooseObj", "LockObj"}) EXPECT_FALSE(Shows(mark)) << mark;
    }
}

TEST_F(ItemGroupTest, EquipmentShowsLevelSuitLockChosenAndNewMarks) {
    struct Case {
        const char* name;
        EquipData equip;
        ClickItemType click;
        bool chosen;
        std::string count;  // "" = hidden
        bool suit, lock, isNew;
    };
    // The text is a plus sign and the level itself, not the levels gained: level 3 gives +3, and
    // level 1 gives no text at all.
    const Case cases[] = {
        {"level 1 shows no count", Equip(1), ClickItemType::EquipWnd, false, "", false, false, false},
        {"level 3 shows +3", Equip(3), ClickItemType::EquipWnd, false, "+3", false, false, false},
        {"a suit piece shows its badge", Equip(1, 2), ClickItemType::EquipWnd, false, "", true, false, false},
        {"a locked piece shows the lock", Equip(2, 0, true), ClickItemType::ShangDianWnd, false, "+2", false, true,
         false},
        {"new shows in the equipment window", Equip(1, 0, false, true), ClickItemType::EquipWnd, false, "", false,
         false, true},
        {"new does not show elsewhere", Equip(1, 0, false, true), ClickItemType::ShangDianWnd, false, "", false, false,
         false},
        {"chosen shows the mark", Equip(1), ClickItemType::EquipWnd, true, "", false, false, false},
    };
    const ItemCfg& cfg = *ResSvc::Instance->GetItemCfg(kSword);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NewCell().Init(c.equip, cfg, nullptr, c.chosen, c.click);
        app.Frames(1);
        EXPECT_EQ(Shows("ItemNumText"), !c.count.empty());
        if (!c.count.empty()) {
            EXPECT_EQ(Count(), c.count);
        }
        EXPECT_EQ(Shows("SuitImage"), c.suit);
        // The badge picture is named after the suit number, which is 2 in the one case that has a
        // suit.
        if (c.suit) {
            EXPECT_EQ(Sprite("SuitImage"), "UI/EquipSuit/2");
        }
        EXPECT_EQ(Shows("LockObj"), c.lock);
        EXPECT_EQ(Shows("NewItemObj"), c.isNew);
        EXPECT_EQ(Shows("ChooseObj"), c.chosen);
    }
}

TEST_F(ItemGroupTest, TreasureShowsTheIconAlone) {
    FaBaoData treasure;
    treasure.ItemID = kTreasure;
    // Both flags are set on purpose: the lock and new marks must stay hidden even when the data
    // asks for them.
    treasure.LockState = true;
    treasure.NewItem = true;
    NewCell().Init(treasure, nullptr, ClickItemType::MessageFaBao, 2);
    app.Frames(1);
    EXPECT_EQ(Sprite("ItemImage"), "UI/Icon/50100055");
    for (const char* mark : {"SuitImage", "ItemNumText", "ChooseObj", "NewItemObj", "LockObj", "MaskObj"})
        EXPECT_FALSE(Shows(mark)) << mark;
}

TEST_F(ItemGroupTest, SellingAStackTakesOneAPerTapUntilTheCellGoes) {
    std::vector<int> sold;
    // The cell keeps its own count, 3, 2, 1, and hides the number at 1 just as a single item does.
    // The third tap uses up the last one and hides the cell; each tap reports the item id once.
    NewCell().Init(kXuanTie, 3, ShowItemType::Harvest, [&](int id) { sold.push_back(id); }, ClickItemType::ShangDianWnd);
    app.Frames(1);
    Tap();
    EXPECT_EQ(Count(), "2");
    Tap();
    EXPECT_FALSE(Shows("ItemNumText"));
    EXPECT_TRUE(Shown(m_Path));
    Tap();
    EXPECT_FALSE(Shown(m_Path));
    EXPECT_EQ(sold, (std::vector<int>{kXuanTie, kXuanTie, kXuanTie}));
}

TEST_F(ItemGroupTest, LockedOrWornEquipmentIsRefusedWithATip) {
    struct Case {
        ClickItemType click;
        EquipData equip;
        const char* tip;
    };
    // Selling and resolving each refuse both a locked and a worn piece, with a different text for
    // each pairing.
    const Case cases[] = {
        {ClickItemType::ShangDianWnd, Equip(2, 0, true), "该装备已锁定，无法出售"},
        {ClickItemType::ShangDianWnd, Equip(2, 0, false, false, BoundState::InUse), "穿戴中的装备无法出售"},
        {ClickItemType::DuanZaoFangResolveWnd, Equip(2, 0, true), "该装备已锁定，无法分解"},
        {ClickItemType::DuanZaoFangResolveWnd, Equip(2, 0, false, false, BoundState::InUse), "穿戴中的装备无法分解"},
    };
    const ItemCfg& cfg = *ResSvc::Instance->GetItemCfg(kSword);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tip);
        int calls = 0;
        ItemGroup& cell = NewCell();
        cell.Init(c.equip, cfg, [&](const EquipData&) { ++calls; }, false, c.click);
        app.Seconds(2);  // the tip of the case before has gone
        Tap();
        app.Frames(1);
        // The refusal has to come before anything is taken, so the callback is not called, the
        // count is still 1 and the cell stays visible.
        EXPECT_EQ(calls, 0);
        EXPECT_EQ(cell.m_Num, 1) << "the count stays";
        EXPECT_TRUE(Shown(m_Path));
        EXPECT_TRUE(Shown(kTips));
        EXPECT_EQ(TextAt(kTips), c.tip);
    }
}

TEST_F(ItemGroupTest, ResolvingAPieceHandsItOverAndHidesTheCell) {
    std::vector<int> chosen;
    NewCell().Init(Equip(2), *ResSvc::Instance->GetItemCfg(kSword), [&](const EquipData& e) { chosen.push_back(e.Index); },
                   false, ClickItemType::DuanZaoFangResolveWnd);
    app.Frames(1);
    Tap();
    // The callback gets the piece itself, recognised here by its Index of 7. A piece counts as
    // one, so a single tap uses up the cell.
    EXPECT_EQ(chosen, (std::vector<int>{7}));
    EXPECT_FALSE(Shown(m_Path));
}

TEST_F(ItemGroupTest, ChoosingAPieceToWearCallsOnceUntilInitAgain) {
    int calls = 0;
    ItemGroup& cell = NewCell();
    cell.Init(Equip(1), *ResSvc::Instance->GetItemCfg(kSword), [&](const EquipData&) { ++calls; }, false,
              ClickItemType::EquipWnd);
    app.Frames(1);
    Tap();
    Tap();
    EXPECT_EQ(calls, 1) << "a chosen cell is not chosen again";
    EXPECT_TRUE(cell.m_IsChoose);
    // The first tap set m_IsChoose, which made the second do nothing. Init with chosen set to
    // false clears it, so the next tap calls back again and the total becomes 2.
    cell.Init(Equip(1), *ResSvc::Instance->GetItemCfg(kSword), [&](const EquipData&) { ++calls; }, false,
              ClickItemType::EquipWnd);
    Tap();
    EXPECT_EQ(calls, 2);
}

TEST_F(ItemGroupTest, OtherClickTypesPassTheirArgument) {
    std::vector<int> got;
    auto record = [&](int v) { got.push_back(v); };
    FaBaoData treasure;
    treasure.ItemID = kTreasure;
    NewCell().Init(treasure, record, ClickItemType::MessageFaBao, 3);
    app.Frames(1);
    Tap();
    // This tap must add nothing although a callback is supplied, which is why three taps leave
    // only two values.
    NewCell().Init(treasure, record, ClickItemType::FuBenFaBao, 3);
    app.Frames(1);
    Tap();
    NewCell().Init(kXuanTie, 1, ShowItemType::Show, record, ClickItemType::JieFengQianKunDai);
    app.Frames(1);
    Tap();
    EXPECT_EQ(got, (std::vector<int>{3, kXuanTie})) << "the dress position, nothing, the item id";
}

TEST_F(ItemGroupTest, TappingAPlainOrEquipmentCellDescribesIt) {
    std::vector<std::string> described;
    // Both handlers write to one list, so the final comparison also checks the order of the taps
    // and that each kind of content reached its own handler.
    ItemGroup::SetIntroduce({[&](int id, bool onlyShow) { described.push_back(std::to_string(id) + (onlyShow ? " only" : "")); },
                             [&](const EquipData& e, bool onlyShow) {
                                 described.push_back("equip " + std::to_string(e.Index) + (onlyShow ? " only" : ""));
                             }});
    NewCell().Init(kXuanTie, 2, ShowItemType::Harvest, nullptr, ClickItemType::None);
    app.Frames(1);
    Tap();
    // This form of Init takes no callback or click type; the true is the show-only flag that
    // reaches the handler. For the plain item above, that flag followed from the Harvest show
    // type.
    NewCell().Init(Equip(1), *ResSvc::Instance->GetItemCfg(kSword), true);
    app.Frames(1);
    Tap();
    FaBaoData treasure;
    treasure.ItemID = kTreasure;
    NewCell().Init(treasure, nullptr, ClickItemType::None, -1);
    app.Frames(1);
    Tap();
    // The handlers are static and hold a reference to the local list, so they are cleared before
    // the list goes out of scope; a later tap would otherwise write to a destroyed vector.
    ItemGroup::SetIntroduce({});
    EXPECT_EQ(described, (std::vector<std::string>{"10050001 only", "equip 7 only"})) << "a treasure cell does nothing";
}

}  // namespace
