#include "SerialFramer.h"
