// Precompiled for the test programs: the window headers and GoogleTest.
#pragma once
#include "widgets.h"
#include <QTest>
#include <gtest/gtest.h>
