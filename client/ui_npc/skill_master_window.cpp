/*
 * Runs the skill master window: a table of controls shared by all its pages, the code that fills
 * them from SkillMasterState and the entry tables, and the handlers that send the player's choice.
 * setUpSkillMasterPage picks the skill or the pet layout, which sets images, handlers, texts and
 * scroll bars anew. Presses either reply and close, or reply and set the server type to -2, which
 * keeps the window open until the next page is read. The update handler starts the page off and
 * watches for reasons to close, and the draw handler follows dragged scroll thumbs before drawing.
 */
#include "ui_npc/skill_master_window.h"

#include "base/action.h"
#include "gfx/display_queue.h"
#include "input/mouse.h"
#include "model/game_model.h"
#include "plat_text.h"
#include "sound/sound_effects.h"
#include "ui/digit_text.h"
#include "ui/hint_line.h"
#include "ui/scroll_bar.h"
#include "ui/pet_values.h"
#include "ui/skill_window.h"
#include "ui/walk_away.h"
#include "ui/window_manager.h"
#include "ui_npc/npc_message_lines.h"
#include "ui_npc/server_text_store.h"
#include "ui_npc/server_window.h"
#include "ui_npc/server_window_reply.h"
#include "ui_npc/skill_master_state.h"

#include <cstdio>
#include <cstring>

// Holds the formatted texts the controls show. The digit controls keep pointers into it, so these
// buffers must outlive the window.
SkillMasterViewData SkillMasterView;

namespace {

// Button graphics come in threes: the base, base + 1 while held and base + 2 under the pointer.
// ARROW_UP thus covers 243090 to 243092, and ARROW_DOWN starts right after it. A row that can't be
// chosen shows its base + 1 all the time.
enum {
    SOUND_X = 320,
    NPC_MOTION = 5,
    WALK_AWAY_CELLS = 2,
    MESSAGE_X = 297,
    DIGIT_FONT = 3,
    COLOUR_PLAIN = 0,
    COLOUR_REFUSED = 6,
    CHOSEN_COLOUR = 254,
    CLOSE = 243000,
    OK = 243048,
    GIVE_UP = 245320,
    BACK = 245332,
    THUMB = 243096,
    ARROW_UP = 243090,
    ARROW_DOWN = 243093,
    PAGE_UP = 243030,
    PAGE_DOWN = 243033,
    MARK = 244387,
    ROW_IMAGE = 243103,
    PET_ROW_IMAGE = 243100,
    SLOT_ROW_IMAGE = 243127,
    CARD_IMAGE = 244386,
    CARD_BAR = 243127,
    PANEL_SKILLS = 244384,
    PANEL_PETS = 244385,
    TITLE_TAG = 244383,
    CARD_HEIGHT = 55,
    CARD_WIDTH = 241,
    SKILL_ORDER_PLACES = 15,
};

const ImageControlData CloseImage = {CLOSE, 0, 0, 0, 0, -1};
const ImageControlData OkImage = {OK, 0, 0, 0, 0, -1};
const ImageControlData GiveUpImage = {GIVE_UP, 0, 0, 0, 0, -1};
const TextControlDef NpcNameText = {127, 8, nullptr, 0};
const TextControlDef CounterText = {138, 8, nullptr, 0};
// The padded digit fields end at their point: drawn from it, a card's cost
// ran under the scroll thumb and the gold onto the name's band.
const DigitTextControlData FeeDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const DigitTextControlData GoldDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const SpriteControlDef NpcFigure = {0};
const ImageControlData ThumbImage = {THUMB, 0, 0, 0, 0, -1};
const TrackerControlDef Track = {0};
const ImageControlData UpImage = {ARROW_UP, 0, 0, 0, 0, -1};
const ImageControlData DownImage = {ARROW_DOWN, 0, 0, 0, 0, -1};
const ImageControlData PageUpImage = {PAGE_UP, 0, 0, 0, 0, -1};
const ImageControlData PageDownImage = {PAGE_DOWN, 0, 0, 0, 0, -1};
const ImageControlData MarkImage = {MARK, 0, 0, 0, 0, -1};
const TextControlDef LineText = {138, 1, nullptr, 0};
const ImageControlData RowImage = {ROW_IMAGE, 0, 0, 0, 0, -1};
const TextControlDef RowText = {0, 12, nullptr, 0};
const ImageControlData CardImage = {CARD_IMAGE, 0, 0, 0, 0, -1};
const ImageControlData CardBarImage = {CARD_BAR, 0, 0, 0, 0, -1};
// A card's cost ends at its point like the other padded fields; its value
// is a five-character field drawn from its point, right of the name bar:
// right-aligned there, the bar covered all but the digits' lowest rows.
const DigitTextControlData CardValueDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, 0};
const DigitTextControlData CardCostDigits = {nullptr, COLOUR_PLAIN, DIGIT_FONT, DIGIT_RIGHT_ALIGNED};
const ImageControlData PanelImage = {PANEL_SKILLS, 0, 0, 0, 0, -1};
const ImageControlData TitleTagImage = {TITLE_TAG, 0, 0, 0, 0, -1};

int closeButton(int controlIndex, unsigned bits);
int okButton(int controlIndex, unsigned bits);
int backButton(int controlIndex, unsigned bits);
int rightUp(int controlIndex, unsigned bits);
int rightDown(int controlIndex, unsigned bits);
int rightPageUp(int controlIndex, unsigned bits);
int rightPageDown(int controlIndex, unsigned bits);
int rightWheel(int controlIndex, unsigned bits);
int leftUp(int controlIndex, unsigned bits);
int leftDown(int controlIndex, unsigned bits);
int leftPageUp(int controlIndex, unsigned bits);
int leftPageDown(int controlIndex, unsigned bits);
int leftWheel(int controlIndex, unsigned bits);
int forgetRow(int controlIndex, unsigned bits);
int petRow(int controlIndex, unsigned bits);
int slotRow(int controlIndex, unsigned bits);
int learnCard(int controlIndex, unsigned bits);
int chosenCardFrame(int controlIndex, unsigned bits);
int windowUpdate(int arg);
int windowDraw(int arg);
int windowClose(void);

// Ten places 16 pixels apart from y 133, so place 3 lies at 181. They carry no handler, as the
// page set-up gives the row images theirs.
#define ROWS10(kind, x, w, h, data)                                                                                \
    {kind, x, 133, w, h, 1, data, nullptr}, {kind, x, 149, w, h, 1, data, nullptr},                                 \
        {kind, x, 165, w, h, 1, data, nullptr}, {kind, x, 181, w, h, 1, data, nullptr},                             \
        {kind, x, 197, w, h, 1, data, nullptr}, {kind, x, 213, w, h, 1, data, nullptr},                             \
        {kind, x, 229, w, h, 1, data, nullptr}, {kind, x, 245, w, h, 1, data, nullptr},                             \
        {kind, x, 261, w, h, 1, data, nullptr}, {kind, x, 277, w, h, 1, data, nullptr}
// Five places 55 pixels apart, which is CARD_HEIGHT, so the cards join without a gap; a change to
// that height must be made here too.
#define CARDS5(kind, x, y, w, h, data)                                                                             \
    {kind, x, (y), w, h, 1, data, nullptr}, {kind, x, (y) + 55, w, h, 1, data, nullptr},                            \
        {kind, x, (y) + 110, w, h, 1, data, nullptr}, {kind, x, (y) + 165, w, h, 1, data, nullptr},                 \
        {kind, x, (y) + 220, w, h, 1, data, nullptr}

// A control's place in this table is its SKM_C_ index, and several functions switch whole runs of
// indices on or off. A control added or moved here needs the same change in the enum, or texts and
// handlers land on the wrong control.
const ControlDef SkillMasterControls[SKM_CONTROL_COUNT] = {
    {CONTROL_AREA, 0, 0, 640, 383, 0, nullptr, skillMasterQuestionPanel},
    {CONTROL_IMAGE, 528, 9, 11, 11, 1, &CloseImage, closeButton},
    {CONTROL_IMAGE, 203, 326, 66, 17, 1, &OkImage, okButton},
    {CONTROL_IMAGE, 467, 326, 66, 17, 1, &GiveUpImage, backButton},
    {CONTROL_TEXT, 412, 44, 0, 0, 1, &NpcNameText, nullptr},
    {CONTROL_TEXT, 78, 52, 0, 0, 1, &CounterText, nullptr},
    {CONTROL_DIGIT_TEXT, 262, 37, 0, 0, 1, &FeeDigits, nullptr},
    {CONTROL_DIGIT_TEXT, 389, 30, 0, 0, 1, &GoldDigits, nullptr},
    {CONTROL_SPRITE, 508, 105, 0, 0, 1, &NpcFigure, nullptr},
    {CONTROL_IMAGE, 502, 146, 11, 20, 0, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 502, 146, 11, 137, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 502, 136, 11, 11, 0, &UpImage, rightUp},
    {CONTROL_IMAGE, 502, 282, 11, 11, 0, &DownImage, rightDown},
    {CONTROL_IMAGE, 472, 300, 18, 18, 0, &PageUpImage, rightPageUp},
    {CONTROL_IMAGE, 498, 300, 18, 18, 0, &PageDownImage, rightPageDown},
    {CONTROL_AREA, 286, 27, 273, 280, 0, nullptr, rightWheel},
    {CONTROL_IMAGE, 499, 132, 11, 11, 0, &MarkImage, nullptr},
    {CONTROL_IMAGE, 269, 85, 11, 20, 0, &ThumbImage, nullptr},
    {CONTROL_TRACKER, 269, 85, 11, 244, 0, &Track, trackScrollThumb},
    {CONTROL_IMAGE, 269, 75, 11, 11, 0, &UpImage, leftUp},
    {CONTROL_IMAGE, 269, 327, 11, 11, 0, &DownImage, leftDown},
    {CONTROL_IMAGE, 226, 55, 18, 18, 0, &PageUpImage, leftPageUp},
    {CONTROL_IMAGE, 246, 55, 18, 18, 0, &PageDownImage, leftPageDown},
    {CONTROL_AREA, 17, 28, 274, 325, 0, nullptr, leftWheel},
    {CONTROL_TEXT, 33, 87, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 127, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 147, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 167, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 187, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 207, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 227, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 247, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 267, 0, 0, 1, &LineText, nullptr},
    {CONTROL_TEXT, 33, 287, 0, 0, 1, &LineText, nullptr},
    ROWS10(CONTROL_IMAGE, 290, 207, 16, &RowImage),
    {CONTROL_TEXT, 446, 133, 0, 0, 1, &RowText, nullptr},
    {CONTROL_TEXT, 446, 149, 0, 0, 1, &RowText, nullptr},
    {CONTROL_TEXT, 446, 165, 0, 0, 1, &RowText, nullptr},
    {CONTROL_TEXT, 446, 181, 0, 0, 1, &RowText, nullptr},
    {CONTROL_TEXT, 446, 197, 0, 0, 1, &RowText, nullptr},
    ROWS10(CONTROL_TEXT, 296, 0, 0, &RowText),
    ROWS10(CONTROL_TEXT, 454, 0, 0, &RowText),
    ROWS10(CONTROL_TEXT, 492, 0, 0, &RowText),
    CARDS5(CONTROL_IMAGE, 27, 70, CARD_WIDTH, CARD_HEIGHT, &CardImage),
    CARDS5(CONTROL_IMAGE, 37, 80, 207, 16, &CardBarImage),
    CARDS5(CONTROL_TEXT, 41, 80, 0, 0, &RowText),
    CARDS5(CONTROL_DIGIT_TEXT, 239, 83, 0, 0, &CardValueDigits),
    CARDS5(CONTROL_DIGIT_TEXT, 233, 108, 0, 0, &CardCostDigits),
    {CONTROL_IMAGE, 17, 28, 274, 325, 1, &PanelImage, nullptr},
    {CONTROL_IMAGE, 0, 0, 40, 11, 1, &TitleTagImage, nullptr},
    {CONTROL_AREA, 552, 5, 18, 80, 1, nullptr, raiseOnClick},
};

#undef ROWS10
#undef CARDS5

SkillMasterStateData& S = SkillMasterState;

// Anything but the two skill pages counts as a pet page, the same split setUpSkillMasterPage
// makes.
int isPetPage(void)
{
    return S.pageKind != SKILL_PAGE_OFFER && S.pageKind != SKILL_PAGE_FORGET;
}

// The slot page isn't a race page even for type 44, since both slot types are stored under one
// page kind.
int isRacePage(void)
{
    return S.pageKind == SKILL_PAGE_PET_OFFER_RACE || S.pageKind == SKILL_PAGE_PET_CHOICE_RACE;
}

int isOfferPage(void)
{
    return S.pageKind == SKILL_PAGE_PET_OFFER || S.pageKind == SKILL_PAGE_PET_OFFER_RACE;
}

void setActive(int index, int on)
{
    setControlActive(skillMasterControl(index), on);
}

void setImage(int index, int graphic)
{
    setControlGraphic(skillMasterControl(index), graphic);
}

void setHandler(int index, ControlHandler handler)
{
    // A null handler becomes ignoreControlEvent rather than leaving the old one, because the row
    // controls are reused: a forget or pet row's handler must not live on when another page takes
    // the row.
    if (ControlInstance* c = skillMasterControl(index))
        c->handler = handler != nullptr ? handler : ignoreControlEvent;
}

void setText(int index, const char* text)
{
    ControlInstance* c = skillMasterControl(index);
    // The kind is checked because an index that points at another control would have its data
    // taken for a text's.
    if (c != nullptr && c->kind == CONTROL_TEXT)
        setControlText(c, text, 0);
}

// Keeps the pointer, not the characters. A caller must pass a buffer that lasts, and may later
// rewrite it in place to change the number, as windowUpdate does with the gold.
void setDigits(int index, const char* text, int colour)
{
    ControlInstance* c = skillMasterControl(index);
    if (c == nullptr || c->kind != CONTROL_DIGIT_TEXT || c->data == nullptr)
        return;
    DigitTextControlData* d = (DigitTextControlData*)c->data;
    d->text = text;
    d->colour = (uint8_t)colour;
}

void showButton(int index, int base, unsigned bits)
{
    int graphic = base;
    // Held is tested before hover, because a held button usually has the pointer over it as well.
    if (bits & CONTROL_LEFT_HELD)
        graphic = base + 1;
    else if (bits & CONTROL_OVER)
        graphic = base + 2;
    setImage(index, graphic);
}

int gold(void)
{
    return PlayerRecord.gold;
}

void requestClose(void)
{
    requestWindowClose(WINDOW_SKILL_MASTER_WINDOW);
}

// What n means depends on the page: 1 or 2 on the offer, an entry counted from 1 or 99 on the
// forget page, and a card or pet counted from 0 on the pet pages.
void replyNumber(int n)
{
    replyServerWindowRow(0, SkillMasterReply, {n}, {});
}

// The player's skill at order place p, -1 none.
int skillAt(int place)
{
    return skillAtOrderPlace(place);
}

// The place of skill s among the player's present skills in slot order.
int presentSkillPlace(int s)
{
    // Empty slots aren't counted: with skills in slots 0, 2 and 3, skill 3 has place 2. The forget
    // page uses this place as the index into the server's entries.
    int n = 0;
    for (int i = 0; i < s && i < MAX_SKILLS; ++i)
        if (SkillRecord[i].name[0] != '\0')
            ++n;
    return n;
}

// Gives the pet row at a display place, or -1 when the place is unused or its pet isn't present.
int petAtOrderPlace(int place)
{
    if (place < 0 || place >= MAX_PETS || !PetOrderKeys[place].used)
        return -1;
    int pet = PetOrderKeys[place].row;
    // The row comes from the server's order: one outside the five pets is none.
    if (pet < 0 || pet >= MAX_PETS || !PetRecord[pet].present)
        return -1;
    return pet;
}

// Counts the present pets before this one: with pets 0, 2 and 4 present, pet 4 has place 2. On the
// choice pages that is its index in SkillMasterPets and the number sent in reply.
int presentPetPlace(int pet)
{
    int n = 0;
    for (int i = 0; i < pet && i < MAX_PETS; ++i)
        if (PetRecord[i].present)
            ++n;
    return n;
}

// Sums what the skills take up, not how many there are: three skills with marks 1, 2 and 3 use 6
// slots. The mark is read as a signed byte.
int usedSkillSlots(void)
{
    int sum = 0;
    for (int place = 0; place < SKILL_ORDER_PLACES; ++place) {
        int s = skillAt(place);
        if (s >= 0)
            sum += (int8_t)SkillRecord[s].mark;
    }
    return sum;
}

int skillCount(void)
{
    int n = 0;
    for (int place = 0; place < SKILL_ORDER_PLACES; ++place)
        if (skillAt(place) >= 0)
            ++n;
    return n;
}

// The highest first row: 13 rows in a view of 10 give 3. A list that fits gives 0, never a
// negative range.
int rightRange(void)
{
    int range = S.rightRowCount - SKM_RIGHT_ROWS;
    return range < 0 ? 0 : range;
}

int leftRange(void)
{
    int range = S.cardCount - SKM_CARDS;
    return range < 0 ? 0 : range;
}

// The chosen pet's slot count, bounded by the ten slot rows.
int chosenSlotCount(void)
{
    if (S.chosenPet < 0 || S.chosenPet >= SKILL_MASTER_PET_ENTRIES)
        return 0;
    // The count comes from the server, so it is kept within 0 to 10 before it is used to index
    // SkillMasterSlots.
    int n = SkillMasterPets[S.chosenPet].slotCount;
    return n < 0 ? 0 : n > SKILL_MASTER_SLOT_ENTRIES ? SKILL_MASTER_SLOT_ENTRIES : n;
}

// Only the upper SKM_SECOND_ROWS rows have a second text control, so the index must not run past
// them into the name controls that follow in the table.
void applyRows(void)
{
    for (int r = 0; r < SKM_RIGHT_ROWS; ++r) {
        const SkillMasterRowView& v = SkillMasterView.rows[r];
        setActive(SKM_C_ROW + r, v.on);
        setActive(SKM_C_ROW_NAME + r, v.on);
        setActive(SKM_C_ROW_LEVEL + r, v.on);
        setActive(SKM_C_ROW_SLOTS + r, v.on);
        setText(SKM_C_ROW_NAME + r, v.name);
        setText(SKM_C_ROW_LEVEL + r, v.level);
        setText(SKM_C_ROW_SLOTS + r, v.slots);
        if (r < SKM_SECOND_ROWS) {
            setActive(SKM_C_ROW_SECOND + r, v.on);
            setText(SKM_C_ROW_SECOND + r, v.second);
        }
    }
}

void clearRow(int r, int on)
{
    // Wipes the row's texts too, so a row that stays on without an entry shows as blank.
    memset(&SkillMasterView.rows[r], 0, sizeof SkillMasterView.rows[r]);
    SkillMasterView.rows[r].on = on;
}

// Page 0: the player's skills by display order, then free slot rows.
void fillOfferRows(void)
{
    for (int r = 0; r < SKM_RIGHT_ROWS; ++r) {
        int pos = S.rightTop + r;
        clearRow(r, pos < S.rightRowCount);
        // The row count includes free slots and can exceed the 15 order places, so rows beyond
        // them stay blank and no lookup is made.
        if (pos >= S.rightRowCount || pos >= SKILL_ORDER_PLACES)
            continue;
        int s = skillAt(pos);
        if (s < 0)
            continue;
        SkillMasterRowView& v = SkillMasterView.rows[r];
        snprintf(v.name, sizeof v.name, "%s", SkillRecord[s].name);
        snprintf(v.level, sizeof v.level, "%2d", SkillRecord[s].level);
        snprintf(v.slots, sizeof v.slots, "%2d", (int8_t)SkillRecord[s].mark);
    }
    applyRows();
}

// Page 1: the forget entries the row map names.
void fillForgetRows(void)
{
    for (int r = 0; r < SKM_RIGHT_ROWS; ++r) {
        int pos = S.rightTop + r;
        clearRow(r, pos < S.rightRowCount);
        if (pos >= S.rightRowCount || pos >= SKILL_ORDER_PLACES)
            continue;
        // The map leads from display place to the server's entry, because the player's order may
        // differ from the slot order the entries come in.
        int e = SkillMasterView.rowMap[pos];
        if (e < 0 || e >= SKILL_MASTER_FORGET_ENTRIES || SkillMasterForget[e].level < 0)
            continue;
        SkillMasterRowView& v = SkillMasterView.rows[r];
        snprintf(v.name, sizeof v.name, "%s", SkillMasterForget[e].name);
        snprintf(v.level, sizeof v.level, "%2d", SkillMasterForget[e].level);
        snprintf(v.slots, sizeof v.slots, "%2d", SkillMasterForget[e].slots);
    }
    applyRows();
}

// One row for each slot of the chosen pet, empty ones included, since an empty slot may be chosen
// too. Rows past the count lose their handler and are switched off.
void fillSlotRows(void)
{
    int count = chosenSlotCount();
    for (int r = 0; r < SKM_RIGHT_ROWS; ++r) {
        int slot = S.rightTop + r;
        clearRow(r, r < count);
        setImage(SKM_C_ROW + r, SLOT_ROW_IMAGE);
        setHandler(SKM_C_ROW + r, r < count ? slotRow : nullptr);
        if (r >= count || slot >= SKILL_MASTER_SLOT_ENTRIES || !SkillMasterSlots[slot].used)
            continue;
        SkillMasterRowView& v = SkillMasterView.rows[r];
        snprintf(v.name, sizeof v.name, "%s", SkillMasterSlots[slot].name);
        snprintf(v.slots, sizeof v.slots, "%3d", SkillMasterSlots[slot].value);
    }
    applyRows();
}

// Fills the card places from leftTop on. A place without a card keeps its background but loses its
// bar, texts and handler. On the offer pages a card can be pressed; on later pages it only shows
// which one was chosen.
void fillCards(void)
{
    int offer = isOfferPage();
    for (int c = 0; c < SKM_CARDS; ++c) {
        SkillMasterCardView& v = SkillMasterView.cards[c];
        memset(&v, 0, sizeof v);
        v.entry = -1;
        int e = S.leftTop + c;
        int shown = e >= 0 && e < SKILL_MASTER_LEARN_ENTRIES && SkillMasterLearn[e].name[0] != '\0';
        setActive(SKM_C_CARD + c, 1);
        setActive(SKM_C_CARD_BAR + c, shown);
        setActive(SKM_C_CARD_NAME + c, shown);
        setActive(SKM_C_CARD_VALUE + c, shown);
        setActive(SKM_C_CARD_COST + c, shown);
        // The handler is set on each refill, so a place that scrolls from a card to an empty place
        // stops reacting at once.
        setHandler(SKM_C_CARD + c, shown ? (offer ? learnCard : chosenCardFrame) : nullptr);
        if (!shown)
            continue;
        const SkillMasterLearnEntry& l = SkillMasterLearn[e];
        v.entry = e;
        snprintf(v.value, sizeof v.value, "%5d", l.value);
        snprintf(v.cost, sizeof v.cost, "%10d", l.cost);
        // Red-marks nothing by itself: COLOUR_REFUSED is chosen only when the gold is below the
        // cost, so gold equal to the cost stays plain, in line with the test in learnCard.
        v.costColour = gold() < l.cost ? COLOUR_REFUSED : COLOUR_PLAIN;
        setText(SKM_C_CARD_NAME + c, l.name);
        setDigits(SKM_C_CARD_VALUE + c, v.value, COLOUR_PLAIN);
        setDigits(SKM_C_CARD_COST + c, v.cost, v.costColour);
    }
}

// Shows count texts from line first on and switches the other lines off. With a count of 0 the
// array is never read, so setUpPetPage may pass null.
void setLines(const char* const* lines, int first, int count)
{
    for (int i = 0; i < SKM_LINES; ++i) {
        int on = i >= first && i < first + count;
        setActive(SKM_C_LINE + i, on);
        const char* text = on ? lines[i - first] : "";
        snprintf(SkillMasterView.lines[i], sizeof SkillMasterView.lines[i], "%s", text);
        setText(SKM_C_LINE + i, text);
    }
}

void showRightBar(int on)
{
    // Relies on the right bar's controls, from thumb to mark, standing next to each other in the
    // table.
    for (int i = SKM_C_R_THUMB; i <= SKM_C_R_MARK; ++i)
        setActive(i, on);
}

void showLeftBar(int on)
{
    for (int i = SKM_C_L_TRACK; i <= SKM_C_L_WHEEL; ++i)
        setActive(i, on);
    // The thumb is set apart from the loop because it shows only when there are more cards than
    // places.
    setActive(SKM_C_L_THUMB, on && S.cardCount > SKM_CARDS);
}

void showCards(int on)
{
    // Covers all card controls up to the panel, so a control put between them in the table would
    // be switched along with the cards.
    for (int i = SKM_C_CARD; i < SKM_C_PANEL; ++i)
        setActive(i, on);
}

void setCounter(int used, int total)
{
    // Both numbers are padded to two places: 9 of 15 gives " 9/15".
    snprintf(SkillMasterView.counter, sizeof SkillMasterView.counter, "%2d/%2d", used, total);
    setActive(SKM_C_SLOT_COUNTER, 1);
    setText(SKM_C_SLOT_COUNTER, SkillMasterView.counter);
}

void setFee(int fee)
{
    snprintf(SkillMasterView.fee, sizeof SkillMasterView.fee, "%10d", fee);
    setActive(SKM_C_FEE, 1);
    setDigits(SKM_C_FEE, SkillMasterView.fee, COLOUR_PLAIN);
}

void placeThumb(int track, int range, int value)
{
    // The track control carries the scroll position; the thumb follows from it.
    if (ControlInstance* c = skillMasterControl(track))
        setScrollValue(c, range, value);
}

// Pages 0 and 1: the player's skills on the right.
void setUpSkillPage(int forget)
{
    setImage(SKM_C_PANEL, PANEL_SKILLS);
    setActive(SKM_C_OK, !forget);
    setImage(SKM_C_BACK, GIVE_UP);
    int used = usedSkillSlots();
    int total = PlayerRecord.valueE;
    setCounter(used, total);
    // Each free slot gets a row of its own below the skills. With 15 slots, 9 used and 5 skills
    // that makes 5 + 6 = 11 rows, one more than the view, so the bar appears. More used than owned
    // counts as no free slots.
    int free = total - used;
    S.rightRowCount = skillCount() + (free < 0 ? 0 : free);
    showRightBar(S.rightRowCount > SKM_RIGHT_ROWS);
    showCards(0);
    showLeftBar(0);
    for (int r = 0; r < SKM_RIGHT_ROWS; ++r) {
        setImage(SKM_C_ROW + r, ROW_IMAGE);
        // Only the forget page's rows can be pressed; on the offer they just show what the player
        // has.
        setHandler(SKM_C_ROW + r, forget ? forgetRow : nullptr);
    }
    if (!forget) {
        char slotLine[64];
        snprintf(slotLine, sizeof slotLine, BIG5("所需的技能欄段數量：%2d個 "), S.slotsNeeded);
        const char* lines[SKM_LINES];
        lines[0] = S.heading;
        for (int i = 0; i < SKILL_MASTER_DETAIL_LINES; ++i)
            lines[1 + i] = S.detailLines[i];
        lines[9] = slotLine;
        setLines(lines, 0, SKM_LINES);
        setFee(S.fee);
        fillOfferRows();
    } else {
        static const char* const Notice[9] = {
            BIG5("請選擇          "),
            BIG5("想遺忘的技能 "),
            "",
            BIG5("****** 注意 ******"),
            "",
            BIG5("　一旦遺忘技能後                           "),
            BIG5("　就不能再恢復原狀了。 "),
            BIG5("　請特別注意。   "),
            "",
        };
        setLines(Notice, 1, 8);
        setFee(0);
        // The map must be complete before fillForgetRows reads it. forgetRow uses it as well, so
        // what is shown and what is sent come from the same entry.
        for (int p = 0; p < SKILL_ORDER_PLACES; ++p) {
            int s = skillAt(p);
            SkillMasterView.rowMap[p] = s >= 0 ? presentSkillPlace(s) : SKM_ROW_NONE;
        }
        fillForgetRows();
    }
    placeThumb(SKM_C_R_TRACK, rightRange(), S.rightTop);
}

// Pages 2, 12, 3, 13 and 4: the pets or a pet's slots on the right, the
// learn cards on the left.
void setUpPetPage(void)
{
    setImage(SKM_C_PANEL, PANEL_PETS);
    setActive(SKM_C_OK, 0);
    // The first pet page has nothing to go back to, so its button gives up; the choice and slot
    // pages lead back.
    setImage(SKM_C_BACK, isOfferPage() ? GIVE_UP : BACK);
    setActive(SKM_C_SLOT_COUNTER, 1);
    SkillMasterView.counter[0] = '\0';
    setText(SKM_C_SLOT_COUNTER, "");
    showRightBar(0);
    setLines(nullptr, 0, 0);
    if (isOfferPage() || S.pageKind == SKILL_PAGE_PET_SLOT || S.chosenCard < 0 ||
        S.chosenCard >= SKILL_MASTER_LEARN_ENTRIES)
        setFee(0);
    else
        setFee(SkillMasterLearn[S.chosenCard].cost);
    if (S.pageKind == SKILL_PAGE_PET_SLOT) {
        if (S.chosenCard >= 0 && S.chosenCard < SKILL_MASTER_LEARN_ENTRIES)
            setFee(SkillMasterLearn[S.chosenCard].cost);
        // Counts the slots that already hold a skill, and only as far as there are rows for them.
        int count = chosenSlotCount();
        int used = 0;
        for (int k = 0; k < count; ++k)
            used += SkillMasterSlots[k].used ? 1 : 0;
        setCounter(used, S.chosenPet >= 0 && S.chosenPet < SKILL_MASTER_PET_ENTRIES
                             ? SkillMasterPets[S.chosenPet].slotCount
                             : 0);
        fillSlotRows();
    } else {
        // Clears all the rows first, since the slot page may have filled more of them than the
        // pets need.
        for (int r = 0; r < SKM_RIGHT_ROWS; ++r)
            clearRow(r, 0);
        // Places without a pet still get a row with its frame, but no name, and petRow shows them
        // as not choosable.
        for (int p = 0; p < SKILL_MASTER_PET_ENTRIES; ++p) {
            int pet = petAtOrderPlace(p);
            SkillMasterView.rowMap[p] = pet >= 0 ? presentPetPlace(pet) : SKM_ROW_NONE;
            SkillMasterRowView& v = SkillMasterView.rows[p];
            v.on = 1;
            setImage(SKM_C_ROW + p, PET_ROW_IMAGE);
            if (isOfferPage()) {
                setHandler(SKM_C_ROW + p, nullptr);
                if (pet >= 0) {
                    const PetRecordData& rec = PetRecord[pet];
                    // A pet without a name of its own goes by its species. The offer pages take
                    // names from the player's own records, as the server's pet list comes only
                    // with the next page.
                    snprintf(v.name, sizeof v.name, "%s", rec.ownName[0] != '\0' ? rec.ownName : rec.speciesName);
                    if (isRacePage())
                        snprintf(v.second, sizeof v.second, "%s", petRaceName(rec.species));
                }
            } else {
                setHandler(SKM_C_ROW + p, petRow);
                // From here on the server's entry is used instead of the pet record, since it
                // carries the values petRow tests.
                int e = SkillMasterView.rowMap[p];
                if (e >= 0 && e < SKILL_MASTER_PET_ENTRIES && SkillMasterPets[e].used) {
                    snprintf(v.name, sizeof v.name, "%s", SkillMasterPets[e].name);
                    if (isRacePage())
                        snprintf(v.second, sizeof v.second, "%s", petRaceName(SkillMasterPets[e].race));
                }
            }
        }
        applyRows();
    }
    showCards(1);
    showLeftBar(1);
    // The new page may have fewer cards than the one before. The first card is pulled back before
    // the thumb and the cards are set, so both agree.
    if (S.leftTop > leftRange())
        S.leftTop = leftRange();
    placeThumb(SKM_C_L_TRACK, leftRange(), S.leftTop);
    fillCards();
}

// Moves a list's first row; 1 when it moved.
int moveTop(int* top, int delta, int range)
{
    // The step is cut at the ends rather than refused: from 3 with a step of 10 and a range of 4
    // the list moves to 4. Only a list already at its end returns 0.
    int next = *top + delta;
    if (next > range)
        next = range;
    if (next < 0)
        next = 0;
    if (next == *top)
        return 0;
    *top = next;
    return 1;
}

// The pet offer and choice pages have no scrolling rows on the right, so nothing is done for them.
void refillRight(void)
{
    if (S.pageKind == SKILL_PAGE_OFFER)
        fillOfferRows();
    else if (S.pageKind == SKILL_PAGE_FORGET)
        fillForgetRows();
    else if (S.pageKind == SKILL_PAGE_PET_SLOT)
        fillSlotRows();
}

// Shared by the right arrows and page buttons. Each passes its step and the events that count as a
// press, so arrows repeat while held and page buttons move once per press.
int rightMove(int base, int index, unsigned bits, int delta, unsigned trigger)
{
    showButton(index, base, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    // The right list scrolls on the skill pages only; on pet pages rightTop keeps the 0 it got
    // when the window was set up.
    if ((bits & trigger) && !isPetPage()) {
        int moved = moveTop(&S.rightTop, delta, rightRange());
        playSe(moved ? SKM_CLICK_SOUND : SKM_REFUSAL_SOUND, SOUND_X);
        if (moved) {
            // The thumb and the rows both follow rightTop, so both are renewed after a move.
            placeThumb(SKM_C_R_TRACK, rightRange(), S.rightTop);
            refillRight();
        }
    }
    return 1;
}

// The left counterpart, which moves the cards. It needs no page test, because the left bar is
// switched off on the skill pages.
int leftMove(int base, int index, unsigned bits, int delta, unsigned trigger)
{
    showButton(index, base, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    if (bits & trigger) {
        int moved = moveTop(&S.leftTop, delta, leftRange());
        playSe(moved ? SKM_CLICK_SOUND : SKM_REFUSAL_SOUND, SOUND_X);
        if (moved) {
            placeThumb(SKM_C_L_TRACK, leftRange(), S.leftTop);
            fillCards();
        }
    }
    return 1;
}

const unsigned ArrowTrigger = CONTROL_LEFT_PRESS | CONTROL_LEFT_REPEAT;

int rightUp(int i, unsigned b) { return rightMove(ARROW_UP, i, b, -1, ArrowTrigger); }
int rightDown(int i, unsigned b) { return rightMove(ARROW_DOWN, i, b, 1, ArrowTrigger); }
int rightPageUp(int i, unsigned b) { return rightMove(PAGE_UP, i, b, -SKM_RIGHT_ROWS, CONTROL_LEFT_PRESS); }
int rightPageDown(int i, unsigned b) { return rightMove(PAGE_DOWN, i, b, SKM_RIGHT_ROWS, CONTROL_LEFT_PRESS); }
int leftUp(int i, unsigned b) { return leftMove(ARROW_UP, i, b, -1, ArrowTrigger); }
int leftDown(int i, unsigned b) { return leftMove(ARROW_DOWN, i, b, 1, ArrowTrigger); }
int leftPageUp(int i, unsigned b) { return leftMove(PAGE_UP, i, b, -SKM_CARDS, CONTROL_LEFT_PRESS); }
int leftPageDown(int i, unsigned b) { return leftMove(PAGE_DOWN, i, b, SKM_CARDS, CONTROL_LEFT_PRESS); }

// Moves a list without a sound and returns 0 either way, unlike the buttons, which return 1 under
// the pointer.
int wheel(int track, int* top, int range, int right)
{
    if (MouseState.wheel == 0)
        return 0;
    ControlInstance* c = skillMasterControl(track);
    if (c == nullptr)
        return 0;
    int value = scrollByWheel(c, *top, range, MouseState.wheel);
    // At either end the value doesn't change and the refill is skipped.
    if (value != *top) {
        *top = value;
        placeThumb(track, range, *top);
        if (right)
            refillRight();
        else
            fillCards();
    }
    return 0;
}

int rightWheel(int, unsigned bits)
{
    // The pet pages' right side doesn't scroll, so the wheel must not shift rightTop there:
    // slotRow adds it to the row to get the slot.
    if (!(bits & CONTROL_OVER) || isPetPage())
        return 0;
    return wheel(SKM_C_R_TRACK, &S.rightTop, rightRange(), 1);
}

int leftWheel(int, unsigned bits)
{
    if (!(bits & CONTROL_OVER))
        return 0;
    return wheel(SKM_C_L_TRACK, &S.leftTop, leftRange(), 0);
}

int closeButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, CLOSE, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("關閉這個窗口。 "));
    if (bits & CONTROL_LEFT_PRESS) {
        requestClose();
        playSe(SKM_CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

// Answers on the offer page only, the one page where the button is switched on; 1 stands for
// learning the skill.
int okButton(int controlIndex, unsigned bits)
{
    showButton(controlIndex, OK, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("確定學習該技能。"));
    if ((bits & CONTROL_LEFT_PRESS) && S.pageKind == SKILL_PAGE_OFFER) {
        replyNumber(1);
        requestClose();
        playSe(SKM_ANSWER_SOUND, SOUND_X);
    }
    return 1;
}

// One button with two roles. On the choice and slot pages it asks the server for the page before
// and the window stays open; on the others it gives up and closes the window.
int backButton(int controlIndex, unsigned bits)
{
    int back = isPetPage() && !isOfferPage();
    showButton(controlIndex, back ? BACK : GIVE_UP, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    const char* hint = back ? BIG5("回到上一頁。")
                       : S.pageKind == SKILL_PAGE_OFFER  ? BIG5("放棄學習該技能。")
                       : S.pageKind == SKILL_PAGE_FORGET ? BIG5("放棄遺忘技能。")
                                                          : BIG5("放棄學習寵物技能。");
    setHintText(hint);
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    if (back) {
        replyServerWindowRow(SERVER_REPLY_CANCEL, ButtonOnlyReply, {}, {});
        // Without -2 the window would close on the next update once the type changes; with it, the
        // window waits for the page the server sends back.
        ServerWindowState.type = -2;
    } else {
        // The skill pages tell the server about giving up, the offer with 2 and the forget page
        // with 99, which lies outside the entry numbers 1 to 15. The pet offer sends nothing here.
        if (S.pageKind == SKILL_PAGE_OFFER)
            replyNumber(2);
        else if (S.pageKind == SKILL_PAGE_FORGET)
            replyNumber(99);
        requestClose();
    }
    // Lets openPetOffer put the offer into the open window instead of opening it again. The
    // readers of the pet and slot pages, and the close handler, set it back to idle.
    S.backFlag = SKILL_BACK_PRESSED;
    playSe(SKM_CLOSE_SOUND, SOUND_X);
    return 1;
}

// Maps the row through rightTop and rowMap to a server entry. Free slots and absent entries show
// the refused image and take no press.
int forgetRow(int controlIndex, unsigned bits)
{
    int r = controlIndex - SKM_C_ROW;
    int pos = S.rightTop + r;
    int e = pos >= 0 && pos < SKILL_ORDER_PLACES ? SkillMasterView.rowMap[pos] : SKM_ROW_NONE;
    if (e < 0 || e >= SKILL_MASTER_FORGET_ENTRIES || SkillMasterForget[e].level < 0) {
        setImage(controlIndex, ROW_IMAGE + 1);
        return 0;
    }
    showButton(controlIndex, ROW_IMAGE, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("忘掉該技能。"));
    if (bits & CONTROL_LEFT_PRESS) {
        // Entries are counted from 1 in the reply: the first is sent as 1.
        replyNumber(e + 1);
        requestClose();
        playSe(SKM_CLICK_SOUND, SOUND_X);
    }
    return 1;
}

int petRow(int controlIndex, unsigned bits)
{
    int r = controlIndex - SKM_C_ROW;
    int e = r >= 0 && r < SKILL_MASTER_PET_ENTRIES ? SkillMasterView.rowMap[r] : SKM_ROW_NONE;
    // The first pet's row puts message A back each frame; rows after it set
    // B or C again while the pointer rests on them.
    if (e == 0)
        S.messageCode = SKILL_MESSAGE_A;
    if (e < 0 || e >= SKILL_MASTER_PET_ENTRIES) {
        setImage(controlIndex, PET_ROW_IMAGE + 1);
        return 0;
    }
    const SkillMasterPetEntry& p = SkillMasterPets[e];
    // A filter below 0 admits every race; otherwise the race must match exactly.
    int raceOk = S.raceFilter < 0 || p.race == S.raceFilter;
    // Three tests must hold: the entry was sent, its value reaches the threshold and its race
    // fits. Only the race failure has its own message, B, shown under the pointer.
    int usable = p.used && p.eligible && raceOk;
    if (!usable) {
        setImage(controlIndex, PET_ROW_IMAGE + 1);
        if ((bits & CONTROL_OVER) && p.used && !raceOk)
            S.messageCode = SKILL_MESSAGE_B;
        return 0;
    }
    showButton(controlIndex, PET_ROW_IMAGE, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("選擇要學習寵物技能的寵物。"));
    if (!p.canLearn)
        S.messageCode = SKILL_MESSAGE_C;
    if (bits & CONTROL_LEFT_PRESS) {
        // Kept for the slot page, which takes its row count and total from this pet, and for the
        // question, which names it.
        S.chosenPet = e;
        replyNumber(e);
        ServerWindowState.type = -2;
        playSe(SKM_CLICK_SOUND, SOUND_X);
    }
    return 1;
}

// Sends nothing itself: it notes the slot and turns on the question panel, whose OK button sends
// chosenSlot.
int slotRow(int controlIndex, unsigned bits)
{
    showButton(controlIndex, SLOT_ROW_IMAGE, bits);
    if (!(bits & CONTROL_OVER))
        return 0;
    setHintText(BIG5("確定寵物技能所在的技能欄。"));
    if (bits & CONTROL_LEFT_PRESS) {
        S.chosenSlot = S.rightTop + (controlIndex - SKM_C_ROW);
        // Must come after chosenSlot is set and before the panel is turned on, as it builds the
        // panel's lines from the chosen card, pet and slot.
        fillSkillMasterQuestion();
        setSkillMasterQuestionOn(1);
        playSe(SKM_PANEL_SOUND, SOUND_X);
    }
    return 1;
}

int anyPet(void)
{
    for (const PetRecordData& p : PetRecord)
        if (p.present)
            return 1;
    return 0;
}

// Draws the hover box, shows the card's description as the message and, on a press, checks gold
// and pets before sending the card's index. A refusal sends nothing and puts message B (gold) or C
// (no pet) in place of the description.
int learnCard(int controlIndex, unsigned bits)
{
    int c = controlIndex - SKM_C_CARD;
    int e = S.leftTop + c;
    if (e < 0 || e >= SKILL_MASTER_LEARN_ENTRIES || !(bits & CONTROL_OVER))
        return 0;
    ControlInstance* card = skillMasterControl(controlIndex);
    WindowInstance* w = skillMasterWindow();
    if (card != nullptr && w != nullptr)
        putBox(w->x + card->x, w->y + card->y, w->x + card->x + card->width, w->y + card->y + card->height,
               WINDOW_DRAW_LAYER, HoverPulseColour, 0);
    // Keeps a refusal readable while the pointer stays on the same card. After a press on card 3
    // sets B, code -2 remains on card 3; moving to card 4 sets 4 and shows its description.
    if (!(S.messageCode < SKILL_MESSAGE_A && S.lastHoveredCard == e))
        S.messageCode = e;
    S.lastHoveredCard = e;
    setHintText(BIG5("選擇想學習的寵物技能。"));
    if (!(bits & CONTROL_LEFT_PRESS))
        return 1;
    if (gold() < SkillMasterLearn[e].cost) {
        S.messageCode = SKILL_MESSAGE_B;
        playSe(SKM_REFUSAL_SOUND, SOUND_X);
    } else if (!anyPet()) {
        S.messageCode = SKILL_MESSAGE_C;
        playSe(SKM_REFUSAL_SOUND, SOUND_X);
    } else {
        // Later pages read this for the fee, the chosen card's frame and the question's skill name
        // and price.
        S.chosenCard = e;
        replyNumber(e);
        ServerWindowState.type = -2;
        playSe(SKM_CLOSE_SOUND, SOUND_X);
    }
    return 1;
}

// Marks the chosen card with a box two pixels inside its edges on the choice and slot pages. It
// takes no input, so it returns 0.
int chosenCardFrame(int controlIndex, unsigned bits)
{
    (void)bits;
    int c = controlIndex - SKM_C_CARD;
    if (S.leftTop + c != S.chosenCard)
        return 0;
    ControlInstance* card = skillMasterControl(controlIndex);
    WindowInstance* w = skillMasterWindow();
    if (card != nullptr && w != nullptr)
        putBox(w->x + card->x + 2, w->y + card->y + 2, w->x + card->x + card->width - 2,
               w->y + card->y + card->height - 2, WINDOW_DRAW_LAYER, CHOSEN_COLOUR, 0);
    return 0;
}

void setNpcFigure(void)
{
    ControlInstance* c = skillMasterControl(SKM_C_NPC);
    if (c == nullptr || c->kind != CONTROL_SPRITE || c->data == nullptr)
        return;
    // The sprite may have no action, and then there is no figure to set.
    Action* act = ((SpriteControlData*)c->data)->act;
    if (act == nullptr)
        return;
    act->animId = S.npcGraphic;
    act->act = NPC_MOTION;
}

// With arg -1 it first sets the window up from the page just read; each call then checks the
// reasons to close and renews the gold text and the message.
int windowUpdate(int arg)
{
    if (arg == -1) {
        setActive(SKM_C_QUESTION, 0);
        setText(SKM_C_NPC_NAME, serverTextTitle());
        setNpcFigure();
        setDigits(SKM_C_GOLD, SkillMasterView.gold, COLOUR_PLAIN);
        // Both lists start at the top, and this must come before the page set-up, which fills rows
        // and cards from these positions.
        S.rightTop = 0;
        S.leftTop = 0;
        setUpSkillMasterPage();
        S.messageCode = SKILL_MESSAGE_A;
        S.lastHoveredCard = -1;
    }
    if (hasWalkedAway(WALK_AWAY_CELLS, WALK_AWAY_CELLS))
        requestClose();
    // Closes the window when the server has moved on to another type than the one read. Type -2 is
    // left out: the handlers set it after an answer that another page is to follow.
    if (ServerWindowState.type != -2 && ServerWindowState.type != S.openedType)
        requestClose();
    // The gold control already points at this buffer, so rewriting it is enough to show a changed
    // amount.
    snprintf(SkillMasterView.gold, sizeof SkillMasterView.gold, "%10d", gold());
    // A card's description lasts only while learnCard keeps setting it, so message A returns once
    // the pointer leaves. The refusal codes below 0 aren't touched here.
    if (S.messageCode >= 0)
        S.messageCode = SKILL_MESSAGE_A;
    return 1;
}

void followTrack(int track, int* top, int range, int right)
{
    ControlInstance* c = skillMasterControl(track);
    // Reads the position back only during a drag; at other times the list position leads and the
    // thumb follows it.
    if (c == nullptr || c->data == nullptr || !c->active || !(((TrackerControlData*)c->data)->state & SCROLL_DRAGGING))
        return;
    int value = getScrollValue(c, range);
    // The rows are filled again only when the drag has reached another position.
    if (value == *top)
        return;
    *top = value;
    if (right)
        refillRight();
    else
        fillCards();
}

// A code of 0 or more picks a card's two description lines and leaves the other two null; a code
// below 0 picks four rows of message A, B or C.
void drawMessage(void)
{
    const char* lines[SKILL_MASTER_MESSAGE_ROWS] = {};
    if (S.messageCode >= 0 && S.messageCode < SKILL_MASTER_LEARN_ENTRIES) {
        lines[0] = SkillMasterLearn[S.messageCode].description[0];
        lines[1] = SkillMasterLearn[S.messageCode].description[1];
    } else {
        for (int i = 0; i < SKILL_MASTER_MESSAGE_ROWS; ++i)
            lines[i] = skillMasterMessageRow(S.messageCode, i);
    }
    drawNpcMessageLines(MESSAGE_X, lines, SKILL_MASTER_MESSAGE_ROWS);
}

// Follows the drags before drawing, so the rows and cards drawn belong to the thumb's present
// position.
int windowDraw(int arg)
{
    (void)arg;
    if (!isPetPage()) {
        setActive(SKM_C_R_THUMB, S.rightRowCount > SKM_RIGHT_ROWS);
        followTrack(SKM_C_R_TRACK, &S.rightTop, rightRange(), 1);
    } else {
        setActive(SKM_C_R_THUMB, S.rightRowCount > SKM_RIGHT_ROWS);
        if (S.pageKind == SKILL_PAGE_PET_SLOT)
            followTrack(SKM_C_R_TRACK, &S.rightTop, rightRange(), 1);
        setActive(SKM_C_L_THUMB, S.cardCount > SKM_CARDS);
        followTrack(SKM_C_L_TRACK, &S.leftTop, leftRange(), 0);
    }
    drawMessage();
    drawControls();
    return 1;
}

int windowClose(void)
{
    // The server type is given up only if it is still this window's own. When the window is being
    // opened again, or another type has come in, it must stay for the page that uses it.
    if (S.backFlag != SKILL_BACK_REOPENING && ServerWindowState.type == S.openedType)
        resetServerWindowType();
    S.backFlag = SKILL_BACK_IDLE;
    // Also takes away the fixed flag the question panel puts on the window.
    setSkillMasterQuestionOn(0);
    return 1;
}

} // namespace

const WindowDef SkillMasterWindowRow = {
    0, WINDOW_LAYER_WINDOW, 10, 30, 549, 366, SKM_CONTROL_COUNT, SkillMasterControls, windowUpdate, windowDraw,
    windowClose,
};

// A single decimal number, shared by the replies of all the pages here and by the question panel.
const WindowReplyRow SkillMasterReply = {"%d", REPLY_AS_FORMATTED, REPLY_UNCAPPED, REPLY_ESCAPED, REPLY_UNCAPPED};

WindowInstance* skillMasterWindow(void)
{
    return findOpenWindow(WINDOW_SKILL_MASTER_WINDOW);
}

ControlInstance* skillMasterControl(int index)
{
    // Looks the window up on each call instead of keeping a pointer, so callers must allow for
    // null when it is closed.
    return windowControl(skillMasterWindow(), index);
}

// Called by windowUpdate when the window starts and by the openers when the page changes in an
// open window. The page's text must have been read first.
void setUpSkillMasterPage(void)
{
    if (skillMasterWindow() == nullptr)
        return;
    if (S.pageKind == SKILL_PAGE_OFFER || S.pageKind == SKILL_PAGE_FORGET)
        setUpSkillPage(S.pageKind == SKILL_PAGE_FORGET);
    else
        setUpPetPage();
}
