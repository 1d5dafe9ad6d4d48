#include "run/MapButtonScript.h"
