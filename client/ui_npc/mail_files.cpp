#include "ui_npc/mail_files.h"

#include "base/stand_in_calls.h"

// Stand-in until mail is built.
void clearMailImages(void)
{
    noteStandInCall("clearMailImages");
}

// Stand-in: nothing to do yet.
void readMailFiles(void)
{
    noteStandInCall("readMailFiles");
}
