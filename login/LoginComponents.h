#pragma once
// Registers the login's components (and those of the systems beside it) with the content loader.
void RegisterLoginComponents();
