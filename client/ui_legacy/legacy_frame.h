// The frame every window of the older set owns: an animated frame box, up
// to five tabs, a close box and the window picture; the button records and
// the small calls those windows share.
#pragma once

#include "base/action.h"

#include <cstdint>

enum {
    LEGACY_TABS = 5,
    LEGACY_NO_TAB = 255,
    LEGACY_CLOSE_NORMAL = 22509,
    LEGACY_CLOSE_PRESSED = 22510,
    LEGACY_OPEN_SOUND = 56,
    LEGACY_CLOSE_SOUND = 57,
    LEGACY_TAB_SOUND = 52,
    LEGACY_STEP_SOUND = 51,
    LEGACY_REFUSE_SOUND = 55,
    LEGACY_SCREEN_CENTRE = 320,
    LEGACY_CLOSE_ENABLED = 0x01,
    LEGACY_FRAME_CLOSED = 0,
    LEGACY_FRAME_OPEN = 1,
    LEGACY_FRAME_JUST_CLOSED = 2,
};

struct LegacyImageButton {
    int32_t x, y;                        // sprite position
    int32_t hitX, hitY, hitW, hitH;      // absolute hit box
    int32_t normalGraphic, pressedGraphic;
};

struct LegacyLabelButton {
    int32_t x, y;
    int32_t hitX, hitY, hitW, hitH;
    const char* text;
};

struct LegacyTextButton {
    int32_t x, y;
    int32_t hitX, hitY, hitW, hitH;
    const char* text;
    int (*onRepeat)(void);   // 1 when it took the click
    uint8_t colour;
    const char* tip;         // hint, at most 255 bytes
    int codePage = 0;        // of text and tip; 0 Big5
};

struct LegacyTab {
    int32_t marker;          // 0 no tab; above 999 also its picture
    int32_t hitX, hitY, hitW, hitH;   // relative to the frame
    const char* tip;
};

struct LegacyFrame {
    int32_t x, y, w, h;
    int32_t kind;
    int32_t titles[LEGACY_TABS];   // per tab the window picture; a first one below 1000 is the box style
    LegacyTab tabs[LEGACY_TABS];
    uint8_t currentTab;
    uint8_t hoverTab;
    LegacyImageButton closeButton;
};

// The kind of the frame last found under the mouse; nothing resets it.
extern int hoverKind;

// 0 closed or still opening, 1 open and ready, 2 on the first call after
// it was closed.
int runLegacyFrame(int open, LegacyFrame* frame, void (*onOpen)(void), int closeFlags);
void drawLegacyFrame(LegacyFrame* frame, int closeFlags);
int isLegacyCloseHovered(const LegacyFrame* frame);

// The mouse over the button's hit box: the button flag bits (BUTTON_*).
int getLegacyButtonFlags(const LegacyImageButton* button);
int getLegacyButtonFlags(const LegacyTextButton* button);
int runLegacyButtons(LegacyTextButton* buttons, int count);
void drawLegacyTextButtons(const LegacyTextButton* buttons, int count);
void drawLegacyImageButton(const LegacyImageButton* button, int layer, int hoverBox, int colour, int forceNormal);
void drawLegacyToggleButton(const LegacyImageButton* button, int layer, int hoverBox, int colour, int on);

// -1 for a kind not in the registry, 0 when it closed it, 1 when it opened it.
int toggleWindowKind(int kind);
// Empties each slot that holds another kind; 1 when it emptied one.
int clearOtherExclusiveKind(int kind);
int isChatLineFocused(void);
// Ctrl held and a key-down message of the key in this frame.
int isCtrlKeyRepeated(int vk);
Action* spawnOneShotEffect(int animation, int x, int y, uint8_t layer);
int animateLegacyFigure(Action* act);
// Sound at the screen centre.
void playLegacySe(int sound);
