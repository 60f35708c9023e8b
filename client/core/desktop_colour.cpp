// Empty on purpose: there is no desktop colour to change (see the header).
#include "core/desktop_colour.h"

void saveSystemColor(void)
{
}

void setWindowModeColor(void)
{
}

void restoreSystemColor(void)
{
}
