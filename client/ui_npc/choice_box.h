// The choice box (52) of the server's buy-or-sell, skill, trade and item
// exchange questions.
#pragma once

int openBuySellChoice(const char* text);
int openSkillMasterChoice(const char* text);
int openTradeChoice(const char* text);
int openItemExchangeChoice(const char* text);
