#pragma once

/// Registers the player store with the content registry.
void RegisterStateComponents();
