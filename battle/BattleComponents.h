#pragma once
// Registers the battle's components with the content loader.
void RegisterBattleComponents();
