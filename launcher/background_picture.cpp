// The background picture and the icon: plain shapes filled with flat colours
// and gradients, so the picture is the same on every machine.
#include "background_picture.h"

#include <cmath>
#include <cstring>

// The spots' places in pixels follow the form's click labels.
const PictureRect PICTURE_OPTION_PANEL = {56, 44, 318, 114};
const PictureRect PICTURE_EXIT_BUTTON = {520, 24, 57, 25};
const PictureRect PICTURE_WEB_BUTTON = {440, 256, 121, 33};
const PictureRect PICTURE_FORUM_BUTTON = {440, 296, 121, 33};
const PictureRect PICTURE_START_BUTTON = {424, 360, 145, 57};

namespace {

// A colour written as 0xRRGGBB has alpha 0, which means transparent, so put and mix join this on.
const uint32_t OPAQUE = 0xFF000000u;

// The outline: a rounded panel and a moon rising over its upper edge.
const int PANEL_LEFT = 10, PANEL_TOP = 22, PANEL_RIGHT = 586, PANEL_BOTTOM = 436, PANEL_RADIUS = 24;
// The disc spans rows 8 to 92, so 14 rows of it rise above the panel's top edge at 22 and the rest
// merges into the panel.
const int MOON_X = 440, MOON_Y = 50, MOON_RADIUS = 42;
const int BORDER = 3;

// Clamps the point to the nearest corner centre, so beside a straight edge dx or dy is 0 and only
// the corners are cut by the circle test. Right and bottom are exclusive. For the outline, (10,
// 22) clamps to (34, 46), and 24 * 24 + 24 * 24 = 1152 exceeds 576, so that corner pixel is
// outside.
int insideRoundedRect(int x, int y, int left, int top, int right, int bottom, int radius)
{
    if (x < left || x >= right || y < top || y >= bottom)
        return 0;
    int cx = x < left + radius ? left + radius : (x >= right - radius ? right - radius - 1 : x);
    int cy = y < top + radius ? top + radius : (y >= bottom - radius ? bottom - radius - 1 : y);
    int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= radius * radius;
}

int insideCircle(int x, int y, int cx, int cy, int r)
{
    int dx = x - cx, dy = y - cy;
    return dx * dx + dy * dy <= r * r;
}

int insideRect(int x, int y, const PictureRect& r, int radius)
{
    return insideRoundedRect(x, y, r.x, r.y, r.x + r.w, r.y + r.h, radius);
}

uint32_t mix(uint32_t a, uint32_t b, int t, int range)
{
    // t of range parts of b, the rest of a.
    uint32_t out = OPAQUE;
    for (int shift = 0; shift <= 16; shift += 8) {
        int ca = (int)((a >> shift) & 0xFF), cb = (int)((b >> shift) & 0xFF);
        // Signed channels let a falling one blend as well as a rising one. With t from 0 to range
        // the result stays between ca and cb, so it can't spill into the next channel. Red from
        // 0x14 to 0x4A at t 225 of 450 gives 20 + 54 * 225 / 450 = 47.
        out |= (uint32_t)(ca + (cb - ca) * t / range) << shift;
    }
    return out;
}

// Drops points off the picture, so the shape routines need no clipping of their own, and makes the
// pixel opaque.
void put(uint32_t* out, int x, int y, uint32_t colour)
{
    if (x >= 0 && x < PICTURE_WIDTH && y >= 0 && y < PICTURE_HEIGHT)
        out[y * PICTURE_WIDTH + x] = colour | OPAQUE;
}

// A pixel is on the edge when it is inside but a point width away in one of the four directions is
// not. At the panel's mid-height with width 3, x 12 looks at 9, outside the left edge at 10, and
// counts; x 13 looks at 10 and does not.
int onEdge(int x, int y, int (*inside)(int, int), int width)
{
    return inside(x, y) && !(inside(x - width, y) && inside(x + width, y) && inside(x, y - width) &&
                             inside(x, y + width));
}

void drawButton(uint32_t* out, const PictureRect& r, uint32_t top, uint32_t bottom, uint32_t edge)
{
    const int radius = 7;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (!insideRect(x, y, r, radius))
                continue;
            // The border is one pixel wide: an inside pixel with a direct neighbour outside the
            // rounded shape.
            int border = !(insideRect(x - 1, y, r, radius) && insideRect(x + 1, y, r, radius) &&
                           insideRect(x, y - 1, r, radius) && insideRect(x, y + 1, r, radius));
            put(out, x, y, border ? edge : mix(top, bottom, y - r.y, r.h));
        }
    }
}

void drawDisc(uint32_t* out, int cx, int cy, int r, uint32_t colour)
{
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (insideCircle(x, y, cx, cy, r))
                put(out, x, y, colour);
}

// Covers distances above r - width and up to r, so the globe's 10 and 2 leave the pixels within 8
// untouched.
void drawRing(uint32_t* out, int cx, int cy, int r, int width, uint32_t colour)
{
    for (int y = cy - r; y <= cy + r; ++y)
        for (int x = cx - r; x <= cx + r; ++x)
            if (insideCircle(x, y, cx, cy, r) && !insideCircle(x, y, cx, cy, r - width))
                put(out, x, y, colour);
}

void drawBox(uint32_t* out, int x0, int y0, int w, int h, uint32_t colour)
{
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x)
            put(out, x, y, colour);
}

// The exit mark: a cross of two thick diagonals.
void drawCross(uint32_t* out, int cx, int cy, int half, uint32_t colour)
{
    // t widens each diagonal by a pixel to either side, so half 6 gives a cross of 13 rows and 15
    // columns.
    for (int d = -half; d <= half; ++d) {
        for (int t = -1; t <= 1; ++t) {
            put(out, cx + d + t, cy + d, colour);
            put(out, cx + d + t, cy - d, colour);
        }
    }
}

void drawGlobe(uint32_t* out, int cx, int cy, uint32_t colour)
{
    drawRing(out, cx, cy, 10, 2, colour);
    drawBox(out, cx - 9, cy, 19, 1, colour);
    drawBox(out, cx, cy - 9, 1, 19, colour);
    // The meridian's curve.
    for (int y = -8; y <= 8; ++y) {
        // The curve is an ellipse reaching 5 sideways and 9 up and down: y 0 gives x 5, y 8 gives
        // 5 * sqrt(17 / 81), rounded to 2. Within 8 rows the root's argument stays positive.
        int x = (int)lround(5.0 * std::sqrt(1.0 - (y * y) / 81.0));
        put(out, cx - x, cy + y, colour);
        put(out, cx + x, cy + y, colour);
    }
}

void drawBubble(uint32_t* out, int cx, int cy, uint32_t colour)
{
    PictureRect body = {cx - 11, cy - 9, 22, 14};
    for (int y = body.y; y < body.y + body.h; ++y)
        for (int x = body.x; x < body.x + body.w; ++x)
            if (insideRect(x, y, body, 4))
                put(out, x, y, colour);
    // The tail starts on the row right below the body and shrinks from 5 pixels to 1; its left end
    // moves in while its right end stays at cx - 2.
    for (int t = 0; t < 5; ++t)
        drawBox(out, cx - 6 + t, cy + 5 + t, 5 - t, 1, colour);
}

void drawPlayMark(uint32_t* out, int cx, int cy, uint32_t colour)
{
    for (int x = 0; x < 18; ++x) {
        // Columns shrink towards the right: x 0 gives half 11, so 23 pixels, and x 17 gives 11 -
        // 10 = 1, so 3 pixels.
        int half = 11 - x * 11 / 18;
        drawBox(out, cx - 8 + x, cy - half, 1, 2 * half + 1, colour);
    }
}

// Panel and moon are tested as one shape, so the rim drawn through onEdge follows their union and
// does not cross the part where they overlap.
int insideOutline(int x, int y)
{
    return insideRoundedRect(x, y, PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, PANEL_RADIUS) ||
           insideCircle(x, y, MOON_X, MOON_Y, MOON_RADIUS);
}

int insideMoon(int x, int y)
{
    return insideCircle(x, y, MOON_X, MOON_Y, MOON_RADIUS);
}

} // namespace

int pictureInside(int x, int y)
{
    return insideOutline(x, y);
}

// Paints from back to front, each step covering what lies below it, so the order of the steps
// matters. out must hold the whole picture, as the sky loop writes to it directly.
void drawBackgroundPicture(uint32_t* out)
{
    memset(out, 0, sizeof(uint32_t) * PICTURE_WIDTH * PICTURE_HEIGHT);

    // Night sky from deep violet to dusk purple.
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        uint32_t sky = mix(0x14103A, 0x4A2466, y, PICTURE_HEIGHT);
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            if (insideOutline(x, y))
                out[y * PICTURE_WIDTH + x] = sky;
        }
    }

    // Stars from a fixed sequence, so the picture never changes.
    uint32_t seed = 0x2545F491u;
    for (int i = 0; i < 160; ++i) {
        // Unsigned arithmetic wraps, which keeps the sequence defined and repeatable. The three
        // numbers of a star are drawn before the outline test can skip it; testing earlier would
        // shift the stars after it.
        seed = seed * 1664525u + 1013904223u;
        int x = (int)(seed >> 8) % PICTURE_WIDTH;
        seed = seed * 1664525u + 1013904223u;
        int y = (int)(seed >> 8) % PICTURE_HEIGHT;
        seed = seed * 1664525u + 1013904223u;
        // The top byte modulo 106 is 0 to 105, so bright runs from 150 to 255. Blue gets 20 more
        // and is held at 255 once bright passes 235.
        int bright = 150 + (int)(seed >> 24) % 106;
        uint32_t star = (uint32_t)bright << 16 | (uint32_t)bright << 8 | (uint32_t)(bright > 235 ? 255 : bright + 20);
        // A bright star covers 2 by 2 pixels, so its far corner is tested too.
        if (!insideOutline(x, y) || !insideOutline(x + 1, y + 1))
            continue;
        put(out, x, y, star);
        if (bright > 230) {
            put(out, x + 1, y, star);
            put(out, x, y + 1, star);
            put(out, x + 1, y + 1, star);
        }
    }

    // The moon with two craters.
    for (int y = MOON_Y - MOON_RADIUS; y <= MOON_Y + MOON_RADIUS; ++y) {
        for (int x = MOON_X - MOON_RADIUS; x <= MOON_X + MOON_RADIUS; ++x) {
            // The shade runs diagonally from upper left to lower right. Adding twice the radius
            // puts the sum at 0 to 168 across the square, below the range of 169; the centre gets
            // 84.
            if (insideMoon(x, y))
                put(out, x, y, mix(0xF4EEC8, 0xC8BE90, (x - MOON_X) + (y - MOON_Y) + 2 * MOON_RADIUS,
                                   4 * MOON_RADIUS + 1));
        }
    }
    drawDisc(out, MOON_X - 16, MOON_Y - 10, 9, 0xD6CC9E);
    drawDisc(out, MOON_X + 14, MOON_Y + 18, 6, 0xCFC496);

    // The pale panel behind the option buttons and check boxes.
    const PictureRect& p = PICTURE_OPTION_PANEL;
    for (int y = p.y; y < p.y + p.h; ++y) {
        for (int x = p.x; x < p.x + p.w; ++x) {
            if (!insideRect(x, y, p, 8))
                continue;
            int edge = !(insideRect(x - 1, y, p, 8) && insideRect(x + 1, y, p, 8) && insideRect(x, y - 1, p, 8) &&
                         insideRect(x, y + 1, p, 8));
            put(out, x, y, edge ? 0x8A7BB0 : 0xF4F0FA);
        }
    }

    // A gold rim along the outline.
    for (int y = 0; y < PICTURE_HEIGHT; ++y) {
        for (int x = 0; x < PICTURE_WIDTH; ++x) {
            // Of the rim's three pixels the outermost is dark and the inner two are gold. The
            // buttons must come later, as the exit button's top row, 24, lies on the rim.
            if (onEdge(x, y, insideOutline, BORDER))
                put(out, x, y, onEdge(x, y, insideOutline, 1) ? 0x8C6A1C : 0xD4AF37);
        }
    }

    // The four spots.
    drawButton(out, PICTURE_EXIT_BUTTON, 0xC84040, 0x8E2020, 0xF0D080);
    drawCross(out, PICTURE_EXIT_BUTTON.x + PICTURE_EXIT_BUTTON.w / 2, PICTURE_EXIT_BUTTON.y + PICTURE_EXIT_BUTTON.h / 2,
              6, 0xFFFFFF);
    drawButton(out, PICTURE_WEB_BUTTON, 0x3A93A3, 0x22606E, 0xF0D080);
    drawGlobe(out, PICTURE_WEB_BUTTON.x + 18, PICTURE_WEB_BUTTON.y + PICTURE_WEB_BUTTON.h / 2, 0xFFFFFF);
    drawButton(out, PICTURE_FORUM_BUTTON, 0x3A93A3, 0x22606E, 0xF0D080);
    drawBubble(out, PICTURE_FORUM_BUTTON.x + 18, PICTURE_FORUM_BUTTON.y + PICTURE_FORUM_BUTTON.h / 2, 0xFFFFFF);
    drawButton(out, PICTURE_START_BUTTON, 0xF2CC6A, 0xB8862B, 0x7A5512);
    drawPlayMark(out, PICTURE_START_BUTTON.x + 24, PICTURE_START_BUTTON.y + PICTURE_START_BUTTON.h / 2, 0x6A3E08);
}

void drawLauncherIcon(uint32_t* out)
{
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            uint32_t c = 0;
            int dx = 2 * x - 31, dy = 2 * y - 31;  // doubled, centred on 15.5
            int d2 = dx * dx + dy * dy;
            // In doubled units 30 is a radius of 15 pixels and 27 one of 13.5, so the gold ring
            // takes the outer 1.5 pixels. The corners keep 0 and stay transparent.
            if (d2 <= 30 * 30)
                c = d2 >= 27 * 27 ? 0xFFD4AF37 : mix(0x14103A, 0x4A2466, y, ICON_SIZE);
            out[y * ICON_SIZE + x] = c;
        }
    }
    // A five-pointed star in the middle.
    const double PI = 3.14159265358979323846;
    for (int y = 0; y < ICON_SIZE; ++y) {
        for (int x = 0; x < ICON_SIZE; ++x) {
            double px = x + 0.5 - 16.0, py = y + 0.5 - 16.5;
            double r = std::sqrt(px * px + py * py);
            // With y growing downwards atan2 gives -PI / 2 straight up, so the added quarter turn
            // puts angle 0 at the top and one tip points up.
            double a = std::atan2(py, px) + PI / 2.0;
            // The star's radius swings between 4.5 and 11 five times around.
            double phase = std::fmod(a + 10.0 * PI, 2.0 * PI / 5.0) / (2.0 * PI / 5.0);
            // Phase 0 gives a tip at 11, phase 0.5 a notch at 4.5. The 10 PI added above is 25
            // whole fifths of a turn, so it keeps fmod's input positive without changing the
            // phase.
            double edge = 4.5 + 6.5 * std::fabs(1.0 - 2.0 * phase);
            if (r <= edge)
                out[y * ICON_SIZE + x] = 0xFFF4EEC8;
        }
    }
}
