// Speech balloons over the characters on the field.
#pragma once

// A balloon with text over the field character of this object id, when in
// view, for ms milliseconds.
void setSpeechBalloon(int objectId, const char* text, int ms);
// The same over the own character.
void setOwnSpeechBalloon(const char* text, int ms);
