// The client's state between test cases (case_reset.h).
#include "case_reset.h"

namespace {

void resetClient(void)
{
}

const int added = addCaseReset(resetClient);

} // namespace
