// The construction code table for the language, whose units also include the
// expression compiler: both name a constant CodeMax (the highest construction
// code, the function code "max"), so the table's one is read under another
// name here.
#pragma once

#define CodeMax CodeMaxConstruction
#include "codes.h"
#undef CodeMax
