// The pet mail window (window 23): a mail to a card owner or family member
// carried by one of the own pets that can carry mail, with an optional
// tradeable bag item dragged over from the item window (window 14), which
// opens beside it. The player cycles through the capable pets; the window
// closes when none is left or the chosen one leaves, and a pet in state 3
// refuses to go. Every way the window closes gives the attached item back.
#pragma once

#include "ui/window_table.h"

extern const WindowDef PetMailWindowRow;

enum {
    PET_MAIL_CONTROL_COUNT = 12,
    PET_MAIL_C_CLOSE = 0,
    PET_MAIL_C_ORDINARY = 1,
    PET_MAIL_C_SEND = 2,
    PET_MAIL_C_NAME = 3,
    PET_MAIL_C_TEXT = 4,
    PET_MAIL_C_TEXT_AREA = 5,
    PET_MAIL_C_PET_NAME = 6,
    PET_MAIL_C_PREVIOUS_PET = 7,
    PET_MAIL_C_NEXT_PET = 8,
    PET_MAIL_C_ITEM_SLOT = 9,
    PET_MAIL_C_WINDOW_AREA = 10,
    PET_MAIL_C_BACKGROUND = 11,
    PET_MAIL_BACKGROUND = 244242,
    // The pet state that refuses to carry a mail.
    PET_MAIL_REFUSING_STATE = 3,
};

// The pet chosen, by pet index (-1 none): the candidates are rebuilt every
// frame and a pet leaving moves the others' positions.
extern int PetMailChosenPet;

// Attaches own item slot `slot`: a bag slot holding a tradeable item (the
// earlier attachment given back). 0, with sound 55, for anything else.
int attachPetMailItem(int slot);
// The send button's action: 1 sent, 0 refused with sound 55.
int sendPetMailNow(void);
// Steps the chosen pet by -1 or +1 over the candidates, wrapping.
void stepMailPet(int by);
// The pet the window carries the mail with, -1 none.
int petMailPet(void);
