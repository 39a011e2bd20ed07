#pragma once
// The sect hall window, opened by tapping one of the sect's two halls: the
// message page (the post, contribution, professions and the functions the
// post opens) and the post page (contribution and achievement points toward
// the next post, the hall's achievements with their rewards, promotion).
// Everything shown is the player store's; opening asks the server for the
// sect record so the professions and achievement steps are the server's.
#include <optional>

#include "net/proto/NetEnums.h"
#include "net/proto/Records.h"
#include "shell/window/WindowRoot.h"

struct ZhiWuCfg;

namespace engine {
class Button;
class Image;
class Slider;
class Text;
class Toggle;
}  // namespace engine

class DaDianWnd : public WindowRoot {
public:
    static constexpr const char* kFaLingLockedTip = "功能暂未解锁";
    static constexpr const char* kCannotJoinTip = "条件不够";
    static constexpr const char* kJoinFailedTip = "升级失败了QAQ";

    engine::Button* MaskCloseButton = nullptr;
    engine::Toggle* MessageToggle = nullptr;
    engine::Toggle* ZhiWuToggle = nullptr;
    engine::Toggle* FaLingToggle = nullptr;
    engine::Text* TipText = nullptr;  // the page's title
    engine::Button* CloseButton = nullptr;
    engine::Image* ZongMenDaDianImage = nullptr;
    engine::Text* ZhiWuText = nullptr;
    engine::Text* GongXianText = nullptr;
    engine::Node* MessageGroupObj = nullptr;
    engine::Text* ZhanXiuLevel_Text = nullptr;
    engine::Text* NongZhiFuLevel_Text = nullptr;
    engine::Text* LinZhiFuLevel_Text = nullptr;
    engine::Text* LianDanShiLevel_Text = nullptr;
    engine::Text* CaiKuangShiLevel_Text = nullptr;
    engine::Node* FunctionContent = nullptr;  // one FunctionItem per function the post opens
    engine::Node* ZhiWuGroupObj = nullptr;
    engine::Text* ZhiWuNameText = nullptr;
    engine::Text* GongXianNumText = nullptr;
    engine::Slider* GongxianSlider = nullptr;
    engine::Text* ChengJiuNumText = nullptr;
    engine::Slider* ChengJiuSlider = nullptr;
    engine::Node* ChengJiuContent = nullptr;  // one ChengJiuItem per achievement chain of the hall
    engine::Node* AwardGroupObj = nullptr;    // the promotion award's cells
    engine::Button* JoinButton = nullptr;     // promotion
    engine::Node* JoinMaskObj = nullptr;      // shown while promotion is not possible

    /// Promotion is possible: contribution and achievement points both reach the post's needs.
    bool m_CanJoin = false;

    void Start() override;
    void OnDestroy() override;

protected:
    /// Opens on the message page and asks the server for the sect record.
    void InitWnd() override;

private:
    void FetchMessage();
    void OnMessage(const std::optional<NetWork::ZongMenMessageData>& message);
    void ShowMessagePage();
    void ShowZhiWuPage();
    void ShowFunctions(const ZhiWuCfg& post);
    void ShowProfessions();
    void ShowChengJiu();
    void ShowUpLevelAward();
    void ClickFaLing();
    void ClickJoin();
    void OnUpZhiWu(NetWork::Result result);
    void OnChengJiuAward();
    const ZhiWuCfg& Post() const;
};
