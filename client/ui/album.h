// The monster album's two windows: the list (window 19, ten numbered rows)
// and the page of one record (window 20). The records and album.dat are the
// model's (model/album_records.h).
#pragma once

#include "model/album_records.h"
#include "ui/window_controls.h"

// The list's first row and the page's record (indices 0-319), and the
// direction the page's figure faces (0-7).
extern int albumTopRow;
extern int shownAlbumRecord;
extern int albumFigureDirection;

enum {
    ALBUM_TOP_ROW_LIMIT = ALBUM_RECORDS - 10,
    ALBUM_WINDOW_CONTROLS = 71,
    ALBUM_PAGE_WINDOW_CONTROLS = 82,
};

extern const ControlDef AlbumWindowControls[ALBUM_WINDOW_CONTROLS];
extern const ControlDef AlbumPageWindowControls[ALBUM_PAGE_WINDOW_CONTROLS];

// On entering the game: figure direction 5, top row 0, record 0.
void resetAlbumWindows(void);

int updateAlbumWindow(int argument);
int updateAlbumPageWindow(int argument);
void refreshAlbumList(void);
void refreshAlbumPage(void);
// The five star controls from firstControl on for a rating of 0-9 half
// stars: rating v shows v + 1 halves; outside 0-9 no star.
void showRatingStars(int rating, int firstControl);

// Control handlers: the rows (58-67), the arrows and 10-step buttons (3-6),
// the scroll track (2), the wheel area (7); on the page the four page
// buttons (9-12) and the figure turner (80).
int handleAlbumRow(int controlIndex, unsigned bits);
int handleAlbumListButton(int controlIndex, unsigned bits);
int handleAlbumScrollTrack(int controlIndex, unsigned bits);
int handleAlbumWheel(int controlIndex, unsigned bits);
int handleAlbumPageControl(int controlIndex, unsigned bits);
