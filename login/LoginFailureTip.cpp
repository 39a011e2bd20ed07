/*
 * Turns a login result into the player's message, then logs and shows it; a result without a
 * message passes silently.
 */
#include "login/LoginFailureTip.h"

#include "engine/core/Log.h"
#include "shell/core/GameRoot.h"

using NetWork::LoginResult;

std::optional<std::string> LoginFailureTip(LoginResult result) {
    switch (result) {
    case LoginResult::Failed: return "登入失败";
    case LoginResult::WrongPwd: return "密码错误";
    case LoginResult::UserNotExist: return "用户不存在";
    case LoginResult::OnLine: return "当前账号已在其他地方登录";
    // A value added to LoginResult later also lands here and stays silent until it gets a case.
    default: return std::nullopt;
    }
}

void ShowLoginFailure(LoginResult result) {
    const auto tip = LoginFailureTip(result);
    if (!tip) return;
    engine::Log::Error(*tip);
    GameRoot::AddTips(*tip);
}
