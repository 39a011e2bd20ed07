#pragma once
// The game server's database schema, as the list of migrations that builds it.
#include <span>

#include "server/storage/Migrations.h"

/// Every migration of the game's schema, oldest first; pass it to ApplyMigrations.
std::span<const Migration> GameMigrations();
