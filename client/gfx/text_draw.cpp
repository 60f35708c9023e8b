#include "gfx/fonts.h"
#include "gfx/frame_reuse.h"
#include "gfx/text_queue.h"

#include "plat_font.h"
#include "plat_video.h"

const uint32_t TextColours[TEXT_COLOUR_COUNT] = {
    0xFFFFFF, 0x00FFFF, 0xFF00FF, 0x0000FF, 0xFFFF00, 0x00FF00,
    0xFF0000, 0xA0A0A4, 0xA6CAF0, 0xC0DCC0, 0x000000, 0x909090,
};

namespace {

// The font the next text is drawn with: a slot without a font (slot 6, a
// failed creation, a slot number out of range) keeps the one before.
struct TextPen {
    PlatSurface* surface;
    PlatFont* font;

    void select(int slot)
    {
        if (slot >= 0 && slot < FONT_SLOT_COUNT && FontSlots[slot].font)
            font = FontSlots[slot].font;
    }
    void draw(const TextEntry* e, int dx, int dy, uint32_t rgb)
    {
        if (font)
            platDrawText(surface, font, e->x + dx, e->y + dy, e->text, -1, e->codePage, rgb);
    }
    // The shadow one pixel to the right and down, then the text.
    void drawShadowed(const TextEntry* e, uint32_t rgb, uint32_t shadowRgb)
    {
        if (font)
            platDrawTextShadowed(surface, font, e->x, e->y, e->text, -1, e->codePage, rgb, shadowRgb);
    }
};

int hasShadow(const TextEntry* e)
{
    return !(e->colour & TEXT_NO_SHADOW);
}

} // namespace

void renderTextRun(const TextEntry* head)
{
    ++BackBufferDraws;
    TextPen pen = {platDisplayBackBuffer(), FontSlots[0].font};
    if (!pen.surface || !head)
        return;
    if (head->run == 0) {
        // In queue order; a colour past the table draws as colour 0.
        for (const TextEntry* e = head; e; e = e->next) {
            if (!e->text[0])
                continue;
            pen.select(e->font);
            int colour = e->colour & 0x7F;
            uint32_t rgb = TextColours[colour < TEXT_COLOUR_COUNT ? colour : 0];
            if (hasShadow(e))
                pen.drawShadowed(e, rgb, 0x000000);
            else
                pen.draw(e, 0, 0, rgb);
        }
        return;
    }
    // All shadows first, then the texts colour by colour.
    for (const TextEntry* e = head; e; e = e->next) {
        if (hasShadow(e)) {
            pen.select(e->font);
            pen.draw(e, 1, 1, 0x000000);
        }
    }
    for (int colour = 0; colour < TEXT_COLOUR_COUNT; ++colour) {
        for (const TextEntry* e = head; e; e = e->next) {
            if ((e->colour & 0x7F) != colour)
                continue;
            pen.select(e->font);
            pen.draw(e, 0, 0, TextColours[colour]);
        }
    }
}
