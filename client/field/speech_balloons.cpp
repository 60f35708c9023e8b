#include "field/speech_balloons.h"

#include "base/stand_in_calls.h"

// Stand-ins until the field characters are built: no balloon is shown.
void setSpeechBalloon(int objectId, const char* text, int ms)
{
    noteStandInCall("setSpeechBalloon");
    (void)objectId;
    (void)text;
    (void)ms;
}

void setOwnSpeechBalloon(const char* text, int ms)
{
    noteStandInCall("setOwnSpeechBalloon");
    (void)text;
    (void)ms;
}
