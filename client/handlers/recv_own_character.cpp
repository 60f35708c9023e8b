// Receive handlers for the own character, items, pets, skills, titles and
// party.
//
// Not built yet: every handler of this group only records that it was
// called and with what (net/recording_handler.h), so the client runs and tests can
// see the dispatch.
#include "net/message_dispatch.h"
#include "net/recording_handler.h"

#define RECV_IN_login WIRE_NO_HANDLER
#define RECV_IN_own WIRE_RECORDING_HANDLER
#define RECV_IN_field WIRE_NO_HANDLER
#define RECV_IN_chat WIRE_NO_HANDLER
#define RECV_IN_social WIRE_NO_HANDLER
#define WIRE_RECV(name, group, ...) WIRE_CAT(RECV_IN_, group)(name __VA_OPT__(, ) __VA_ARGS__)
#include "net/wire_messages.def"
