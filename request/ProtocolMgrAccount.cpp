// Account, login and the requests that fill the player store after login.
#include "engine/app/App.h"
#include "engine/core/Log.h"
#include "engine/platform/DeviceSettings.h"
#include "engine/platform/SecretStore.h"
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "state/DataSvc.h"

using namespace NetWork;
using request::Answer;
using request::Send;
using request::Store;
using request::Succeeded;

namespace {

// The account and its token, kept for the token re-login after a reconnect.
void KeepLogin(const std::string& userName, const std::string& token) {
    engine::App& app = engine::App::Get();
    app.Settings().SetString("Acct", userName);
    // A token that cannot be saved is only logged: the account name is already stored and the
    // login carries on.
    if (!app.Secrets().Set("token", token)) engine::Log::Error("登录令牌保存失败");
}

}  // namespace

void ProtocolMgr::SocketTest() {
    MsgTest msg;
    msg.ReqContent = "lfcewlllcyn";
    Send(msg, [](MsgTest& r) { engine::Log::Info("测试回调：" + r.RecContent.value_or("")); });
}

// Unlike Login, this keeps neither the account nor the token. The caller gets the token through
// the callback, as an empty string when the reply has none.
void ProtocolMgr::Register(RegisterType registerType, const std::string& userName, const std::string& password,
                           const std::string& code, CallBack<RegisterResult, std::string> callback) {
    MsgRegister msg;
    msg.RegisterType = registerType;
    msg.Account = userName;
    msg.Password = password;
    msg.Code = code;
    Send(msg, [callback](MsgRegister& r) { Answer(callback, r.Result, r.Token.value_or("")); });
}

void ProtocolMgr::Login(LoginType loginType, const std::string& userName, const std::string& password,
                        CallBack<LoginResult, std::string> callback) {
    MsgLogin msg;
    msg.Account = userName;
    msg.Password = password;
    msg.LoginType = loginType;
    engine::Log::Error("LoginType:" + std::string(EnumInfoFor<LoginType>().NameOf(static_cast<int>(loginType))) +
                       "  UserName : " + userName);
    // The name is captured by value because the reply comes in a later frame, when the caller's
    // string may be gone.
    Send(msg, [callback, userName](MsgLogin& r) {
        // The token and the character are stored before the callback runs, so the callback can
        // already read them from the store. A success without character data leaves the store's
        // character as it was.
        if (Succeeded(r.Result)) {
            KeepLogin(userName, r.Token.value_or(""));
            if (r.CharacterData) Store().SetCharacterData(*r.CharacterData);
        }
        // Runs for a refused login too, so the caller must look at the result before using the
        // token.
        Answer(callback, r.Result, r.Token.value_or(""));
    });
}

// Goes through Login, so a success also saves the account and the token from the reply and
// refreshes the character. It also takes over the reply of a Login still under way, whose callback
// then does not run. A refusal is not logged here.
void ProtocolMgr::ReLogin(const std::string& userName, const std::string& token) {
    Login(LoginType::Token, userName, token, [](LoginResult result, const std::string&) {
        if (Succeeded(result)) engine::Log::Error("重新连接成功");
    });
}

void ProtocolMgr::CheckName(const std::string& characterName, CallBack<bool> callback) {
    MsgCheckName msg;
    msg.CharacterName = characterName;
    // The reply changes nothing in the store, so its result goes straight to the callback.
    request::SendForResult(msg, std::move(callback));
}

void ProtocolMgr::CreateCharacter(const std::string& characterName, bool sex, int lihui, CallBack<bool> callback) {
    MsgCreateCharacter msg;
    msg.CharacterName = characterName;
    msg.Sex = sex;
    msg.LiHui = lihui;
    Send(msg, [callback](MsgCreateCharacter& r) {
        // Result is a plain bool in this message. The callback gets true even if the reply brings
        // no character data, in which case the store is not updated.
        if (r.Result && r.CharacterData) Store().SetCharacterData(*r.CharacterData);
        Answer(callback, r.Result);
    });
}

// This and the two loads below share one rule: a successful reply fills the store before the
// callback runs, and a failed one leaves the store as it was but still calls back.
void ProtocolMgr::GetItemData(ResultCallBack callback) {
    Send(MsgGetItemData{}, [callback](MsgGetItemData& r) {
        if (Succeeded(r.Result)) Store().SetItemDataList(r.ItemData);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GetEquipData(ResultCallBack callback) {
    Send(MsgGetEquipData{}, [callback](MsgGetEquipData& r) {
        if (Succeeded(r.Result)) Store().SetEquipDataList(r.EquipData);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GetFaBaoData(ResultCallBack callback) {
    Send(MsgGetFaBaoData{}, [callback](MsgGetFaBaoData& r) {
        if (Succeeded(r.Result)) Store().SetFaBaoDataList(r.FaBaoData);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::GetTaskCollectData(CallBack<std::optional<TaskCollectData>> callback) {
    Send(MsgGetTaskCollectData{}, [callback](MsgGetTaskCollectData& r) {
        // This reply is judged by its data and not by a result: missing data counts as the
        // failure, is logged, and reaches the callback as an empty optional.
        if (r.TaskCollectData)
            Store().SetTaskCollectData(*r.TaskCollectData);
        else
            request::LogError("获取任务数据", request::kProtocolError);
        Answer(callback, r.TaskCollectData);
    });
}
