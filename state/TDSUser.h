#pragma once
// The player as the platform login signs them in. The game knows the user
// only by the platform's object id, which it sends as the user name of the
// platform login.
#include <string>

struct TDSUser {
    std::string ObjectId;
};
