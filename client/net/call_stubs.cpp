#include "net/call_stubs.h"

// Until the line codec exists there is no connection to send on.
int sendFC(void)
{
    return -100;
}
