#pragma once
// The game server's own settings: the rules an operator may tune, read from
// an optional JSON file (--config) over built-in defaults. Keys are grouped
// by subsystem, for example {"login": {"allow_platform_login": false}}.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

struct ServerSettings {
    // "client_version": the version the key exchange announces; a client with another shows a notice.
    std::string ClientVersion = LUMT_VERSION;
    // "developer": the developer (GM) messages answer for every account, not only developer accounts.
    bool Developer = false;
    // "day_reset_hour": the local hour at which a new game day starts (0-23).
    int DayResetHour = 0;

    struct LoginRules {
        bool AllowPlatformLogin = false;  // the platform id cannot be verified here
        int TokenDays = 30;               // a token not used for this long must be replaced by a password login
        int RegistrationsPerHour = 3;     // per address
        int FailuresBeforeBlock = 5;      // failed logins per account or address within FailureWindowSeconds
        int FailureWindowSeconds = 300;
    } Login;

    struct ConnectionRules {
        int MaxPerAddress = 8;
        int IdleSeconds = 90;
        int MessagesPerSecond = 30;  // per connection, with a burst of MessageBurst
        int MessageBurst = 60;
        int AbuseBeforeClose = 100;  // requests refused by the rate limit before the connection is closed
    } Connection;

    struct CharacterRules {
        std::set<std::string, std::less<>> BannedWords;  // no character name may contain one
        std::map<int, int> StarterItems;                 // item id -> count a new character holds
        int FirstMainTask = 0;                           // 0: the first main task of the tables
        // DanYaoType -> the recipe ids every character knows; the levels' UnLockPeiFang add to them.
        std::map<int, std::vector<int>> StarterRecipes = {{1, {1}}, {2, {3}}};
        int NameChecksPerSecond = 2;
    } Character;

    struct FaBaoRules {
        int Slots = 6;  // "fabao.slots": the character's treasure positions, as many as the character panel shows
    } FaBao;

    struct ShopRules {
        int GuardPerDay = 3;
        int RobPerDay = 5;
    } Shop;

    struct BattleRules {
        int MinSeconds = 10;  // the shortest battle whose win is believed
    } Battle;

    /// The defaults with the keys of file laid over them; nothing, with error naming the file and key, on a
    /// missing file, bad JSON, an unknown key or a value of the wrong type or range.
    static std::optional<ServerSettings> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<ServerSettings> Parse(std::string_view jsonText, std::string& error);
};
