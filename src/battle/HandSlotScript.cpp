#include "battle/HandSlotScript.h"
