// The outside program of verification_externe.c built as C++: the header
// serves both languages.
#include "verification_externe.c"
