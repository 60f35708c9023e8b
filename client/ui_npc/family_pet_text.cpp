// The family pet window's text: field 1 the pet's name, field 2 the text
// about it, cut into lines of at most 30 bytes that never split a
// double-byte character.
#include "ui_npc/family_pet_window.h"

#include "base/dbcs_text.h"
#include "model/game_model.h"
#include "net/payload_fields.h"
#include "ui/window_manager.h"

#include <cstring>

FamilyPetStateData FamilyPetState;

namespace {

FamilyPetStateData& F = FamilyPetState;

void addLine(const char* text, int length)
{
    if (F.lineCount >= FAMILY_PET_LINE_MAX)
        return;
    if (length > FAMILY_PET_LINE_BYTES)
        length = FAMILY_PET_LINE_BYTES;
    memcpy(F.lines[F.lineCount], text, (size_t)length);
    F.lines[F.lineCount][length] = '\0';
    ++F.lineCount;
}

// One paragraph (no line feed inside) into lines.
void cutParagraph(const char* text, int length)
{
    if (length <= FAMILY_PET_LINE_BYTES) {
        addLine(text, length);
        return;
    }
    int at = 0;
    while (length - at > FAMILY_PET_LINE_BYTES) {
        // More than 30 bytes remain, so bytes 0-30 from here lie inside the
        // paragraph. A character that would straddle the cut moves whole to
        // the next line.
        int size = checkCharBoundary(text + at, FAMILY_PET_LINE_BYTES) == 2 ? FAMILY_PET_LINE_BYTES - 1
                                                                             : FAMILY_PET_LINE_BYTES;
        addLine(text + at, size);
        at += size;
    }
    addLine(text + at, length - at);
}

} // namespace

int parseFamilyPetText(const char* text)
{
    if (text == nullptr || !isFieldFollowed(text, '|', 1))
        return 0;
    char field[FAMILY_PET_FIELD_MAX + 1];
    getStringToken(text, '|', 1, FAMILY_PET_FIELD_MAX, field);
    unescapeFieldText(field);
    // A longer name is cut on a character boundary to what the name holds.
    copyCutOnCharacter(F.name, (int)sizeof F.name, field);
    getStringToken(text, '|', 2, FAMILY_PET_FIELD_MAX, field);
    unescapeFieldText(field);
    F.lineCount = 0;
    const char* p = field;
    for (;;) {
        const char* end = strchr(p, '\n');
        int length = end != nullptr ? (int)(end - p) : (int)strlen(p);
        cutParagraph(p, length);
        if (end == nullptr)
            break;
        p = end + 1;
    }
    return 1;
}

void fillFamilyPetLines(void)
{
    WindowInstance* w = CurrentWindow != nullptr && CurrentWindow->id == WINDOW_FAMILY_PET_WINDOW
                            ? CurrentWindow
                            : findOpenWindow(WINDOW_FAMILY_PET_WINDOW);
    for (int k = 0; k < FAMILY_PET_SHOWN_LINES; ++k) {
        int line = F.scroll + k;
        const char* text = line >= 0 && line < F.lineCount ? F.lines[line] : "";
        setControlText(windowControl(w, FAMILY_PET_C_LINE + k), text, 0);
    }
}

int ownFamilyRights(void)
{
    int title = GuildInfo.ownTitleIndex;
    if (title < 0 || title >= MAX_GUILD_TITLES)
        return 0;
    return GuildTitle[title].permissions;
}
