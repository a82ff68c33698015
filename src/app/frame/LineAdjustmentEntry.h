#pragma once
// The adjustment the driver entered is the invoice's to save, in the core.
#include "transactions/LineAdjustmentEntry.h"
