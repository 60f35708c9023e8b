// What the field mode asks of the floors above it: the window system, the
// server windows and the battle. installClientHooks sets them; a null hook
// does nothing (answers 0), so the field runs without them in tests.
#pragma once

struct FieldModeHooksData {
    // The window manager's frame: hit tests, controls and drawing.
    void (*runWindowFrame)(void);
    // Rebuilds the window set for GameMode and ScreenStep.
    void (*switchWindowsForMode)(void);
    // Opens the window asked for after a battle (result, duel record).
    void (*showPendingBattleResult)(void);
    // An open window that takes the mouse covers the mouse's point now.
    int (*windowUnderMouse)(void);
    // The window system's one-frame click flags; the random sequence moves on.
    void (*clearFrameClickFlags)(void);
    // The window system's banner step, right before the field's own.
    void (*updateMapBanner)(void);
    // The window-kind registry (kind 1 the map window, 98 the exclusive one).
    int (*openWindowKind)(int kind);
    int (*closeWindowKind)(int kind);
    int (*isWindowKindOpen)(int kind);
    // Window ids: open after the zoom effect (the zoom kept in holder until
    // done), ask whether one is open, and drop a pending zoom.
    void (*openWindowAnimated)(int id, int flags, int mode, void** holder);
    int (*isWindowOpen)(int id);
    void (*killWindowZoom)(void** holder);
    // No server window is current.
    void (*resetServerWindowType)(void);
    // The address book selects its first contact with unread mail.
    void (*selectFirstUnreadContact)(void);
    // The battle-start request of EN: read, and cleared.
    int (*battleRequested)(void);
    void (*clearBattleRequest)(void);
};
extern FieldModeHooksData FieldModeHooks;
