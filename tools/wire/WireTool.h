#pragma once
// The commands of lumt-wire, apart from its command line so tests can run
// them on strings: each writes its result to out, what went wrong to err,
// and returns the process exit code (0 on success).
#include <iosfwd>
#include <string>

#include "net/crypto/MessageCipher.h"

struct WireTool {
    const MessageCipher& cipher;
    std::string key;  // message key of every body

    /// Prints one whole frame of kind with the fields of json, in hex.
    int Encode(const std::string& kind, const std::string& json, std::ostream& out, std::ostream& err) const;
    /// Reads frames from input (binary, or hex text when hex) and prints one JSON object per message.
    int Decode(std::istream& input, bool hex, std::ostream& out, std::ostream& err) const;
    /// Lists every kind with its number and, for kinds with a class, its fields.
    static int Kinds(std::ostream& out);
};
