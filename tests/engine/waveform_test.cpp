#include "engine/waveform.h"
#include <gtest/gtest.h>
TEST(Waveform, Placeholder) { EXPECT_EQ(Y(2.9L), 2); }
