// The view tests' small models: those every test folder shares.
#pragma once

#include "support/TestModel.h"
