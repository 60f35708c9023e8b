// The two older engraving name boxes: a name holding "\" or "|" (kind 81)
// and a name of blanks only (kind 82), each two lines and an OK button.
#include "ui_legacy/gather_windows.h"

#include "input/mouse.h"
#include "plat_text.h"
#include "ui/sprite_button.h"
#include "ui_legacy/legacy_windows.h"
#include "ui_legacy/window_kind_table.h"

LegacyFrame EngraveCharErrorFrame = {130, 180, 336, 96, ENGRAVE_CHAR_ERROR_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};
LegacyFrame EngraveBlankErrorFrame = {130, 180, 336, 96, ENGRAVE_BLANK_ERROR_KIND, {0}, {}, 0, LEGACY_NO_TAB, {}};

namespace {

// Each line carries its own code page, because one box can mix Korean and Big5 text.
struct BoxLine {
    const char* text;
    int codePage;
};

// Runs one frame of either box; the two callers differ only in frame and text. Any state but open
// returns at once, so there is nothing to clean up on closing.
void runErrorBox(int open, LegacyFrame& f, const BoxLine& first, const BoxLine& second)
{
    if (runLegacyFrame(open, &f, nullptr, 0) != LEGACY_FRAME_OPEN)
        return;
    TextButton ok = {f.x + 162, f.y + 64, f.x + 160, f.y + 64, 36, 18, "OK"};
    if (getRectButtonFlags(&ok) & BUTTON_LEFT_PRESS) {
        // The kind comes from the frame passed in, so the press closes the box it belongs to. The
        // rest of this frame is still drawn.
        closeWindowKind(f.kind);
        playLegacySe(LEGACY_CLOSE_SOUND);
    }
    putLegacyText(f, 16, 24, 0, 0, first.text, first.codePage);
    putLegacyText(f, 16, 44, 0, 0, second.text, second.codePage);
    drawTextButton(&ok, 2, 4, 1, HoverPulseColour, 218);
    drawLegacyFrame(&f, 0);
}

} // namespace

void engraveCharErrorProc(int open)
{
    runErrorBox(open, EngraveCharErrorFrame, {CP949("\\ 나 | 가 포함되어 있습니다. "), CP_949},
                {CP949("\\ 나 | 는 각인에 사용할 수 없습니다. "), CP_949});
}

void engraveBlankErrorProc(int open)
{
    // The first line is in code page 949 and the second in Big5, so each needs its matching
    // constant.
    runErrorBox(open, EngraveBlankErrorFrame, {CP949("공백 이외의 문자가 포함되어 있지 않습니다. "), CP_949},
                {BIG5("刻印名稱不能包含空白。"), CP_BIG5});
}
