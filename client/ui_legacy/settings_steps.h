// The steps of the settings pages' button rows; each returns 0.
#pragma once

// Handlers without arguments that the button tables keep as plain function pointers, except
// settingsMenuStep, whose row index has to be supplied by a wrapper before a table can hold it.
int settingsMenuStep(int index);
int moreChatLinesStep(void);
int fewerChatLinesStep(void);
int nextChatColourStep(void);
int openWordPageStep(void);
int chatSoundStep(void);
int widerRangeStep(void);
int narrowerRangeStep(void);
int returnToSystemMenu(void);
int louderMusicStep(void);
int quieterMusicStep(void);
int louderEffectsStep(void);
int quieterEffectsStep(void);
int stereoStep(void);
int cursorStep(void);
int itemMoveStep(void);
int scanLineStep(void);
int chatButtonStep(void);
