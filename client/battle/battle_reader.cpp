#include "battle/battle_reader.h"

#include "base/stand_in_calls.h"

// Stand-in: the reading core comes next.
int readBattleNumber(const char* text, int size, int* cursor)
{
    noteStandInCall("readBattleNumber");
    (void)text;
    (void)size;
    (void)cursor;
    return 0;
}

// Stand-in: the reading core comes next.
void readBattleText(const char* text, int size, int* cursor, char* buffer, int length)
{
    noteStandInCall("readBattleText");
    (void)text;
    (void)size;
    (void)cursor;
    if (buffer && length > 0)
        buffer[0] = '\0';
}

int mapPositionCode(int code)
{
    if (code == POSITION_CODE_EXTRA_A)
        return 20;
    if (code == POSITION_CODE_EXTRA_B)
        return 21;
    return code;
}
