// The message board's page: reading a type-21 text into its four posts and
// cutting each post text into its three lines.
#include "ui_npc/message_board.h"

#include "base/dbcs_text.h"
#include "model/look_graphics.h"
#include "net/payload_fields.h"
#include "ui/window_manager.h"

#include <cstring>

BoardPageData BoardPage;

int boardReopening;

namespace {

enum {
    PAGE_TEXT_SIZE = 65536,   // the page text kept for reading (a line holds no more)
    FIRST_FIELD_BYTES = 16,
};

char PageText[PAGE_TEXT_SIZE];
char FieldText[BOARD_FIELD_BYTES + 1];

// Field n of the page, unescaped, at most BOARD_FIELD_BYTES bytes.
const char* pageField(int n)
{
    getStringToken(PageText, '|', n, BOARD_FIELD_BYTES, FieldText);
    return unescapeFieldText(FieldText);
}

} // namespace

void clearMessageBoard(void)
{
    memset(&BoardPage, 0, sizeof BoardPage);
    boardReopening = 0;
}

void splitBoardText(const char* text, char lines[BOARD_LINES][BOARD_TEXT_SIZE])
{
    for (int k = 0; k < BOARD_LINES; ++k)
        lines[k][0] = '\0';
    if (text == nullptr || strlen(text) > BOARD_TEXT_MAX)
        return;
    const unsigned char* p = (const unsigned char*)text;
    for (int k = 0; k < BOARD_LINES; ++k) {
        int n = 0;
        while (*p != '\0' && *p != '\r') {
            int width = getCharByteCount(*p);
            if (width == 2 && p[1] == '\0') {
                // A lead byte that ends the text has no character to show.
                ++p;
                break;
            }
            // A character that would pass the line's end starts the next line.
            if (n + width > BOARD_LINE_BYTES)
                break;
            memcpy(lines[k] + n, p, (size_t)width);
            n += width;
            p += width;
        }
        lines[k][n] = '\0';
        if (*p == '\r')
            ++p;
    }
}

int takeBoardReopening(void)
{
    int was = boardReopening;
    boardReopening = 0;
    return was;
}

void parseMessageBoard(int buttons, const char* text)
{
    boardReopening = findOpenWindow(WINDOW_MESSAGE_BOARD_WINDOW) != nullptr;
    BoardPage.flags = buttons;
    copyCutOnCharacter(PageText, (int)sizeof PageText, text != nullptr ? text : "");
    unescapeText(PageText);
    // Field 1 names the board; nothing shows it.
    char boardName[FIRST_FIELD_BYTES + 1];
    getStringToken(PageText, '|', 1, FIRST_FIELD_BYTES, boardName);
    for (int n = 0; n < BOARD_POSTS; ++n) {
        BoardPost& post = BoardPage.posts[n];
        int base = 2 + 5 * n;
        post.look = mapLookForEdition(getIntegerToken(PageText, '|', base));
        post.date = getIntegerToken(PageText, '|', base + 1);
        // A missing or empty field offers no delete button: the integer of an
        // empty field is -1, which would show one on a post that is not there.
        int deletable = 0;
        tryGetIntegerToken(PageText, '|', base + 2, &deletable);
        post.deletable = deletable;
        storeServerName(post.name, BOARD_NAME_MAX + 1, pageField(base + 3));
        splitBoardText(pageField(base + 4), post.lines);
    }
}
