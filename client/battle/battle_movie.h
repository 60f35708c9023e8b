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
// One frame of the movie (battle sub-state 6); at its end the turn counter
// rises and the battle waits for the next status text.
void runBattleMovie(void);
// At the battle's end: the chat lines and time penalties of the commands
// not yet started.
void flushBattleEnd(void);
