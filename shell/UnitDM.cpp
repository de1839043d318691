#include "UnitDM.h"
