// The dice game: matching, entering the room and the server's room pushes.
#include "request/ProtocolMgr.h"
#include "request/RequestPattern.h"
#include "state/DataSvc.h"

using namespace NetWork;
using request::Answer;
using request::IsFailed;
using request::Send;
using request::Store;
using request::Succeeded;

// Sends the dice game's match and enter requests and listens for the start message the server
// pushes. Matching and the push both replace the room in the store before the caller's callback
// runs, so the callback can read the new room there. Entering only reports its result and leaves
// the stored room alone.
void ProtocolMgr::BoBingPePei(int roomLevel, const ItemList& itemList, const std::string& name,
                              ResultCallBack callback) {
    MsgBoBingPePei msg;
    msg.RoomLevel = roomLevel;
    msg.ItemList = itemList;
    msg.Name = name;
    Send(msg, [callback](MsgBoBingPePei& r) {
        if (Succeeded(r.Result)) Store().SetBoBingRoom(r.BoBingRoom.value_or(BoBingRoom{}));
        if (IsFailed(r.Result)) request::LogError("博饼匹配", request::kProtocolError);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::BoBingEnterRoom(ResultCallBack callback) {
    Send(MsgBoBingEnterRoom{}, [callback](MsgBoBingEnterRoom& r) {
        if (IsFailed(r.Result)) request::LogError("博饼进入房间", request::kProtocolError);
        Answer(callback, r.Result);
    });
}

void ProtocolMgr::BoBingStartGame(CallBack<> refreshRoom) {
    request::Listen<MsgBoBingStartGame>([refreshRoom](MsgBoBingStartGame& r) {
        // A push without a room stores a default one, so the previous room does not linger.
        Store().SetBoBingRoom(r.BoBingRoom.value_or(BoBingRoom{}));
        Answer(refreshRoom);
    });
}
