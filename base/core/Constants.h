#pragma once
// Values shared by the whole game.
#include <string>

struct Constants {
    /// Client version: sent in the key exchange and compared with the
    /// server's; replaced at start by the application's version text.
    static inline std::string BanBen = "0.4.1";
    static constexpr int BundleVersion = 14;
    /// Platform-login service settings, filled from the build settings at start.
    static inline std::string ClientID;
    static inline std::string ClientToken;
    static inline std::string ServerURL;

    static constexpr const char* BGLogin = "bgLogin";
    static constexpr const char* BGMainCity = "bgMainCity";
    static constexpr const char* BGHuangYe = "bgHuangYe";
    static constexpr const char* UILoginBtn = "uiLoginBtn";
    static constexpr const char* UIClickBtn = "uiClickBtn";
    static constexpr const char* UIExtenBtn = "uiExtenBtn";
    static constexpr const char* UIOpenPage = "uiOpenPage";
    /// Tag of dungeon entry objects.
    static constexpr const char* FBItemEnter = "fbitem";

    /// Reference canvas, pixels.
    static constexpr int ScreenStandardWidth = 1080;
    static constexpr int ScreenStandardHeight = 1920;
    /// Screen operation distance, reference pixels.
    static constexpr int ScreenOPDis = 80;
    /// Marker for "no action".
    static constexpr int ActionDefault = -1;
    /// Battle movement speed, world units per second.
    static constexpr float BaseMoveSpeed = 3.5f;
    /// Estate walking speed, world units per second.
    static constexpr float YangChengMoveSpeed = 4.5f;
    /// Monster warning range, world units.
    static constexpr float BaseWarnRange = 10.0f;
    static constexpr int MarkTime = 5;
    /// Scene of the one-against-one battle.
    static constexpr const char* SoloScene = "Battle_Solo";
    /// Random spread in the one-against-one battle, world units.
    static constexpr float SoloRandomRange = 3.0f;
};
