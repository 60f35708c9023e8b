// The account folders data\0 .. data\9 and the slot store read from them.
#pragma once

void makeSaveFolders(void);
void initSaveSlots(void);
