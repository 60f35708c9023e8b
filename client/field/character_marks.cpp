/*
 * Switches single bits in the record that belongs to an Action, which is looked up anew on each
 * call. Four small helpers do the lookup and the bit work on the marker or the status word, and
 * the public functions choose the bit. The motion code reads some of these bits every frame, so a
 * change shows from the character's next frame on.
 */
#include "field/character_marks.h"

#include "field/field_characters.h"

static void markerOn(Action* act, int bits)
{
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->markerBits |= (uint16_t)bits;
}

static void markerOff(Action* act, int bits)
{
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->markerBits &= (uint16_t)~bits;
}

static void statusOn(Action* act, int bits)
{
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->statusBits |= (uint16_t)bits;
}

static void statusOff(Action* act, int bits)
{
    if (FieldCharacter* c = fieldCharacterOf(act))
        c->statusBits &= (uint16_t)~bits;
}

void setFlagMark(Action* act) { markerOn(act, MARKER_FLAG); }
void clearFlagMark(Action* act) { markerOff(act, MARKER_FLAG); }

void setStatusIconMark(Action* act, int value)
{
    if (FieldCharacter* c = fieldCharacterOf(act)) {
        c->markerBits |= MARKER_STATUS_ICON;
        c->markerValue = value;
    }
}

void clearStatusIconMark(Action* act)
{
    if (FieldCharacter* c = fieldCharacterOf(act)) {
        c->markerBits &= (uint16_t)~MARKER_STATUS_ICON;
        // The value goes with the bit, so no old icon number stays behind.
        c->markerValue = 0;
    }
}

void setTimedMark(Action* act) { markerOn(act, MARKER_TIMED); }
void setCompanionFlagMark(Action* act) { markerOn(act, MARKER_COMPANION_FLAG); }
void clearCompanionFlagMark(Action* act) { markerOff(act, MARKER_COMPANION_FLAG); }
void setCompanionTimedMark(Action* act) { markerOn(act, MARKER_COMPANION_TIMED); }
// While the bit is set, fieldCharacterProc neither walks nor draws the character; its queued
// waypoints wait.
void hideFieldCharacter(Action* act) { markerOn(act, MARKER_HIDDEN); }
void showFieldCharacter(Action* act) { markerOff(act, MARKER_HIDDEN); }
void unmarkPartyLeader(Action* act) { statusOff(act, STATUS_PARTY_LEADER); }

void setStatusMarkA(Action* act, int value)
{
    (void)value;
    // The value is dropped: this mark is just on or off, as are B and C.
    statusOn(act, STATUS_MARK_A);
}
void clearStatusMarkA(Action* act) { statusOff(act, STATUS_MARK_A); }

void setStatusMarkB(Action* act, int value)
{
    (void)value;
    statusOn(act, STATUS_MARK_B);
}
void clearStatusMarkB(Action* act) { statusOff(act, STATUS_MARK_B); }

void setStatusMarkC(Action* act, int value)
{
    (void)value;
    statusOn(act, STATUS_MARK_C);
}
void clearStatusMarkC(Action* act) { statusOff(act, STATUS_MARK_C); }
