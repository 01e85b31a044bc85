#include "engine/core/core.h"
