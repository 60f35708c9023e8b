// The gesture menu (window 34) and the gestures the own character shows
// and announces with AC.
#pragma once

#include <cstdint>

enum {
    GESTURE_COUNT = 18,
    GESTURE_MENU_CONTROLS = 20,
    GESTURE_SPACING_MS = 500,
};

struct ControlDef;
extern const ControlDef GestureMenuControls[GESTURE_MENU_CONTROLS];

// 1 for the gesture chosen last.
extern uint8_t GestureMarks[GESTURE_COUNT];
extern uint32_t lastGestureTick;

int updateGestureMenu(int arg);
int handleGestureButton(int controlIndex, unsigned bits);
// Gesture number n (0..17); refused silently in battle, while busy, without
// an own character or within 500 ms of the last one.
void sendGesture(int n);
void markGesture(int button);
void clearGestureMarks(void);
