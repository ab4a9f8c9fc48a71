#include "ui/UISound.hpp"

void PlayClickSound() {}
void PlayBuyPackageSound() {}
