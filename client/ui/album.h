// The monster album.
#pragma once

// Start-up: an empty album image with its header.
void initAlbumStartUp(void);
void readAlbumFile(void);
// Writes album.dat; 0 when it cannot be created.
int writeAlbumFile(void);
