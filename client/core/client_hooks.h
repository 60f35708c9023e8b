// The calls that run from a lower floor of the client up to a higher one go
// through hooks the lower floor declares; this sets every one of them to the
// higher floor's function. The client calls it once at the start of
// initGame; a test that runs a lower floor's code without the start calls it
// itself.
#pragma once

void installClientHooks(void);
