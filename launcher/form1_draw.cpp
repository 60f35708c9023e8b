// Form1's face. Controls look like the desktop's classic ones: a white
// face, a round option mark or a square tick box, the caption to its right.
#include "form1_draw.h"

#include "background_picture.h"
#include "form1.h"
#include "form1_text.h"

#include "plat_game_name.h"
#include "plat_text.h"

#include <cstdlib>
#include <cstring>

namespace {

uint32_t* Picture;  // drawn once

const uint32_t MARK_SHADOW = 0x808080;
const uint32_t MARK_DARK = 0x404040;
const uint32_t MARK_LIGHT = 0xD4D0C8;

void putPixel(uint32_t* frame, int x, int y, uint32_t colour)
{
    if (x >= 0 && x < FORM1_WIDTH && y >= 0 && y < FORM1_HEIGHT)
        frame[y * FORM1_WIDTH + x] = colour;
}

void fillBox(uint32_t* frame, int x0, int y0, int w, int h, uint32_t colour)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            putPixel(frame, x, y, colour);
}

// The classic sunken 13 by 13 tick box.
void drawCheckMark(uint32_t* frame, int x, int y, int ticked)
{
    fillBox(frame, x, y, 13, 13, COLOUR_WHITE);
    fillBox(frame, x, y, 12, 1, MARK_SHADOW);
    fillBox(frame, x, y, 1, 12, MARK_SHADOW);
    fillBox(frame, x + 1, y + 1, 10, 1, MARK_DARK);
    fillBox(frame, x + 1, y + 1, 1, 10, MARK_DARK);
    fillBox(frame, x + 1, y + 11, 11, 1, MARK_LIGHT);
    fillBox(frame, x + 11, y + 1, 1, 11, MARK_LIGHT);
    if (!ticked)
        return;
    // The tick: three pixels thick, down to the right and up again.
    static const int TICK[7][2] = {{3, 5}, {4, 6}, {5, 7}, {6, 6}, {7, 5}, {8, 4}, {9, 3}};
    for (const auto& p : TICK)
        fillBox(frame, x + p[0], y + p[1], 1, 3, 0x000000);
}

// The classic 12 by 12 option circle.
void drawOptionMark(uint32_t* frame, int x, int y, int selected)
{
    for (int dy = 0; dy < 12; ++dy) {
        for (int dx = 0; dx < 12; ++dx) {
            int ex = 2 * dx - 11, ey = 2 * dy - 11;  // doubled, centred
            int d2 = ex * ex + ey * ey;
            if (d2 > 144)
                continue;
            uint32_t c = COLOUR_WHITE;
            if (d2 > 81)
                c = ex + ey < 0 ? MARK_SHADOW : MARK_LIGHT;
            else if (d2 > 49 && ex + ey < 0)
                c = MARK_DARK;
            if (selected && d2 <= 16)
                c = 0x000000;
            putPixel(frame, x + dx, y + dy, c);
        }
    }
}

// The dotted focus mark around a caption.
void drawFocusMark(uint32_t* frame, int x, int y, int w, int h)
{
    for (int i = 0; i < w; i += 2) {
        putPixel(frame, x + i, y, 0x000000);
        putPixel(frame, x + i, y + h - 1, 0x000000);
    }
    for (int i = 0; i < h; i += 2) {
        putPixel(frame, x, y + i, 0x000000);
        putPixel(frame, x + w - 1, y + i, 0x000000);
    }
}

void drawControl(uint32_t* frame, int control)
{
    const FormControl* c = &Form1Controls[control];
    if (c->kind == CONTROL_LABEL)
        return;  // labels have no caption and a transparent back
    int x, y, w, h;
    form1ControlRect(control, &x, &y, &w, &h);
    fillBox(frame, x, y, w, h, c->backColor);
    int markTop = y + (h - 13) / 2;
    if (c->kind == CONTROL_OPTION)
        drawOptionMark(frame, x, markTop, c->value);
    else
        drawCheckMark(frame, x, markTop, c->value);

    char caption[256];
    captionToShow(c->caption, caption, sizeof caption);
    int textX = x + 17;
    int textY = y + (h - FORM_TEXT_HEIGHT) / 2;
    drawFormText(frame, textX, textY, caption, FORM_TEXT_HEIGHT, c->foreColor, x + w, y + h);
    if (Form1FocusShown && Form1Focus == control) {
        int textW = formTextWidth(caption, FORM_TEXT_HEIGHT);
        int right = textX + textW + 2 < x + w ? textX + textW + 2 : x + w;
        drawFocusMark(frame, textX - 2, y, right - (textX - 2), h);
    }
}

// Captions drawn on the picture's buttons.
void drawButtonCaption(uint32_t* frame, const PictureRect& r, int iconRoom, const char* text, int height,
                       uint32_t colour)
{
    int w = formTextWidth(text, height);
    int x = r.x + iconRoom + (r.w - iconRoom - w) / 2;
    int y = r.y + (r.h - height) / 2;
    drawFormText(frame, x, y, text, height, colour, r.x + r.w, r.y + r.h);
}

} // namespace

void drawForm1(uint32_t* frame)
{
    if (Picture == nullptr) {
        Picture = (uint32_t*)malloc(sizeof(uint32_t) * PICTURE_WIDTH * PICTURE_HEIGHT);
        if (Picture != nullptr)
            drawBackgroundPicture(Picture);
    }
    for (int y = 0; y < FORM1_HEIGHT; ++y) {
        for (int x = 0; x < FORM1_WIDTH; ++x) {
            uint32_t p = Picture != nullptr ? Picture[y * PICTURE_WIDTH + x] : 0;
            // Opaque pixels keep their colour; should one equal the key it
            // would vanish, so it is moved by one step.
            uint32_t c = (p >> 24) == 0 ? Form1BackColor : (p & 0xFFFFFF);
            if ((p >> 24) != 0 && c == KEY_BLUE)
                c = KEY_BLUE - 1;
            frame[y * FORM1_WIDTH + x] = c;
        }
    }
    drawButtonCaption(frame, PICTURE_WEB_BUTTON, 30, BIG5("官方網站"), FORM_TEXT_HEIGHT, COLOUR_WHITE);
    drawButtonCaption(frame, PICTURE_FORUM_BUTTON, 30, BIG5("遊戲論壇"), FORM_TEXT_HEIGHT, COLOUR_WHITE);
    drawButtonCaption(frame, PICTURE_START_BUTTON, 40, BIG5("開始遊戲"), FORM_START_HEIGHT, 0x4A2A04);
    // The game's name under the option panel.
    const char* title = BIG5(TOVI_GAME_NAME);
    int titleX = 56 + (318 - formTextWidth(title, FORM_TITLE_HEIGHT)) / 2;
    drawFormText(frame, titleX, 196, title, FORM_TITLE_HEIGHT, 0xF4EEC8, FORM1_WIDTH, FORM1_HEIGHT);

    for (int i = 0; i < FORM1_CONTROL_COUNT; ++i)
        drawControl(frame, i);
}

void releaseForm1Drawing(void)
{
    free(Picture);
    Picture = nullptr;
    releaseFormText();
}
