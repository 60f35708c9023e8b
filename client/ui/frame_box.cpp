/*
 * Draws frames of variable size from sets of nine graphics, numbered row by row from the top left
 * corner, and runs frame objects that first grow open as a plain box. createFrameBoxObject makes
 * an action whose callback, drawFrameBoxObject, steps from the growing phase to a final one.
 * Callers hold a FrameBoxRef pairing the action pointer with a serial number; isFrameBoxReady and
 * closeFrameBox resolve it through frameBoxOf, so an action since reused for another box is not
 * mistaken for the old one.
 */
#include "ui/frame_box.h"

#include "gfx/display_queue.h"

#include <cstring>

// Serial 0 belongs to an empty reference, so counting starts at 1 and skips 0 when the number
// wraps.
unsigned NextFrameBoxSerial = 1;

static void putFramePiece(int graphic, int x, int y, int layer, int colour, int srcX, int srcY, int width,
                          int height)
{
    // Halving a box one pixel wide gives a left part of width 0, which ends here.
    if (width <= 0 || height <= 0)
        return;
    DrawParams p;
    memset(&p, 0, sizeof p);
    p.srcX = (int16_t)srcX;
    p.srcY = (int16_t)srcY;
    p.srcWidth = (int16_t)width;
    p.srcHeight = (int16_t)height;
    p.colour = colour;
    p.useSrcRect = 1;
    p.flags = DRAW_NO_FADE;
    putSpriteAt(x, y, layer, graphic, 0, 1, &p);
}

void drawFrameBox(int base, int x, int y, int width, int height, int layer, int borderColour, int centreColour,
                  int pieceWidth, int pieceHeight)
{
    if (width <= 0 || height <= 0 || pieceWidth <= 0 || pieceHeight <= 0)
        return;
    // Corner sizes: whole pieces, or half the box each when it is smaller
    // than two pieces.
    int leftW = pieceWidth, rightW = pieceWidth;
    // The right part takes the odd pixel, so the two always add up to the width. With pieces of
    // 74, a width of 101 splits into 50 and 51, and the loop for the top and bottom edges has
    // nothing left to fill.
    if (width < 2 * pieceWidth) {
        leftW = width / 2;
        rightW = width - width / 2;
    }
    int topH = pieceHeight, bottomH = pieceHeight;
    if (height < 2 * pieceHeight) {
        topH = height / 2;
        bottomH = height - height / 2;
    }
    int right = x + width, bottom = y + height;

    // Corners: a cut corner shows the part of its graphic that faces outward.
    putFramePiece(base + 0, x, y, layer, borderColour, 0, 0, leftW, topH);
    // The source starts at pieceWidth - rightW to keep the outer side: for a part of 51 from a
    // piece of 74, columns 23 to 73 are shown.
    putFramePiece(base + 2, right - rightW, y, layer, borderColour, pieceWidth - rightW, 0, rightW, topH);
    putFramePiece(base + 6, x, bottom - bottomH, layer, borderColour, 0, pieceHeight - bottomH, leftW, bottomH);
    putFramePiece(base + 8, right - rightW, bottom - bottomH, layer, borderColour, pieceWidth - rightW,
                  pieceHeight - bottomH, rightW, bottomH);

    // Left and right edges between the corners, the last piece cut.
    for (int py = y + topH; py < bottom - bottomH; py += pieceHeight) {
        // In a box 206 high with pieces of 54, the gap between the corners is 98, filled by one
        // piece of 54 and one cut to 44.
        int h = bottom - bottomH - py < pieceHeight ? bottom - bottomH - py : pieceHeight;
        putFramePiece(base + 3, x, py, layer, borderColour, 0, 0, leftW, h);
        putFramePiece(base + 5, right - rightW, py, layer, borderColour, pieceWidth - rightW, 0, rightW, h);
    }
    // Top and bottom edges.
    for (int px = x + leftW; px < right - rightW; px += pieceWidth) {
        int w = right - rightW - px < pieceWidth ? right - rightW - px : pieceWidth;
        putFramePiece(base + 1, px, y, layer, borderColour, 0, 0, w, topH);
        putFramePiece(base + 7, px, bottom - bottomH, layer, borderColour, 0, pieceHeight - bottomH, w, bottomH);
    }
    // The centre tiled over the whole box; queued after the border, it lies under it.
    for (int py = y; py < bottom; py += pieceHeight) {
        int h = bottom - py < pieceHeight ? bottom - py : pieceHeight;
        for (int px = x; px < right; px += pieceWidth) {
            int w = right - px < pieceWidth ? right - px : pieceWidth;
            putFramePiece(base + 4, px, py, layer, centreColour, 0, 0, w, h);
        }
    }
}

// The graphic base of a style's frame set and whether its tiled pieces are pickable.
static int frameSetOfStyle(int style, int* hitMode)
{
    *hitMode = (style == 0 || style == 1) ? 1 : 0;
    switch (style) {
    case 0:
    case 2: return 22620;
    case 1:
    case 3: return 22630;
    case 4:
    case 5: return 245300;
    case 6:
    case 7: return 245310;
    case 8:
    case 9: return 245380;
    default: return 0;
    }
}

Action* createFrameBoxObject(int x, int y, int width, int height, int style, int snap)
{
    Action* act = GetAction(FRAME_BOX_RUN_PRIORITY, (int)sizeof(FrameBoxObject));
    if (act == nullptr)
        return nullptr;
    FrameBoxObject* box = (FrameBoxObject*)act->yobi;
    if (style >= 0) {
        // Sizes are rounded up to whole tiles of 64 by 48, because drawTiledFrame draws no partial
        // ones: a width of 100 becomes 128, while 128 stays.
        if (snap) {
            if (width % 64 != 0)
                width = (width / 64 + 1) * 64;
            if (height % 48 != 0)
                height = (height / 48 + 1) * 48;
        }
        box->base = frameSetOfStyle(style, &box->hitMode);
    }
    box->style = (short)style;
    box->x = x;
    box->y = y;
    box->width = width;
    box->height = height;
    box->snap = snap;
    box->centreX = x + width / 2;
    box->centreY = y + height / 2;
    box->growHeight = (box->centreY - y) / FRAME_BOX_GROW_FRAMES;
    // Style -1 grows from the centre in both directions; the others start at full width and open
    // only vertically. phase, frameCount and ready are not set in this function, and
    // drawFrameBoxObject relies on them starting at zero.
    if (style == -1) {
        box->halfWidth = 0;
        box->growWidth = (box->centreX - x) / FRAME_BOX_GROW_FRAMES;
    } else {
        box->halfWidth = box->centreX - x;
        box->growWidth = 0;
    }
    box->halfHeight = 0;
    box->serial = NextFrameBoxSerial++;
    if (NextFrameBoxSerial == 0)
        NextFrameBoxSerial = 1;
    act->drawPriority = FRAME_BOX_LAYER;
    act->callback = drawFrameBoxObject;
    return act;
}

static void drawTiledFrame(const FrameBoxObject* box)
{
    int rows = box->height / 48, columns = box->width / 64;
    for (int row = 0; row < rows; ++row) {
        // The row contributes 0, 3 or 6 and the column 0, 1 or 2, so the middle of the last row is
        // piece 7. A single row or column uses the first set of pieces.
        int rowPart = row == 0 ? 0 : row == rows - 1 ? 6 : 3;
        for (int column = 0; column < columns; ++column) {
            int piece = rowPart + (column == 0 ? 0 : column == columns - 1 ? 2 : 1);
            // 32 and 24 are half a tile, so the position passed is the middle of the cell.
            putSprite(box->x + 32 + 64 * column, box->y + 24 + 48 * row, FRAME_BOX_LAYER, box->base + piece,
                      box->hitMode, nullptr);
        }
    }
}

int drawFrameBoxObject(Action* act)
{
    FrameBoxObject* box = (FrameBoxObject*)act->yobi;
    if (box == nullptr)
        return 0;
    switch (box->phase) {
    case 0:
        putBox(box->centreX - box->halfWidth, box->centreY - box->halfHeight, box->centreX + box->halfWidth,
               box->centreY + box->halfHeight, FRAME_BOX_LAYER, 0, 0);
        box->halfWidth += box->growWidth;
        box->halfHeight += box->growHeight;
        // The count is tested before it is raised, so this phase runs FRAME_BOX_GROW_FRAMES + 1
        // times, the first with no height. The growth steps are rounded down, so the last box can
        // be slightly smaller than the final frame.
        if (box->frameCount >= FRAME_BOX_GROW_FRAMES)
            box->phase = box->style < 0 ? 1 : 2;
        box->frameCount++;
        break;
    case 1:
        // A box of negative style has only the growing animation: from here on it draws nothing
        // and just reports ready.
        box->ready = 1;
        break;
    default:
        if (box->style <= 3 && box->snap)
            drawTiledFrame(box);
        else if (box->style <= 3)
            drawFrameBox(box->base, box->x, box->y, box->width, box->height, FRAME_BOX_LAYER, -1,
                         (int)0x80FFFFFF, 64, 48);
        else
            drawFrameBox(box->base, box->x, box->y, box->width, box->height, FRAME_BOX_LAYER, -1,
                         (int)0x80FFFFFF, 74, 54);
        box->ready = 1;
        break;
    }
    return 0;
}

int openFrameBox(FrameBoxRef* ref, int x, int y, int width, int height, int style, int snap)
{
    Action* act = createFrameBoxObject(x, y, width, height, style, snap);
    // The reference is overwritten without closing what it held, so close an earlier box first. On
    // failure it is left empty.
    ref->act = act;
    ref->serial = act ? ((FrameBoxObject*)act->yobi)->serial : 0;
    return act != nullptr;
}

FrameBoxObject* frameBoxOf(FrameBoxRef* ref)
{
    if (ref->act == nullptr)
        return nullptr;
    // Only an object still linked in the run list, alive, and the one the
    // reference was made for counts.
    if (ActionListHead != nullptr) {
        for (Action* a = ActionListHead->next; a != nullptr && a != ActionListTail; a = a->next) {
            // The stored pointer is only compared until it turns up in the list, since the action
            // behind it may be gone. The serial then rules out a newer frame box at the same
            // address.
            if (a != ref->act)
                continue;
            if (!a->dead && a->callback == drawFrameBoxObject && a->yobi != nullptr &&
                ((FrameBoxObject*)a->yobi)->serial == ref->serial)
                return (FrameBoxObject*)a->yobi;
            break;
        }
    }
    // A failed lookup empties the reference, so later calls return at once without walking the
    // list.
    ref->act = nullptr;
    ref->serial = 0;
    return nullptr;
}

int isFrameBoxReady(FrameBoxRef* ref)
{
    FrameBoxObject* box = frameBoxOf(ref);
    return box != nullptr && box->ready;
}

void closeFrameBox(FrameBoxRef* ref)
{
    // Only a box that is still alive is killed, and the reference is emptied either way, so
    // closing twice does nothing more.
    if (frameBoxOf(ref) != nullptr)
        KillAction(ref->act);
    ref->act = nullptr;
    ref->serial = 0;
}
