// lumt-wire: the protocol inspector. Encodes a message given as JSON into a
// whole frame, decodes frames back into JSON, and lists the message kinds.
#include <CLI/CLI.hpp>

#include <iostream>

#include "base/config/BuildSettings.h"
#include "tools/wire/WireTool.h"

int main(int argc, char** argv) {
    CLI::App cli{
        "lumt-wire - the game protocol inspector\n"
        "  lumt-wire encode KIND JSON [--key TEXT]   one whole frame in hex (fields by name, enumerations by name\n"
        "                                            or number, dates as ISO text)\n"
        "  lumt-wire decode [--key TEXT] [--hex]     frames from standard input, one JSON object per message\n"
        "  lumt-wire kinds                           every kind with its number and fields\n"
        "Bodies use the build's default message key unless --key is given. Errors exit with status 1."};
    // This default stands unless --settings replaces it. The ExistingFile check covers only a path
    // given on the command line; trouble with the default path shows up when the settings are
    // read.
    std::string settingsFile = LUMT_BUILD_SETTINGS;
    cli.add_option("--settings", settingsFile, "Build settings file (cipher salt, IV and default key)")
        ->check(CLI::ExistingFile);
    // Exactly one command must be given, which lets the end of main treat whatever is neither
    // kinds nor encode as decode.
    cli.require_subcommand(1);

    // Both encode and decode bind their --key to the same variable; they cannot clash, since only
    // one command runs.
    std::string kind, json, key;
    bool hex = false;
    CLI::App* encode = cli.add_subcommand("encode", "Print one whole frame of KIND with the fields of JSON, in hex");
    encode->add_option("KIND", kind, "Message kind, e.g. MsgLogin")->required();
    encode->add_option("JSON", json, "Fields by name, e.g. '{\"Account\":\"a\",\"LoginType\":\"Token\"}'")->required();
    encode->add_option("--key", key, "Message key (default: the build's default key)");
    CLI::App* decode = cli.add_subcommand("decode", "Read frames from standard input and print each message as JSON");
    decode->add_option("--key", key, "Message key (default: the build's default key)");
    decode->add_flag("--hex", hex, "Input is hex text instead of binary");
    CLI::App* kinds = cli.add_subcommand("kinds", "List every kind with its number and fields");
    // The macro returns from main itself on a parse error or a help request, so the code below
    // sees only complete arguments.
    CLI11_PARSE(cli, argc, argv);

    // Runs before the settings are read, so the listing works even without a readable settings
    // file.
    if (*kinds) return WireTool::Kinds(std::cout);
    std::string error;
    const std::optional<BuildSettings> build = BuildSettings::Read(settingsFile, error);
    if (!build) {
        std::cerr << "lumt-wire: " << error << "\n";
        return 1;
    }
    // The tool keeps only a reference to this cipher, so it has to be a named local that outlives
    // the tool, not a temporary in the initializer.
    const MessageCipher cipher(build->Salt, build->IV);
    // An empty key counts as not given, so --key "" also selects the default from the settings.
    const WireTool tool{cipher, key.empty() ? build->PublicKey : key};
    if (*encode) return tool.Encode(kind, json, std::cout, std::cerr);
    return tool.Decode(std::cin, hex, std::cout, std::cerr);
}
