// What every test of the computation uses: the builder and gtest.
#pragma once

#include <gtest/gtest.h>

#include <cmath>

#include "tests/calcul/constructeur.h"

// The expected value of a slot, to the precision of the six-byte real.
#define EXPECT_PROCHE(a, b) EXPECT_NEAR((a), (b), 1e-9 * (1 + std::abs(double(b))))
