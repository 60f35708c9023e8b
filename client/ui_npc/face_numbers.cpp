// Face graphics as parts: a block in newest numbering, a variant, eyes and
// mouth, and the numbering kind the face is written in.
#include "model/look_graphics.h"
#include "ui_npc/appearance_window.h"

int isComposableFace(int face)
{
    return (face >= 30000 && face <= 97999) || (face >= 200000 && face <= 204199) ||
           (face >= 240000 && face <= 242799);
}

void decomposeFace(int face, int* base, int* kind, int* variant, int* eyes, int* mouth)
{
    int family = getLookFamily(face);
    *kind = family == 0 ? 0 : family <= 3 ? 1 : 2;
    int v = convertLookToNewer(convertClassicToLook(face));
    *mouth = v % 5;
    *eyes = ((v - *mouth) / 5) % 5;
    int w = v - *mouth - 5 * *eyes;
    *variant = (w / 25) % 4;
    *base = w - 25 * *variant;
}

int composeFace(int base, int kind, int variant, int eyes, int mouth)
{
    switch (kind) {
    case 0: return convertLookToClassic(convertLookToOlder(base)) + 1000 * variant + 10 * eyes + mouth;
    case 1: return convertLookToOlder(base) + 25 * variant + 5 * eyes + mouth;
    case 2: return base + 25 * variant + 5 * eyes + mouth;
    default: return base;
    }
}
