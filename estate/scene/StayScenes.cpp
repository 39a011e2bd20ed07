/*
 * A plain switch without state; a value outside the four listed cases yields an empty name instead
 * of failing.
 */
#include "estate/scene/StayScenes.h"

std::string StaySceneName(NetWork::StayScene stayScene) {
    using NetWork::StayScene;
    switch (stayScene) {
        case StayScene::DongFu: return "DongFu_ZaYi";
        case StayScene::DuanZaoFang: return "DuanZaoFang";
        case StayScene::ShangDian: return "DongFu_ShangDian";
        case StayScene::ZongMen: return "ZongMen_WaiMen";
        default: return "";
    }
}
