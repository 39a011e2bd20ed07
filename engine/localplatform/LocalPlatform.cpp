/*
 * Plays the part of a sign-in and age-check service with dialogs and a small JSON file. Requests
 * that need no dialog, or cannot open one, are answered through Later, so the caller's answer
 * never runs inside its own request. Requests with a dialog keep their answer in a member until a
 * button is clicked, and then call it straight from the click. Each change of the signed-in user
 * is saved at once, and the constructor reads that file back.
 */
#include "engine/localplatform/LocalPlatform.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/app/App.h"
#include "engine/content/Resources.h"
#include "engine/content/TemplateAsset.h"
#include "engine/core/Log.h"
#include "engine/platform/PrivateFiles.h"
#include "engine/platform/Utf8Text.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

constexpr const char* kSignInTemplate = "Prefab/Platform/SignInDlg";
constexpr const char* kUserEntryTemplate = "Prefab/Platform/UserEntry";
constexpr const char* kAgeCheckTemplate = "Prefab/Platform/AgeCheckDlg";
// Above every window of the game.
constexpr int kDialogSortingOrder = 1000;

/// 64-bit FNV-1a: a stable id of a name, the same on every machine and run.
uint64_t NameHash(std::string_view name) {
    uint64_t hash = 14695981039346656037ull;
    // Bytes are taken as unsigned, so non-ASCII names hash alike whether or not plain char is
    // signed. The multiplication wraps modulo 2^64.
    for (const unsigned char c : name) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash;
}

/// Calls onClick whenever the button at `element` under dialog is clicked; a template without it is reported.
void WireButton(Node& dialog, std::string_view element, std::function<void()> onClick) {
    Node* node = dialog.FindDescendant(element);
    Button* button = node ? node->Get<Button>() : nullptr;
    if (!button) {
        Log::Error("platform dialog " + dialog.Name() + " has no button " + std::string(element));
        return;
    }
    button->OnClick.AddListener(std::move(onClick));
}

// A node without a Text is left as it is, so templates may omit the label.
void SetLabel(Node& node, const std::string& text) {
    if (Text* label = node.GetInChildren<Text>(true)) label->SetText(text);
}

}  // namespace

/// The age check's choices: the button, its answer and whether the dialog closes.
struct AgeCheckChoice {
    const char* element;
    int code;
    const char* text;
    // The two notice choices keep the dialog open, so the player can still pick another button
    // afterwards.
    bool closes;
};

// Click handlers keep references to these entries, so the table must have static lifetime.
constexpr AgeCheckChoice kAgeCheckChoices[] = {
    {"PlayButton", kAgeCheckPlay, "play", true},
    {"LeaveButton", kAgeCheckLeave, "left", true},
    {"SwitchAccountButton", kAgeCheckSwitchAccount, "switch account", true},
    {"TimeNoticeButton", kAgeCheckTimeNotice, "play time notice", false},
    {"SpendingNoticeButton", kAgeCheckSpendingNotice, "spending notice", false},
    {"FailButton", kAgeCheckFailed, "check failed", true},
};

LocalPlatform::LocalPlatform(App& app, LocalPlatformOptions options) : m_App(app), m_Options(options) { Load(); }

LocalPlatform::~LocalPlatform() {
    *m_Alive = false;
    // Another platform may have been installed meanwhile, and that one must stay.
    if (Current() == this) SetCurrent(nullptr);
    // The buttons' handlers hold a bare pointer to this object, so no dialog may stay clickable
    // after it.
    CloseDialog(m_SignInDialog);
    CloseDialog(m_AgeCheckDialog);
}

// Depends on nothing but the name, so a user keeps the same id across runs and only names need to
// be stored.
PlatformUser LocalPlatform::UserNamed(std::string_view name) {
    // 16 hex digits and the terminating null; %016llx pads short hashes with leading zeros.
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(NameHash(name)));
    PlatformUser user;
    user.ObjectId = std::string("local-") + hex;
    user.Nickname = std::string(name);
    user.Avatar = std::string(FirstUtf8(name, 1));
    return user;
}

void LocalPlatform::Init(const PlatformAppConfig& config) {
    m_Initialised = true;
    Log::Info("local platform ready for client " + config.ClientId);
}

// The user is fixed at the time of the call: a sign-out before the answer arrives does not change
// it.
void LocalPlatform::CurrentUser(UserAnswer answer) {
    std::optional<PlatformUser> user;
    if (!m_Current.empty()) user = UserNamed(m_Current);
    Later([answer = std::move(answer), user] { answer(user); });
}

void LocalPlatform::SignIn(SignInAnswer answer) {
    // There is room for one pending answer, so a second request is refused rather than replacing
    // the first one's answer.
    if (!m_Initialised || m_SignInDialog) {
        const PlatformError error{m_Initialised ? 80001 : 80000,
                                  m_Initialised ? "a sign-in is already open" : "platform not initialised"};
        Later([answer = std::move(answer), error] { answer(std::nullopt, error); });
        return;
    }
    Node* dialog = OpenDialog(kSignInTemplate, m_SignInDialog);
    if (!dialog) {
        Later([answer = std::move(answer)] { answer(std::nullopt, PlatformError{80000, "no sign-in dialog"}); });
        return;
    }
    // Kept only once the dialog exists, because from here on just its buttons can deliver the
    // answer.
    m_SignInAnswer = std::move(answer);
    if (Node* list = dialog->FindDescendant("Users"))
        for (size_t i = 0; i < m_Names.size(); ++i) AddUserEntry(*list, m_Names[i], i);
    // An empty name does nothing and leaves the dialog open for another try.
    WireButton(*dialog, "SignInButton", [this, dialog] {
        const InputField* field = dialog->FindDescendant("NameInput")->Get<InputField>();
        if (field && !field->GetText().empty()) SignInAs(field->GetText());
    });
    WireButton(*dialog, "CancelButton",
               [this] { AnswerSignIn(std::nullopt, PlatformError{kPlatformSignInCancelled, "cancelled"}); });
}

void LocalPlatform::AddUserEntry(Node& list, const std::string& name, size_t index) {
    auto entry = m_App.GetResources().Template(kUserEntryTemplate);
    Node* node = entry ? m_App.Instantiate(*entry, &list) : nullptr;
    if (!node) return;
    // The index makes the name unique in the list, so the WireButton lookup below finds this entry
    // and not a sibling. The Button must sit on the entry's root node.
    node->SetName("User" + std::to_string(index));
    SetLabel(*node, UserNamed(name).Avatar + "  " + name);
    // The handler holds its own copy of the name, since SignInAs may grow m_Names and move its
    // strings.
    WireButton(list, node->Name(), [this, name] { SignInAs(name); });
}

// Shared end of both ways to sign in, a typed name and a listed user. A known name keeps its place
// in the list. The choice is saved before the answer runs, so game code reacting to it finds the
// file up to date.
void LocalPlatform::SignInAs(const std::string& name) {
    if (std::find(m_Names.begin(), m_Names.end(), name) == m_Names.end()) m_Names.push_back(name);
    m_Current = name;
    Save();
    AnswerSignIn(UserNamed(name), PlatformError{});
}

// Closes the dialog and empties the answer slot before calling the answer, so the answer may
// itself call SignIn again without being refused or having its new request wiped.
void LocalPlatform::AnswerSignIn(const std::optional<PlatformUser>& user, const PlatformError& error) {
    CloseDialog(m_SignInDialog);
    SignInAnswer answer = std::move(m_SignInAnswer);
    // A moved-from std::function has an unspecified value, so it is emptied explicitly.
    m_SignInAnswer = nullptr;
    if (answer) answer(user, error);
}

void LocalPlatform::Profile(ProfileAnswer answer) {
    std::optional<PlatformProfile> profile;
    std::string error;
    // Being signed out is checked first, so ProfileFails matters only while a user is signed in.
    if (m_Current.empty()) {
        error = "nobody is signed in";
    } else if (m_Options.ProfileFails) {
        error = "the profile service did not answer";
    } else {
        const PlatformUser user = UserNamed(m_Current);
        // Drops the 6 characters of "local-", so "local-00ab..." becomes "union-00ab...".
        profile = PlatformProfile{"union-" + user.ObjectId.substr(6), user.Nickname, user.Avatar};
    }
    Later([answer = std::move(answer), profile, error] { answer(profile, error); });
}

// Only the current user is cleared; the name stays remembered and is listed in the next sign-in
// dialog.
void LocalPlatform::SignOut() {
    if (m_Current.empty()) return;
    m_Current.clear();
    Save();
}

// Shows nothing yet: it stores what StartAgeCheck and the buttons use later. A second call
// replaces the earlier answer.
void LocalPlatform::InitAgeCheck(const std::string& gameId, bool showSwitchAccount, AgeCheckAnswer answer) {
    Log::Info("local age check ready for game " + gameId);
    m_ShowSwitchAccount = showSwitchAccount;
    m_AgeCheckAnswer = std::move(answer);
}

void LocalPlatform::StartAgeCheck(const std::string& userIdentifier) {
    // Unlike SignIn, a new start replaces a dialog that is still open, and the old one sends no
    // answer.
    CloseDialog(m_AgeCheckDialog);
    Node* dialog = OpenDialog(kAgeCheckTemplate, m_AgeCheckDialog);
    if (!dialog) {
        Later([this] { AnswerAgeCheck(kAgeCheckFailed, "no age-check dialog", true); });
        return;
    }
    if (Node* user = dialog->FindDescendant("UserText")) SetLabel(*user, userIdentifier);
    if (Node* switchAccount = dialog->FindDescendant("SwitchAccountButton"))
        switchAccount->SetActive(m_ShowSwitchAccount);
    for (const AgeCheckChoice& choice : kAgeCheckChoices)
        WireButton(*dialog, choice.element, [this, &choice] { AnswerAgeCheck(choice.code, choice.text, choice.closes); });
}

// The answer is kept after the call, because one check can answer several times: a notice button
// first, then "play". A closing choice removes the dialog before the answer runs, so the answer
// can start a new check.
void LocalPlatform::AnswerAgeCheck(int code, const std::string& text, bool closes) {
    if (closes) CloseDialog(m_AgeCheckDialog);
    if (m_AgeCheckAnswer) m_AgeCheckAnswer(code, text);
}

// Sends no answer and keeps the stored one, so StartAgeCheck can be called again without
// InitAgeCheck.
void LocalPlatform::ExitAgeCheck() { CloseDialog(m_AgeCheckDialog); }

// The posted function shares ownership of the flag, which therefore outlives this object and can
// be read before fn touches it. The check happens when fn is due, not when it is posted.
void LocalPlatform::Later(std::function<void()> fn) {
    m_App.PostToMainThread([alive = m_Alive, fn = std::move(fn)] {
        if (*alive) fn();
    });
}

// Both dialogs share one layer, created on first use and found by name afterwards. On failure the
// slot is emptied and null returned, so callers can answer with an error.
Node* LocalPlatform::OpenDialog(const char* templatePath, NodeRef& slot) {
    World& world = m_App.GetWorld();
    Node* layer = world.FindPath(kDialogLayer);
    if (!layer) {
        layer = &world.CreateNode(kDialogLayer);
        layer->Add<RectTransform>();
        layer->Add<Canvas>().SortingOrder = kDialogSortingOrder;
        // Keeps the layer, and any dialog open on it, when the game loads another scene.
        world.KeepAcrossLoads(*layer);
    }
    auto asset = m_App.GetResources().Template(templatePath);
    Node* dialog = asset ? m_App.Instantiate(*asset, layer) : nullptr;
    if (!dialog) Log::Error(std::string("no platform dialog ") + templatePath);
    slot = dialog ? dialog->Ref() : NodeRef{};
    return dialog;
}

// Works for an empty slot too, which is simply reset, so callers need not check whether a dialog
// is open.
void LocalPlatform::CloseDialog(NodeRef& slot) {
    if (Node* dialog = slot.Get()) {
        dialog->SetActive(false);
        if (World* world = dialog->GetWorld()) world->Destroy(dialog);
    }
    slot = NodeRef{};
}

void LocalPlatform::Load() {
    const auto file = std::filesystem::path(m_App.DataFolder()) / kUsersFile;
    const FileReadResult read = ReadWholeFile(file);
    // Without a file that can be read, as on a first run, the platform starts with no users and
    // logs nothing.
    if (read.status != FileReadResult::Status::Read) return;
    // With exceptions turned off, malformed text gives a discarded value, which the is_object
    // check then rejects.
    const auto json = nlohmann::json::parse(read.bytes, nullptr, false);
    if (!json.is_object()) {
        Log::Warn("platform users file is not readable, starting without users: " + file.string());
        return;
    }
    for (const auto& name : json.value("users", nlohmann::json::array()))
        if (name.is_string() && !name.get<std::string>().empty()) m_Names.push_back(name.get<std::string>());
    const std::string current = json.value("current", std::string());
    // The current user must be one of the remembered names; otherwise nobody is signed in. An
    // empty value, as saved after a sign-out, never matches because empty names are skipped above.
    if (std::find(m_Names.begin(), m_Names.end(), current) != m_Names.end()) m_Current = current;
}

void LocalPlatform::Save() const {
    // Pairs that each start with a string make nlohmann build an object here, not an array.
    const nlohmann::json json = {{"users", m_Names}, {"current", m_Current}};
    const auto file = std::filesystem::path(m_App.DataFolder()) / kUsersFile;
    std::string error;
    // The folder must exist before the file is written, and a failure there skips the write.
    // Either failure is only logged: the sign-in or sign-out still holds for this run.
    if (!EnsurePrivateDir(file.parent_path(), error) ||
        WriteFileAtomically(file, json.dump(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write,
                            WriteMode::Replace, error) != WriteResult::Written)
        Log::Error("cannot remember the platform user: " + error);
}

}  // namespace engine
