// The status panel in its three sizes (windows 1, 2 and 3): life and force
// points, the day strip, the server countdown, the notice icons of the
// large panel and the buttons that switch between the sizes.
#pragma once

#include "ui/window_controls.h"

enum {
    STATUS_PANEL_LARGE_CONTROLS = 24,
    STATUS_PANEL_SMALL_CONTROLS = 7,
    STATUS_PANEL_COLLAPSED_CONTROLS = 2,
    STATUS_POINTS_TEXT_SIZE = 16,
    HUD_BLINK_CYCLE = 60,        // the counter runs 0..60: 61 frames
    HUD_BLINK_LIT = 30,          // lit from this count on
    COUNTDOWN_RUNNING_DIGITS = 243360,
    COUNTDOWN_STOPPED_DIGITS = 243300,
    POINTS_HOLDER_OWN = 5,
    POINTS_HOLDER_NONE = 6,
};

extern const ControlDef StatusPanelLargeControls[STATUS_PANEL_LARGE_CONTROLS];
extern const ControlDef StatusPanelSmallControls[STATUS_PANEL_SMALL_CONTROLS];
extern const ControlDef StatusPanelCollapsedControls[STATUS_PANEL_COLLAPSED_CONTROLS];

// The LP and FP texts both panels show ("%4d/%4d").
extern char StatusPanelLpText[STATUS_POINTS_TEXT_SIZE];
extern char StatusPanelFpText[STATUS_POINTS_TEXT_SIZE];
// Advanced once a frame by the large panel.
extern int HudBlinkCounter;
// Computed by the large panel each frame, read by its icons' handler.
struct StatusIconFlagsData {
    int pointsPending;
    int injured;
    int unreadMail;
};
extern StatusIconFlagsData StatusIconFlags;
// The pet pages' selected display row and the direction the pet figure
// faces, set by the icons before they open a pet page.
extern int selectedPetRow;
extern int petFigureDirection;

// The mail the icon opens: 0 card, 1 family member, 2 mini-mail contact,
// with the index in that list; -1 when there is none. Set by the client's
// hooks; null: no unread mail.
struct StatusPanelHooksData {
    int (*findFirstUnreadMail)(int* index);
    void (*openMailHistory)(int list, int index);
};
extern StatusPanelHooksData StatusPanelHooks;

int updateStatusPanelLarge(int arg);
int updateStatusPanelSmall(int arg);
int shrinkStatusPanel(int controlIndex, unsigned bits);
int collapseStatusPanel(int controlIndex, unsigned bits);
int expandStatusPanel(int controlIndex, unsigned bits);
int holdMouseOverIcons(int controlIndex, unsigned bits);
int handleStatusIcon(int controlIndex, unsigned bits);

// 5 own points, 0..4 the display position of the first pet with points, 6
// nobody.
int findPointsHolder(void);
// The pet index of the first injured pet in display order, -1 none.
int findInjuredPet(void);
// 0 own injury, 10 + pet index, -1 nobody.
int findInjuryIconTarget(void);
// 0..4 from an injury value 0..100.
int injuryLevel(int injury);

// The LP and FP texts from the own battle unit or the player record.
void refreshStatusPoints(void);
// Queues the three countdown digits at the places plus (1, 3) and makes
// the places' controls inactive.
void drawCountdownDigits(ControlInstance* places[3]);
// The hour, tens and ones digits shown for remaining milliseconds.
void countdownDigits(int remaining, int digits[3]);
