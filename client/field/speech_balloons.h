// Speech balloons over the characters on the field: the chat text without
// the speaker's tag and name, in lines of at most 40 bytes.
#pragma once

#include "field/field_characters.h"

struct Action;

enum {
    BALLOON_LINE_BYTES = 40,
    BALLOON_BLOCK_SIZE = 2048,
};

// One text block per table slot and one for the own character: balloons
// need no heap and leave nothing behind when their Actions go with the list.
extern char BalloonTexts[MAX_FIELD_CHARACTERS + 1][BALLOON_BLOCK_SIZE];

// A balloon over a field character for ms milliseconds; null is ignored.
void setSpeechBalloon(Action* act, int ms, const char* text, int colour, int font, int length);
// The same over the own character, while it has an Action.
void setOwnSpeechBalloon(int ms, const char* text, int colour, int kind, int length);
