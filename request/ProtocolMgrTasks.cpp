// The sect, the bounty board, cultivation pills and tribulations, and the main tasks.
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "res/ResSvc.h"
#include "state/DataSvc.h"

using namespace NetWork;
using request::Answer;
using request::IsFailed;
using request::Send;
using request::SendForResult;
using request::Store;
using request::Succeeded;

namespace {

// The main-task steps share a message shape and differ in their error-log function.
template <class Msg>
void MainTaskStep(int mainTaskID, const char* function, ProtocolMgr::ResultCallBack callback) {
    // `function` is captured as a bare pointer, so the text must still exist when the reply
    // arrives. String literals, as passed below, meet this. The step stores nothing itself; it
    // logs a failure and passes the result on.
    Msg msg;
    msg.MainTaskID = mainTaskID;
    Send(msg, [callback, function](Msg& r) {
        if (IsFailed(r.Result)) request::LogError(function, request::kProtocolError);
        Answer(callback, r.Result);
    });
}

}  // namespace

// There is no result code in this callback: an empty optional is the only sign that no data came.
void ProtocolMgr::GetZongMenMessage(CallBack<std::optional<ZongMenMessageData>> callback) {
    Send(MsgGetZongMenMessage{}, [callback](MsgGetZongMenMessage& r) { Answer(callback, r.ZongMenMessageData); });
}

// Passes on just the result. The method itself books no award in the store.
void ProtocolMgr::GetChengJiuAward(TaskType taskType, ResultCallBack callback) {
    MsgGetChengJiuAward msg;
    msg.TaskType = taskType;
    SendForResult(msg, std::move(callback));
}

void ProtocolMgr::UpZhiWuLevel(ResultCallBack callback) {
    Send(MsgUpZhiWuLevel{}, [callback](MsgUpZhiWuLevel& r) {
        if (Succeeded(r.Result)) {
            DataSvc& store = Store();
            // Read before UpZhiWu, because the award belongs to the rank being reached. Reading it
            // after the store has moved up would look one rank too far.
            const int zhiWu = static_cast<int>(request::Character().ZhiWu);
            // The rank stops at 6: 5 becomes 6, and 6 stays 6, so the table is not asked for a
            // rank beyond it.
            const int newZhiWu = zhiWu <= 5 ? zhiWu + 1 : zhiWu;
            // Looked up before the rank changes, so that the later steps only apply values already
            // worked out.
            const auto award = request::Pairs(request::Tables().GetZhiWuCfg(newZhiWu).UpLevelAward);
            store.UpZhiWu();
            for (const auto& [item, count] : award) store.AddItemNum(item, count);
        }
        Answer(callback, r.Result);
    });
}

// Hands the board's data straight to the callback without keeping it in the store, so a caller
// that needs it later must hold on to it.
void ProtocolMgr::GetXuanShangTaiData(CallBack<std::optional<XuanShangTaiData>> callback) {
    Send(MsgGetXiuLianTaiData{}, [callback](MsgGetXiuLianTaiData& r) { Answer(callback, r.XuanShangTaiData); });
}

void ProtocolMgr::GetXuanShangTask(int index, ResultCallBack callback) {
    MsgGetXuanShangTask msg;
    msg.Index = index;
    SendForResult(msg, std::move(callback));
}

void ProtocolMgr::XuanShangSubmitItem(int index, ResultCallBack callback) {
    MsgXuanShangSubmitItem msg;
    msg.Index = index;
    SendForResult(msg, std::move(callback));
}

// The callback gets the task map from the reply whatever the result is, so it should look at the
// result before replacing the tasks it shows.
void ProtocolMgr::FinishTask(int index, CallBack<Result, std::map<int, XuanShangTask>> callback) {
    MsgXuanShangFinishTask msg;
    msg.Index = index;
    Send(msg, [callback](MsgXuanShangFinishTask& r) { Answer(callback, r.Result, r.XuanShangTaskDic); });
}

void ProtocolMgr::UseXiuWeiDan(int itemID, ResultCallBack callback) {
    MsgUseXiuWeiDan msg;
    msg.ItemID = itemID;
    SendForResult(msg, std::move(callback));
}

// Answers with a DuJieResult in place of the usual Result, so callers must handle that type's own
// values. The pills offered go out with the request and are not deducted in this method.
void ProtocolMgr::DuJie(const ItemMap& duJieDan, CallBack<DuJieResult> callback) {
    MsgDuJie msg;
    msg.DuJieDanDic = duJieDan;
    SendForResult(msg, std::move(callback));
}

void ProtocolMgr::GetMainTaskData(ResultCallBack callback) {
    Send(MsgGetMainTaskData{}, [callback](MsgGetMainTaskData& r) {
        // A successful reply without data stores a default record, replacing the old one. A
        // failure leaves the stored record as it was.
        if (Succeeded(r.Result)) Store().SetMainTaskData(r.MainTaskData.value_or(MainTaskData{}));
        if (IsFailed(r.Result)) request::LogError("获取主线任务数据", request::kProtocolError);
        Answer(callback, r.Result);
    });
}

// The three steps below differ only in message type and log text. None of them updates the stored
// task data here; GetMainTaskData is the method that replaces it.
void ProtocolMgr::GetMainTask(int mainTaskID, ResultCallBack callback) {
    MainTaskStep<MsgGetMainTask>(mainTaskID, "领取主线任务", std::move(callback));
}

void ProtocolMgr::FinishMainTask(int mainTaskID, ResultCallBack callback) {
    MainTaskStep<MsgFinishMainTask>(mainTaskID, "完成主线任务", std::move(callback));
}

void ProtocolMgr::GetNextMainTask(int mainTaskID, ResultCallBack callback) {
    MainTaskStep<MsgGetNextMainTask>(mainTaskID, "领取下个主线任务", std::move(callback));
}
