// The mail files of the account folder.
#pragma once

void clearMailImages(void);
void readMailFiles(void);
