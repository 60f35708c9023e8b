/*
 * Maps a server index to its display name and tells the code page its bytes are in.
 */
#include "net/server_names.h"

#include "plat_game_name.h"
#include "plat_text.h"

const char* getServerDisplayName(int index, int* codePage)
{
    // Entry 5 alone is GBK, so this test and its literal below must change together.
    if (codePage != nullptr)
        *codePage = index == 5 ? CP_GBK : CP_BIG5;
    switch (index) {
    case 0: return BIG5(TOVI_GAME_NAME "【香港I】");
    case 1: return BIG5("金牛");
    case 2: return BIG5("雙子");
    case 3: return BIG5("巨蟹");
    case 4: return BIG5("獅子");
    case 5: return GBK("水瓶");
    case 6: return BIG5("處女");
    case 7: return BIG5("天秤");
    case 8: return BIG5("天蠍");
    case 9: return BIG5("射手");
    case 10: return BIG5("摩羯");
    case 11: return BIG5("雙魚");
    default: return "";
    }
}
