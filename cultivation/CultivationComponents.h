#pragma once
// Registers the cultivation subsystem's components by class name.
void RegisterCultivationComponents();
