#pragma once

// The battle components (archers, arrows, platforms, zones, pools, the controller) are
// built from src/battle/*.cpp. While a tree lacks them the templates still build all the
// art and rigs, and only leave the components off, so the program links either way.
#if __has_include("battle/Person.cpp") && __has_include("battle/Hero.cpp") &&       \
    __has_include("battle/Enemy.cpp") && __has_include("battle/Arrow.cpp") &&       \
    __has_include("battle/Platform.cpp") && __has_include("battle/ObjBase.cpp") &&  \
    __has_include("battle/BoxTrigger.cpp") && __has_include("battle/GameManager.cpp") && \
    __has_include("battle/ObjectPooling.cpp")
#define STAIRSHOT_BATTLE_LOGIC 1
#else
#define STAIRSHOT_BATTLE_LOGIC 0
#endif
