// Game state 2: the list of configured game servers in two pages of six,
// with the connect popup that logs in to the one picked.
#pragma once

enum {
    SERVER_ROWS = 6,
    SERVER_MESSAGE_SIZE = 256,
};

struct ServerSelectState {
    int page;                       // 0 entries 0-5, 1 entries 6-11
    int hovered;                    // row 0-5 of the page
    int failure;                    // the popup's last failing result (0 none)
    char message[SERVER_MESSAGE_SIZE];
};
extern ServerSelectState ServerSelect;

void updateServerSelectMode(void);
// The main window's title: the game title and brand, and the chosen
// server's name in brackets when index is 0-11 (-1: none).
void setServerSelectTitle(int index);
