/*
 * Defines the shared index for array properties, starting at element 0.
 */
#include "uAccessors.h"

int CurrentIndex = 0;
