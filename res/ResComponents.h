#pragma once

/// Registers the resource service with the content registry.
void RegisterResComponents();
