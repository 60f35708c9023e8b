// The display names of the twelve server entries, shown on the server select
// screen, in the window title and in the connection-lost notice.
#pragma once

enum {
    SERVER_NAME_COUNT = 12,
    SERVER_NAME_SIZE = 64,
};

// The name of entry index (0..11) and, when codePage is not null, the code
// page of its bytes; an index outside the table gives the empty text.
const char* getServerDisplayName(int index, int* codePage);
