#include "core/messages.h"

#include <gtest/gtest.h>

TEST(Messages, ErrorBoxAppendsOneFullStop)
{
    EXPECT_EQ(core::ErrorBoxText("'h' ist kein gültiger Integerwert"), "'h' ist kein gültiger Integerwert.");
    EXPECT_EQ(core::ErrorBoxText("Integerüberlauf"), "Integerüberlauf.");
    EXPECT_EQ(core::ErrorBoxText("'.' ist kein gültiger Integerwert"), "'.' ist kein gültiger Integerwert.");
    EXPECT_EQ(core::ErrorBoxText("Schon zu Ende."), "Schon zu Ende.");
    EXPECT_EQ(core::ErrorBoxText(""), ".");
}

TEST(Messages, RoundingHintFollowsTheSwitch)
{
    EXPECT_EQ(core::RoundingHint(true), "Ergebnis wird gerundet");
    EXPECT_EQ(core::RoundingHint(false), "Ergebnis wird nicht gerundet");
}
