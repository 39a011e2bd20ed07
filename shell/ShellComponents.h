#pragma once

/// Registers the shell's component classes (the root, its services and
/// systems, the common windows) with the content registry.
void RegisterShellComponents();
