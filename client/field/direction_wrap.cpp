#include "field/direction_wrap.h"

int wrapDirection(int direction)
{
    // The same as adding or subtracting 8 until the value is in range,
    // without looping over a large value.
    int d = direction % 8;
    return d < 0 ? d + 8 : d;
}
