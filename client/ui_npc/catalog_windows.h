// The catalog's three windows: the category picker of the own profile
// (CatalogEditWindow), the server's category list (CatalogListWindow) and a
// category's search results (CatalogSearchWindow).
#pragma once

#include "input/text_input.h"
#include "net/window_reply.h"
#include "ui/window_table.h"

enum {
    CATALOG_RESULTS = 20,
    CATALOG_RESULT_TEXT_SIZE = 256,
    CATALOG_KEYWORD_SIZE = 256,
    CATALOG_KEYWORD_BOX_BYTES = 26,
    CATALOG_EDIT_ROWS = 10,
    CATALOG_LIST_SHOWN_AB = 32, // entries 1..32 of the sale and buy lists
    CATALOG_LIST_SHOWN_C = 15,  // entries 1..15 of the description list
};

// One search result: the player key, a second value the window does not
// show and the two texts of its row.
struct CatalogSearchResult {
    int used;
    char firstText[CATALOG_RESULT_TEXT_SIZE];
    int playerKey;
    int secondValue;
    char secondText[CATALOG_RESULT_TEXT_SIZE];
};

struct CatalogSearchData {
    int list; // 0 sale, 1 buy, 2 description
    int key;  // the searched category
    CatalogSearchResult results[CATALOG_RESULTS];
    char keyword[CATALOG_KEYWORD_SIZE]; // kept while the box is not in use
    int requestedKey;                   // the player whose sheet was asked for last; -1 none
};
extern CatalogSearchData CatalogSearch;
// The search window's keyword box.
extern TextInputBox CatalogKeywordBox;

// The first row the category picker shows.
extern int CatalogEditFirst;

// The windows' replies, each escaped as one field: a category button's list
// number and category key; a search's list number, category key and
// keyword, the keyword escaped as a field first (so it goes escaped twice);
// a result row's player key and first text.
extern const WindowReplyRow CatalogCategoryReply;
extern const WindowReplyRow CatalogSearchReply;
extern const WindowReplyRow CatalogResultReply;

extern const WindowDef CatalogEditWindowRow;
extern const WindowDef CatalogListWindowRow;
extern const WindowDef CatalogSearchWindowRow;

// The server's "&" text: the marks of every entry of the three lists.
void openCatalogListWindow(int buttons, const char* text);
// The server's "'" text: the list, the category and up to 20 results.
void openCatalogSearchWindow(int buttons, const char* text);
