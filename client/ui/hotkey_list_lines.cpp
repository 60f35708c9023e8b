#include "ui/hotkey_list_window.h"

#include "input/registered_words.h"
#include "plat_text.h"

#include <cstdio>
#include <cstring>

namespace {

enum { LAYOUTS = 2, TEXT_PAGES = 3, MOST_LINES = 27 };

// The three shortcut pages of both layouts and the labels of the phrase
// page, converted once into their fixed rows.
struct LineTables {
    HotkeyListLine text[LAYOUTS][TEXT_PAGES][MOST_LINES];
    HotkeyListLine phrases[REGISTERED_WORDS];
};

const int LineCounts[HOTKEY_LIST_PAGES] = {12, 27, 16, REGISTERED_WORDS};

void setRow(HotkeyListLine& row, const char* text, int codePage)
{
    // A row holds 50 bytes and its terminator; every text here fits.
    size_t n = strnlen(text, HOTKEY_LIST_LINE_SIZE - 1);
    memcpy(row.text, text, n);
    row.text[n] = 0;
    row.codePage = codePage;
}

void putLine(LineTables& t, int layout, int page, int line, const char* text, int codePage)
{
    setRow(t.text[layout][page][line], text, codePage);
}

void copyLine(LineTables& t, int layout, int page, int line, int fromLayout)
{
    t.text[layout][page][line] = t.text[fromLayout][page][line];
}

// Line 17 of layout 0's second page carries two bytes that are no Big5
// character between its converted halves; they are kept as they are.
void putRawRow(LineTables& t)
{
    char row[HOTKEY_LIST_LINE_SIZE];
    snprintf(row, sizeof row, "%s\x90\xF0%s", BIG5("擴大交談範圍           　　"), BIG5("HIFT + →"));
    putLine(t, 0, 1, 17, row, CP_BIG5);
}

void fillLayout0(LineTables& t)
{
    putLine(t, 0, 0, 0, BIG5("開啟關閉任務技能窗口Ctrl + W        "), CP_BIG5);
    putLine(t, 0, 0, 1, BIG5(" 開啟關閉任務窗口Ctrl +E          "), CP_BIG5);
    putLine(t, 0, 0, 2, BIG5("開啟關閉寵物狀態窗口Ctrl + R      "), CP_BIG5);
    putLine(t, 0, 0, 3, BIG5("開啟關閉名片窗口Ctrl + A         "), CP_BIG5);
    putLine(t, 0, 0, 4, BIG5("開啟關閉寵物圖鑑窗口Ctrl +S     "), CP_BIG5);
    putLine(t, 0, 0, 5, BIG5("開啟關閉熱鍵一覽 Ctrl + D       "), CP_BIG5);
    putLine(t, 0, 0, 6, BIG5("開啟關閉系統功能窗口ESC           "), CP_BIG5);
    putLine(t, 0, 0, 7, BIG5("允許拒絕交易 Ctrl + F          "), CP_BIG5);
    putLine(t, 0, 0, 8, BIG5("打開關閉任務狀態顯示 Ctrl + Q   "), CP_BIG5);
    putLine(t, 0, 0, 9, BIG5("打開關閉寵物圖鑑窗口 Ctrl + Y  "), CP_BIG5);
    putLine(t, 0, 0, 10, BIG5("所有窗口復位 Ctrl + F12                   "), CP_BIG5);
    putLine(t, 0, 0, 11, BIG5("關閉所有窗口 Shift + Esc              "), CP_BIG5);
    putLine(t, 0, 1, 0, BIG5("允許拒絕交換名片 Ctrl + P            "), CP_BIG5);
    putLine(t, 0, 1, 1, BIG5("提出交換名片請求 Ctrl + ;       "), CP_BIG5);
    putLine(t, 0, 1, 2, BIG5("人物動作:受傷 Ctrl + .                "), CP_BIG5);
    putLine(t, 0, 1, 3, BIG5("加入隊伍 Ctrl + L                         "), CP_BIG5);
    putLine(t, 0, 1, 4, BIG5("人物動作:防禦 Ctrl + ,                   "), CP_BIG5);
    putLine(t, 0, 1, 5, BIG5("人物動作:跑步 Ctrl + N                  "), CP_BIG5);
    putLine(t, 0, 1, 6, BIG5("人物動作:揮手 Ctrl + @           "), CP_BIG5);
    putLine(t, 0, 1, 7, BIG5("交易　　　　　　　　　　　　　　Ctrl + :"), CP_BIG5);
    putLine(t, 0, 1, 8, BIG5("人物動作:魔法 Ctrl + /                   "), CP_BIG5);
    putLine(t, 0, 1, 9, BIG5("允許拒絕加入家族 Ctrl + [             "), CP_BIG5);
    putLine(t, 0, 1, 10, BIG5("提出交易要求         　　　ctrl + ]    "), CP_BIG5);
    putLine(t, 0, 1, 11, BIG5("邀請對方加入家族 trl + M               "), CP_BIG5);
    putLine(t, 0, 1, 12, BIG5("更改文字大小 Ctrl + O                     "), CP_BIG5);
    putLine(t, 0, 1, 13, BIG5("交談窗口顯示行數增加  Ctrl + ←    "), CP_BIG5);
    putLine(t, 0, 1, 14, BIG5("交談窗口顯示行數減少    Ctrl + ↓ "), CP_BIG5);
    putLine(t, 0, 1, 15, BIG5("人物動作:高興 Ctrl + ＄           "), CP_BIG5);
    putLine(t, 0, 1, 16, BIG5("交談窗口顯示文字減少　　 Ctrl + →"), CP_BIG5);
    putRawRow(t);
    putLine(t, 0, 1, 18, BIG5("縮小交談範圍　　　　　　　　SHIFT + ←"), CP_BIG5);
    putLine(t, 0, 1, 19, BIG5("清除交談文字                HOME      ?"), CP_BIG5);
    putLine(t, 0, 1, 20, BIG5("開啟交談窗口         SHIFT + HOME       "), CP_BIG5);
    putLine(t, 0, 1, 21, BIG5(" 切換聊天顯示模式　　　　Ctrl +  HOME"), CP_BIG5);
    putLine(t, 0, 1, 22, BIG5("將人物加入黑名單中 Ctrl + Ins       "), CP_BIG5);
    putLine(t, 0, 1, 23, BIG5("將人物從黑名單中移出      ctrl + del   "), CP_BIG5);
    putLine(t, 0, 1, 24, BIG5("遊戲畫面截圖　　　　　　      F12"), CP_BIG5);
    putLine(t, 0, 1, 25, BIG5("切換人物頭上的名字　　             F11"), CP_BIG5);
    putLine(t, 0, 1, 26, BIG5("開啟關閉人物狀態顯示          ctrl + F11"), CP_BIG5);
    putLine(t, 0, 2, 0, BIG5("坐下 Ctrl + 1                             "), CP_BIG5);
    putLine(t, 0, 2, 1, BIG5("揮手 Ctrl + 2                              "), CP_BIG5);
    putLine(t, 0, 2, 2, BIG5("點頭 Ctrl + 3                           "), CP_BIG5);
    putLine(t, 0, 2, 3, BIG5("高興 Ctrl + 4                               "), CP_BIG5);
    putLine(t, 0, 2, 4, BIG5("生氣 Ctrl + 5                             "), CP_BIG5);
    putLine(t, 0, 2, 5, BIG5("哭泣 Ctrl + 6                             "), CP_BIG5);
    putLine(t, 0, 2, 6, BIG5("投擲 Ctrl + 7                           "), CP_BIG5);
    putLine(t, 0, 2, 7, BIG5("站立 Ctrl + 8                           "), CP_BIG5);
    putLine(t, 0, 2, 8, BIG5("行走 Ctrl + 9                             "), CP_BIG5);
    putLine(t, 0, 2, 9, BIG5("摔倒 Ctrl + 0                             "), CP_BIG5);
    putLine(t, 0, 2, 10, BIG5("跑步             Ctrl + T               "), CP_BIG5);
    putLine(t, 0, 2, 11, BIG5("攻擊 Ctrl + -                           "), CP_BIG5);
    putLine(t, 0, 2, 12, BIG5("防禦              ctrl + H"), CP_BIG5);
    putLine(t, 0, 2, 13, BIG5("受傷      ctrl + G　　　　　　　　　  "), CP_BIG5);
    putLine(t, 0, 2, 14, BIG5("魔法             　　　　　　　 Ctrl + B"), CP_BIG5);
    putLine(t, 0, 2, 15, BIG5("猜拳           　　　　　　　ctrl + \\"), CP_BIG5);
}

void fillLayout1(LineTables& t)
{
    putLine(t, 1, 0, 0, BIG5("開啟關閉人物狀態窗口 Ctrl + Q       "), CP_BIG5);
    putLine(t, 1, 0, 1, BIG5("開啟關閉任務技能窗口 Ctrl + W     "), CP_BIG5);
    putLine(t, 1, 0, 2, BIG5("開啟關閉物品窗口 Ctrl + E         "), CP_BIG5);
    putLine(t, 1, 0, 3, BIG5("開啟關閉寵物狀態窗口 Ctrl + R    "), CP_BIG5);
    putLine(t, 1, 0, 4, BIG5("開啟關閉名片窗口 Ctrl + T       "), CP_BIG5);
    putLine(t, 1, 0, 5, BIG5("開啟關閉寵物圖鑒窗口 Ctrl + Y   "), CP_BIG5);
    putLine(t, 1, 0, 6, BIG5("開啟關閉系統功能窗口 Esc          "), CP_BIG5);
    putLine(t, 1, 0, 7, BIG5("開啟關閉情緒窗口 Ctrl +A      "), CP_BIG5);
    putLine(t, 1, 0, 8, BIG5("開啟關閉小地圖窗口 Ctrl + S     "), CP_BIG5);
    putLine(t, 1, 0, 9, BIG5("開啟關閉一覽窗口 Ctrl + D      "), CP_BIG5);
    putLine(t, 1, 0, 10, BIG5("復位所有窗口 Ctrl + F12                   "), CP_BIG5);
    putLine(t, 1, 0, 11, BIG5("關閉所有窗口 Shift + Esc              "), CP_BIG5);
    putLine(t, 1, 1, 0, BIG5("允許拒絕對戰 Ctrl + U                "), CP_BIG5);
    putLine(t, 1, 1, 1, BIG5("允許拒絕組隊交談 Ctrl + I       "), CP_BIG5);
    putLine(t, 1, 1, 2, BIG5("允許拒絕組隊 Ctrl + O                "), CP_BIG5);
    putLine(t, 1, 1, 3, BIG5("允許拒絕交換名片 Ctrl + P                 "), CP_BIG5);
    putLine(t, 1, 1, 4, GBK("未知 Ctrl + @                            "), CP_GBK);
    putLine(t, 1, 1, 5, BIG5("允許拒絕加入家族 Ctrl + [               "), CP_BIG5);
    putLine(t, 1, 1, 6, BIG5("清除聊天信息 Home                "), CP_BIG5);
    putLine(t, 1, 1, 7, BIG5("屏蔽聊天信息 Shift + Home               "), CP_BIG5);
    putLine(t, 1, 1, 8, BIG5("切換聊天模式 Ctrl + Home                 "), CP_BIG5);
    putLine(t, 1, 1, 9, BIG5("截圖 F12                              "), CP_BIG5);
    putLine(t, 1, 1, 10, BIG5("切換任務顯示狀態 F11                   "), CP_BIG5);
    putLine(t, 1, 1, 11, BIG5("查看人物狀態顯示 Ctrl + F11            "), CP_BIG5);
    putLine(t, 1, 1, 12, GBK("未知 Ctrl + Z                             "), CP_GBK);
    putLine(t, 1, 1, 13, GBK("未知 Ctrl + ¤                   "), CP_GBK);
    putLine(t, 1, 1, 14, GBK("未知 Ctrl + ￠                   "), CP_GBK);
    putLine(t, 1, 1, 15, GBK("未知 Ctrl + ＄                    "), CP_GBK);
    putLine(t, 1, 1, 16, GBK("未知 Ctrl + ℃                    "), CP_GBK);
    putLine(t, 1, 1, 17, GBK("未知 Shift + ＄                       "), CP_GBK);
    putLine(t, 1, 1, 18, GBK("未知 Shift + ℃                       "), CP_GBK);
    putLine(t, 1, 1, 19, GBK("未知 Shift + ¤                       "), CP_GBK);
    putLine(t, 1, 1, 20, GBK("未知 Shift + ￠                       "), CP_GBK);
    putLine(t, 1, 1, 21, GBK("未知 Ctrl + J                        "), CP_GBK);
    putLine(t, 1, 1, 22, GBK("未知 Ctrl + K                      "), CP_GBK);
    putLine(t, 1, 1, 23, GBK("未知 Ctrl + L                        "), CP_GBK);
    putLine(t, 1, 1, 24, GBK("未知 Ctrl + ]                        "), CP_GBK);
    putLine(t, 1, 1, 25, GBK("未知 Ctrl + ;                         "), CP_GBK);
    putLine(t, 1, 1, 26, GBK("未知                                    "), CP_GBK);
    copyLine(t, 1, 2, 0, 0);
    copyLine(t, 1, 2, 1, 0);
    copyLine(t, 1, 2, 2, 0);
    copyLine(t, 1, 2, 3, 0);
    copyLine(t, 1, 2, 4, 0);
    copyLine(t, 1, 2, 5, 0);
    copyLine(t, 1, 2, 6, 0);
    copyLine(t, 1, 2, 7, 0);
    copyLine(t, 1, 2, 8, 0);
    putLine(t, 1, 2, 9, BIG5("倒下 Ctrl + B                             "), CP_BIG5);
    putLine(t, 1, 2, 10, BIG5("跑步 Ctrl + N                           "), CP_BIG5);
    putLine(t, 1, 2, 11, BIG5("攻擊 Ctrl + M                           "), CP_BIG5);
    putLine(t, 1, 2, 12, BIG5("防禦 Ctrl + ,                           "), CP_BIG5);
    putLine(t, 1, 2, 13, GBK("未知 Ctrl + .                          "), CP_GBK);
    putLine(t, 1, 2, 14, BIG5("魔法 Ctrl + /                            "), CP_BIG5);
    putLine(t, 1, 2, 15, BIG5("猜拳 Ctrl + \\                        "), CP_BIG5);
}

// Page 3's labels: the key name padded with blanks to eight characters and a
// colon.
void fillPhraseLabels(LineTables& t)
{
    const char* const prefixes[3] = {"F", "ctrl+F", "shift+F"};
    for (int i = 0; i < REGISTERED_WORDS; ++i) {
        char name[16];
        snprintf(name, sizeof name, "%s%d", prefixes[i / 8], i % 8 + 1);
        char label[HOTKEY_LIST_LINE_SIZE];
        snprintf(label, sizeof label, "%-8s:", name);
        setRow(t.phrases[i], label, CP_BIG5);
    }
}

LineTables makeTables(void)
{
    LineTables t = {};
    fillLayout0(t);
    fillLayout1(t);
    fillPhraseLabels(t);
    return t;
}

// Built on first use, constant from then on.
const LineTables& tables(void)
{
    static const LineTables built = makeTables();
    return built;
}

} // namespace

int hotkeyListLineCount(int page)
{
    return page >= 0 && page < HOTKEY_LIST_PAGES ? LineCounts[page] : 0;
}

const HotkeyListLine* hotkeyListLine(int layout, int page, int line)
{
    if (line < 0 || line >= hotkeyListLineCount(page))
        return nullptr;
    if (page == HOTKEY_LIST_PHRASE_PAGE)
        return &tables().phrases[line];
    // Only a damaged layout file holds another layout; it reads as layout 1,
    // the default, so the tables are never read out of range.
    int l = layout == 0 ? 0 : 1;
    return &tables().text[l][page][line];
}
