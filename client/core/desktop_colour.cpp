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
