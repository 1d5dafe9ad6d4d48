#include "run/BasePowerUpManager.h"
