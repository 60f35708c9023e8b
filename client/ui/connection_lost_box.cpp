/*
 * Shows the lost-connection notice and reports the click on its button. It is meant to be called
 * again and again: the first call opens the frame box, calls return 0 until the box is ready, and
 * from then on each call tests the mouse and queues the texts and button anew.
 */
#include "ui/connection_lost_box.h"

#include "gfx/display_queue.h"
#include "gfx/text_queue.h"
#include "gfx/text_width.h"
#include "input/mouse.h"
#include "net/server_names.h"
#include "net/server_table.h"
#include "plat_text.h"
#include "ui/frame_box.h"

enum {
    LOST_BOX_X = 160,
    LOST_BOX_Y = 156,
    LOST_BOX_WIDTH = 320,
    LOST_BOX_HEIGHT = 144,
    // Whole-number division makes a row 28 high, so the three texts stand at y 180, 208 and 236.
    LOST_BOX_ROW = LOST_BOX_HEIGHT / 5,
    LOST_OK_LEFT = LOST_BOX_X + (LOST_BOX_WIDTH - 66) / 2,
    LOST_OK_TOP = LOST_BOX_Y + 4 * LOST_BOX_HEIGHT / 5 + 1,
};

FrameBoxRef ConnectionLostBox;

static void putCentredText(const char* text, int font, int y, int codePage)
{
    // A text 200 wide starts at 160 + 60 = 220; one wider than the box sticks out equally on both
    // sides.
    int x = LOST_BOX_X + (LOST_BOX_WIDTH - getTextWidth(text, font)) / 2;
    putTextEx(x, y, 2, font, 0, text, 0, TEXT_DEFAULT_BOX_COLOUR, codePage);
}

int showConnectionLostBox(void)
{
    if (frameBoxOf(&ConnectionLostBox) == nullptr &&
        !openFrameBox(&ConnectionLostBox, LOST_BOX_X, LOST_BOX_Y, LOST_BOX_WIDTH, LOST_BOX_HEIGHT, 4, 1))
        return 0;
    if (!isFrameBoxReady(&ConnectionLostBox))
        return 0;

    int result = 0;
    // The right and bottom edges are exclusive: x runs from 287 to 352 and y from 272 to 288.
    int hovered = MouseState.x >= LOST_OK_LEFT && MouseState.x < LOST_OK_LEFT + 66 && MouseState.y >= LOST_OK_TOP &&
                  MouseState.y < LOST_OK_TOP + 17;
    if (hovered && (MouseState.events & MOUSE_LEFT_DOWN)) {
        closeFrameBox(&ConnectionLostBox);
        result = 1;
    }

    // The server's name can come with its own code page, so the lookup gets a pointer to change
    // it.
    int codePage = CP_BIG5;
    const char* name = getServerDisplayName(chosenServerIndex, &codePage);
    putCentredText(name, 2, LOST_BOX_Y + LOST_BOX_ROW - 4, codePage);
    putCentredText(BIG5("與該服務器的連接被切斷。"), 0, LOST_BOX_Y + 2 * LOST_BOX_ROW - 4, CP_BIG5);
    putCentredText(BIG5("請重新登入該服務器。"), 0, LOST_BOX_Y + 3 * LOST_BOX_ROW - 4, CP_BIG5);
    // The button's picture stands at the middle of the box's last row, with
    // the graphic's own offset.
    DrawParams p = {};
    p.colour = -1;
    p.flags = DRAW_NO_FADE;
    putSprite(LOST_BOX_X + LOST_BOX_WIDTH / 2, LOST_BOX_Y + 4 * LOST_BOX_ROW + 9, 223,
                     hovered ? 243050 : 243048, 0, &p);
    return result;
}
