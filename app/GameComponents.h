#pragma once

/// Registers every game component class (services, systems, windows, items)
/// with the content registry, so scenes and templates can name them: each
/// layer and subsystem registers its own.
void RegisterGameComponents();
