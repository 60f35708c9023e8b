// The six openers of the shop window, one per server window type: buy (6),
// sell (7), trade-in (28), give (31), appraise (20) and repair (22). Each
// reads the server's text into the shop records and state, writes the NPC
// name and its message groups into the server-text store and opens the
// shop window. 1 when the window opens, 0 otherwise.
#pragma once

int openShopBuy(const char* text);
int openShopSell(const char* text);
int openShopTradeIn(const char* text);
int openShopGive(const char* text);
int openShopAppraise(const char* text);
int openShopRepair(const char* text);

// The reading alone, without opening the window (the openers call it; the
// fuzz target and tests too). mode is a ShopMode.
void readShopText(int mode, const char* text);
