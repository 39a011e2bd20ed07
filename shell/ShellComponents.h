#pragma once

/// Registers the game shell's component classes with the content registry.
void RegisterShellComponents();
