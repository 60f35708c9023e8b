// The movie controller: plays a turn's movie text as commands of the units.
#pragma once

// 1 after a start pass until a command ends.
extern int sequencerBusy;
// 1 once the movie text has no further command.
extern int movieEnded;
// Positions in the movie text.
extern int mainCursor;
extern int scanCursor;

// Makes the controller's task for a new battle.
void createBattleMovieController(void);
// The battle's end: no command is started any more.
void stopBattleMovie(void);
