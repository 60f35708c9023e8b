// Receive handlers for the field, the map and the objects on it.
//
// The handlers built so far live in recv_field_*.cpp. The others only record
// that they were called and with what (net/recording_handler.h), so the
// client runs and tests can see the dispatch.
#include "net/message_dispatch.h"
#include "net/recording_handler.h"

// FIELD_BUILT_<name> marks a handler built elsewhere: its recording body is
// left out (the second of the probe's arguments picks the body).
#define FIELD_BUILT_MC ~, WIRE_NO_HANDLER
#define FIELD_BUILT_M ~, WIRE_NO_HANDLER
#define FIELD_BUILT_MN ~, WIRE_NO_HANDLER
#define FIELD_BUILT_LI ~, WIRE_NO_HANDLER
#define FIELD_BUILT_EF ~, WIRE_NO_HANDLER
#define FIELD_BUILT_SH ~, WIRE_NO_HANDLER
#define FIELD_SECOND(a, b, ...) b
#define FIELD_PROBE(...) FIELD_SECOND(__VA_ARGS__, WIRE_RECORDING_HANDLER, ~)
#define FIELD_BODY(name) FIELD_PROBE(WIRE_CAT(FIELD_BUILT_, name))
#define FIELD_HANDLER(name, ...) FIELD_BODY(name)(name __VA_OPT__(, ) __VA_ARGS__)

#define RECV_IN_login WIRE_NO_HANDLER
#define RECV_IN_own WIRE_NO_HANDLER
#define RECV_IN_field FIELD_HANDLER
#define RECV_IN_chat WIRE_NO_HANDLER
#define RECV_IN_social WIRE_NO_HANDLER
#define WIRE_RECV(name, group, ...) WIRE_CAT(RECV_IN_, group)(name __VA_OPT__(, ) __VA_ARGS__)
#include "net/wire_messages.def"
