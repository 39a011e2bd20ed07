#pragma once
// The root component of the client. It lives on the root object of the
// first scene, kept across every scene change; when it starts it hides the
// windows and brings the services and systems up in their fixed order, and
// every frame it keeps the disconnect notice in step with the connection.
#include <atomic>
#include <functional>
#include <map>
#include <string>

#include "engine/scene/Component.h"
#include "net/conn/NetManager.h"

class LoadingWnd;
class DiaoXianWnd;
class DynamicWnd;
class BanBenWnd;
class TipWnd;
class GetItemWnd;
class MakeSureWnd;
class LogErrorWnd;
class AudioSvc;
class TimerSvc;
class GameSys;

class GameRoot : public engine::Component {
public:
    static inline GameRoot* Instance = nullptr;
    /// True while there is no usable connection with the server (connecting,
    /// disconnected, or the key exchange not answered yet): the connection's
    /// own flag, read once per frame.
    static inline std::atomic<bool>& IsPingTimeOut = NetManager::IsPingTimeOut;

    /// Runs once the services and systems are up (the login opens its window);
    /// set by the login, which this layer cannot see.
    static inline std::function<void()> OnStarted;
    /// Runs when the root ends, before the client quits (the platform sign-out).
    static inline std::function<void()> OnEnded;

    LoadingWnd* loadingWnd = nullptr;
    DiaoXianWnd* diaoXianWnd = nullptr;
    DynamicWnd* dynamicWnd = nullptr;
    BanBenWnd* banBenWnd = nullptr;
    TipWnd* tipWnd = nullptr;
    GetItemWnd* getItemWnd = nullptr;
    MakeSureWnd* makeSureWnd = nullptr;
    LogErrorWnd* logErrorWnd = nullptr;

    /// Queues a floating tip.
    static void AddTips(const std::string& tips);
    /// Adds an entry (local now, `function`, `condition`) to the in-game error
    /// log for failures the player cannot act on.
    static void AddLogError(const std::string& function, const std::string& condition);
    /// Opens the reward list with item id → amount gained.
    static void ShowAwart(const std::map<int, int>& items);
    /// Opens (true) the confirm dialog with `tip` and the action its confirm
    /// button runs, or closes it (false; tip and action unused).
    static void SetMakeSureWndStage(const std::string& tip, std::function<void()> action, bool isActive);
    /// Opens the version-mismatch notice with the server's version text.
    static void BanBenTip(const std::string& banben);
    /// Opens (true) or closes (false) the disconnect notice.
    static void SetDiaoXianWndStage(bool isAction);

    void Start() override;
    void Update(float dt) override;
    void OnDestroy() override;

private:
    void HideWindows();
    /// Hands the connection and the request layer what they do for the layers above them.
    void ConnectLayers(NetManager& net);
    /// The services and systems, in the order every later part relies on.
    void Init();
};
