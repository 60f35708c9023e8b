// The four server choice boxes: each reads the WN text (picture, title,
// message and, by type, flags or a direction) into the shared server-text
// store and opens the choice box with its labels; the replies answer the
// recorded server window.
#include "ui_npc/choice_box.h"

#include "gfx/text_wrap.h"
#include "net/payload_fields.h"
#include "plat_text.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window_reply.h"

#include <cstdio>
#include <cstring>

int ChoicePicture[CHOICE_KINDS];
int BuySellCodes[CHOICE_BOX_LABELS];
const char* ChoiceRowPointers[CHOICE_BOX_ROWS];

namespace {

// Picture (field 1) and title (field 2) into the store; the message of
// field messageField wrapped into the store's first five rows.
void readChoiceText(const char* text, int kind, int messageField)
{
    if (text == nullptr)
        text = "";
    ChoicePicture[kind] = getIntegerToken(text, '|', 1);
    char* title = serverTextTitle();
    getStringToken(text, '|', 2, SERVER_TEXT_TITLE_MAX, title);
    unescapeFieldText(title);
    char message[CHOICE_MESSAGE_MAX + 1];
    getStringToken(text, '|', messageField, CHOICE_MESSAGE_MAX, message);
    unescapeFieldText(message);
    for (int i = 0; i < CHOICE_BOX_ROWS; ++i) {
        char* row = serverTextRow(i);
        row[0] = '\0';
        // The row's size bounds the copy: colour codes take no width, so a
        // row of them may hold more than the wrap width.
        getWrappedLine(row, SERVER_TEXT_LINE_SIZE, message, i, CHOICE_ROW_WIDTH);
        ChoiceRowPointers[i] = row;
    }
}

int openChoice(int kind, const char* const* labels, const int* codePages, int count, const char* const* hints,
               ChoiceBoxCallback reply)
{
    return openChoiceBox(serverTextTitle(), ChoicePicture[kind], ChoiceRowPointers, CHOICE_BOX_ROWS, labels, codePages,
                         count, hints, reply);
}

// Every choice answers with a number, escaped once.
const WindowReplyRow ChoiceReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};

void replyNumber(int number)
{
    replyServerWindowRow(0, ChoiceReply, {number}, {});
}

} // namespace

int openBuySellChoice(const char* text)
{
    readChoiceText(text, CHOICE_KIND_BUY_SELL, 3);
    int flags = getIntegerToken(text != nullptr ? text : "", '|', 4);
    const char* labels[CHOICE_BOX_LABELS];
    const char* hints[CHOICE_BOX_LABELS];
    int count = 0;
    if (flags & 1) {
        labels[count] = BIG5("買 ");
        hints[count] = BIG5("在這家店買物品。 ");
        BuySellCodes[count++] = 1;
    }
    if (flags & 2) {
        labels[count] = BIG5("賣 ");
        hints[count] = BIG5("在這家店賣物品。 ");
        BuySellCodes[count++] = 2;
    }
    labels[count] = BIG5("不用了 ");
    hints[count] = BIG5("還是算了。 ");
    BuySellCodes[count++] = 3;
    for (int i = count; i < CHOICE_BOX_LABELS; ++i)
        BuySellCodes[i] = 0;
    return openChoice(CHOICE_KIND_BUY_SELL, labels, nullptr, count, hints, replyBuySellChoice);
}

int openSkillMasterChoice(const char* text)
{
    readChoiceText(text, CHOICE_KIND_SKILLS, 3);
    const char* labels[] = {BIG5("想學習技能   "), BIG5("想遺忘技能   "), BIG5("不用了 ")};
    const char* hints[] = {BIG5("學習此技能。"), BIG5("忘記已經學過的技能。"), BIG5("放棄學習技能。")};
    return openChoice(CHOICE_KIND_SKILLS, labels, nullptr, 3, hints, replyChoiceNumber);
}

int openTradeChoice(const char* text)
{
    readChoiceText(text, CHOICE_KIND_TRADE, 3);
    const char* labels[] = {BIG5("交易         "), BIG5("不用了         ")};
    const char* hints[] = {BIG5("交換物品。"), BIG5("不用了。")};
    return openChoice(CHOICE_KIND_TRADE, labels, nullptr, 2, hints, replyChoiceFirst);
}

int openItemExchangeChoice(const char* text)
{
    readChoiceText(text, CHOICE_KIND_ITEM_EXCHANGE, 4);
    int give = getIntegerToken(text != nullptr ? text : "", '|', 3) == 0;
    // The first label is Korean text, the rest Big5.
    const char* labels[] = {give ? CP949("아이템을 건네준다") : CP949("아이템을 받는다"), BIG5("不用了 ")};
    const int codePages[] = {CP_949, CP_BIG5};
    const char* hints[] = {BIG5("交換物品。"), BIG5("不用了。")};
    return openChoice(CHOICE_KIND_ITEM_EXCHANGE, labels, codePages, 2, hints, replyChoiceNumber);
}

void replyBuySellChoice(int position)
{
    if (position == 0 || position == 1) {
        if (BuySellCodes[position] != 0)
            replyNumber(BuySellCodes[position]);
    }
}

void replyChoiceNumber(int position)
{
    if (position == 0 || position == 1)
        replyNumber(position + 1);
}

void replyChoiceFirst(int position)
{
    if (position == 0)
        replyNumber(1);
}
