// The composition of the game: the one place that names every layer and
// subsystem with components. A new subsystem adds its own register call here.
#include "app/GameComponents.h"

#include "battle/BattleComponents.h"
#include "cultivation/CultivationComponents.h"
#include "estate/EstateComponents.h"
#include "gear/GearComponents.h"
#include "login/LoginComponents.h"
#include "mainscreen/MainScreenComponents.h"
#include "res/ResComponents.h"
#include "shell/ShellComponents.h"
#include "state/StateComponents.h"

void RegisterGameComponents() {
    RegisterResComponents();
    RegisterStateComponents();
    RegisterShellComponents();
    RegisterBattleComponents();
    RegisterEstateComponents();
    RegisterGearComponents();
    RegisterCultivationComponents();
    RegisterMainScreenComponents();
    RegisterLoginComponents();
}
