/* The public header compiled as C: the layout a C caller sees. */
#include <stddef.h>

#include "tests/formulix/disposition.h"
#include "formulix.h"

const size_t kvt_disposition_c[10] = KVT_DISPOSITION;

/* The C name of the exported real. */
Reel kvt_reel_c;
