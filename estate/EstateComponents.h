#pragma once
// Registers the estate's components with the content loader.
void RegisterEstateComponents();
