#include "cultivation/hall/FunctionItem.h"

#include <string>

#include "base/core/PathDefine.h"
#include "net/proto/NetEnums.h"

using NetWork::ZongMenFunctionType;

namespace {

struct FunctionLook {
    const char* icon;
    const char* name;
    const char* parameter;  // the function's progress, fixed until the function itself is built
};

const FunctionLook* LookOf(int functionType) {
    static const FunctionLook kTower{"fun_suoyaota", "锁妖塔", "0层 / 500层"};
    static const FunctionLook kAbyss{"fun_fengmoyuan", "封魔渊", "0层 / 500层"};
    static const FunctionLook kBackMountain{"fun_zongmenhoushan", "宗门后山", "猴儿山2"};
    static const FunctionLook kTeleport{"fun_waimenchuansongzhen", "传送阵", "0% / 100%"};
    switch (ZongMenFunctionType(functionType)) {
        case ZongMenFunctionType::SuoYaoTa: return &kTower;
        case ZongMenFunctionType::FengMoYuan: return &kAbyss;
        case ZongMenFunctionType::ZongMenHouShan: return &kBackMountain;
        case ZongMenFunctionType::WaiMenChuanSongZhen:
        case ZongMenFunctionType::NeiMenChuanSongZhen:
        case ZongMenFunctionType::XianFengChuanSongZhen: return &kTeleport;
    }
    return nullptr;
}

}  // namespace

void FunctionItem::Init(int functionType) {
    ItemRoot::Init();
    const FunctionLook* look = LookOf(functionType);
    if (!look) return;
    SetImage(FunctionImage, std::string(PathDefine::FunctionIcon) + look->icon);
    SetText(FunctionNameText, look->name);
    SetText(FunctionParameterText, look->parameter);
}
