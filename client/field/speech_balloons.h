// Speech balloons over the characters on the field: the chat text without
// the speaker's tag and name, in lines of at most 40 bytes.
#pragma once

struct Action;

enum {
    BALLOON_LINE_BYTES = 40,
    BALLOON_BLOCK_SIZE = 2048,
};

// A balloon over a field character for ms milliseconds; null is ignored.
void setSpeechBalloon(Action* act, int ms, const char* text, int colour, int font, int length);
// The same over the own character, while it has an Action.
void setOwnSpeechBalloon(int ms, const char* text, int colour, int kind, int length);
