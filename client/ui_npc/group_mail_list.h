// The group mail picker's list: the card holders, family members or family
// titles the player can mark as recipients of one group mail. The compose
// window walks it when it sends.
#pragma once

enum {
    GROUP_MAIL_ENTRIES = 200,
    GROUP_MAIL_ROWS = 7,          // rows shown a page
};

// List kinds.
enum { GROUP_KIND_CARDS = 0, GROUP_KIND_MEMBERS = 1, GROUP_KIND_TITLES = 2 };

struct GroupMailListData {
    int kind;                         // GROUP_KIND_*
    int count;                        // entries in use: positions 0..count-1
    int entries[GROUP_MAIL_ENTRIES];  // card index, roster row or title index; -1 empty
    int marks[GROUP_MAIL_ENTRIES];    // 1 marked, 0 not
    int first;                        // first position shown
};
extern GroupMailListData GroupMailList;
