// One stub per client call of the wire protocol.
#pragma once

// Keep-alive call. Returns the send queue's result (-100 while no
// connection's codec is set up).
int sendFC(void);
