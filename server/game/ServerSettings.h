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
        // Failed password logins per account and address, and per address, within FailureWindowSeconds; a block
        // lasts a minute, doubling up to an hour.
        int FailuresBeforeBlock = 5;
        int FailureWindowSeconds = 300;
        // Failed password logins per account over every address: only a guess spread over many addresses
        // reaches them, and the block they set keeps the owner's password out too, so it is short.
        int AccountFailuresBeforeBlock = 50;
        int AccountFailureWindowSeconds = 3600;
        int AccountBlockSeconds = 300;  // the first block of a run; each further one doubles, up to the longest
        int AccountLongestBlockSeconds = 900;
    } Login;

    struct ConnectionRules {
        int MaxPerAddress = 8;
        int IdleSeconds = 90;
        int KeyExchangeMs = 10000;     // from the connect to the key exchange, however many bytes trickle in
        int FrameMs = 30000;           // from a frame's first byte to its last
        int MaxQueuedBytes = 1 << 20;  // replies queued for one connection before the server stops reading it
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

    struct EstateRules {
        int Trees = 6;  // "estate.trees": the trees of the estate scene, how much wood one visit can yield
    } Estate;

    struct RobRules {
        int MinSeconds = 5;  // "rob.min_seconds": the shortest robbery fight whose win is believed
    } Rob;

    struct AdRules {
        int PerDay = 10;        // "ads.per_day": rewarded adverts a game day (the main window's and the advert stall's)
        int MinGapSeconds = 30;  // "ads.min_gap_s": the shortest time between two of them
        // "ads.reward": the main window's advert reward, exactly the map the client sends and adds itself.
        std::map<int, int> Reward = {{10010001, 200}, {10040001, 50}, {10030001, 50}};
    } Ads;

    struct BattleRules {
        int MinSeconds = 10;  // the shortest battle whose win is believed
    } Battle;

    struct DiceRules {
        int Seats = 6;              // "dice.seats": players a room holds; a full room starts at once
        int ThrowMs = 2500;         // "dice.throw_ms": between two throws of a running room
        int MaxRounds = 12;         // "dice.max_rounds": rounds (every seat throws once) before a game ends anyway
        int SecondWaitMs = 30000;   // "dice.second_wait_ms": a room starts this long after its second player sat
        int FirstWaitMs = 60000;    // "dice.first_wait_ms": or this long after its first
    } Dice;

    /// The defaults with the keys of file laid over them; nothing, with error naming the file and key, on a
    /// missing file, bad JSON, an unknown key or a value of the wrong type or range.
    static std::optional<ServerSettings> Read(const std::filesystem::path& file, std::string& error);
    static std::optional<ServerSettings> Parse(std::string_view jsonText, std::string& error);
};
