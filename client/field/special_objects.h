// Special field objects: the short-lived figures of a pet-mail arrival and
// the like, each with its own behaviour.
#pragma once

struct Action;

// Creates one special object on cell (x, y); linkedId is the field
// character brought in at its end (-1 none). Null when none was made.
Action* createSpecialFieldObject(int graphic, int x, int y, int direction, int behaviour, int parameter,
                                 int linkedId);
