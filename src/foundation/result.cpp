#include "foundation/result.h"
