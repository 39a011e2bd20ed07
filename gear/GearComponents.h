#pragma once
// Registers the equipment subsystem's components by class name.
void RegisterGearComponents();
