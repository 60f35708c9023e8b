// Frame boxes: the nine-piece frame, the growing frame-box object and the
// references the widgets keep to it.
#include "login_fixture.h"

#include "base/action.h"
#include "ui/frame_box.h"

#include <gtest/gtest.h>

namespace {

class FrameBox : public LoginTest {
protected:
    void SetUp() override
    {
        LoginTest::SetUp();
        loadEdition(4);
    }
};

struct Piece {
    int x, y, srcX, srcY, width, height;
};

std::vector<Piece> piecesOf(int graphic)
{
    std::vector<Piece> out;
    for (const DisplayEntry* e : entriesOf(graphic))
        out.push_back({e->x, e->y, e->params.srcX, e->params.srcY, e->params.srcWidth, e->params.srcHeight});
    return out;
}

bool samePieces(const std::vector<Piece>& a, const std::vector<Piece>& b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (a[i].x != b[i].x || a[i].y != b[i].y || a[i].srcX != b[i].srcX || a[i].srcY != b[i].srcY ||
            a[i].width != b[i].width || a[i].height != b[i].height)
            return false;
    return true;
}

TEST_F(FrameBox, PiecesCoverTheBoxAndCutPiecesShowTheirOuterPart)
{
    // 200 x 130 from (10, 20): two corner columns of 74, one edge piece of
    // 52; corner rows of 54, one edge piece of 22.
    frame([] { drawFrameBox(245300, 10, 20, 200, 130, 212, -1, (int)0x80FFFFFF, 74, 54); });
    EXPECT_TRUE(samePieces(piecesOf(245300), {{10, 20, 0, 0, 74, 54}}));
    EXPECT_TRUE(samePieces(piecesOf(245302), {{136, 20, 0, 0, 74, 54}}));
    EXPECT_TRUE(samePieces(piecesOf(245306), {{10, 96, 0, 0, 74, 54}}));
    EXPECT_TRUE(samePieces(piecesOf(245308), {{136, 96, 0, 0, 74, 54}}));
    EXPECT_TRUE(samePieces(piecesOf(245301), {{84, 20, 0, 0, 52, 54}}));
    EXPECT_TRUE(samePieces(piecesOf(245307), {{84, 96, 0, 0, 52, 54}}));
    EXPECT_TRUE(samePieces(piecesOf(245303), {{10, 74, 0, 0, 74, 22}}));
    EXPECT_TRUE(samePieces(piecesOf(245305), {{136, 74, 0, 0, 74, 22}}));
    EXPECT_EQ(countOf(245304), 9) << "the centre tiled 3 x 3 over the whole box";
    for (const DisplayEntry* e : entriesOf(245304))
        EXPECT_EQ(e->params.colour, (int)0x80FFFFFF);
    for (const DisplayEntry* e : entriesOf(245300)) {
        EXPECT_EQ(e->hitMode, 0);
        EXPECT_NE(e->params.flags & DRAW_NO_FADE, 0) << "exempt from the palette fade";
        EXPECT_EQ(layerOfEntry(e), 212);
    }

    // A box smaller than two pieces: halves of it, the right and bottom
    // corners showing the outer part of their graphics.
    frame([] { drawFrameBox(245300, 0, 0, 101, 61, 5, -1, -1, 74, 54); });
    EXPECT_TRUE(samePieces(piecesOf(245300), {{0, 0, 0, 0, 50, 30}}));
    EXPECT_TRUE(samePieces(piecesOf(245308), {{50, 30, 23, 23, 51, 31}}));
    EXPECT_EQ(countOf(245301), 0) << "no room for edges";
    EXPECT_EQ(countOf(245303), 0);
}

TEST_F(FrameBox, ObjectSnapsGrowsForTenFramesThenShowsItsFrame)
{
    FrameBoxRef ref = {};
    ASSERT_TRUE(openFrameBox(&ref, 160, 156, 300, 100, 4, 1));
    FrameBoxObject* box = frameBoxOf(&ref);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->width, 320) << "snapped to 64";
    EXPECT_EQ(box->height, 144) << "snapped to 48";
    EXPECT_EQ(ref.act->drawPriority, 212);
    EXPECT_EQ(ref.act->runPriority, 3);

    int firstReady = 0;
    for (int f = 1; f <= 20 && !firstReady; ++f) {
        frame([] {});
        if (isFrameBoxReady(&ref))
            firstReady = f;
        else
            EXPECT_EQ(countOf(245300), 0) << "no frame while growing, frame " << f;
    }
    EXPECT_EQ(firstReady, 12) << "outline for eleven frames, the last at full size, then the frame";
    EXPECT_EQ(countOf(245300), 1);
    EXPECT_EQ(entriesOf(245300)[0]->x, 160);

    // The growing outline: full width from the start, the height from 0.
    FrameBoxRef grow = {};
    ASSERT_TRUE(openFrameBox(&grow, 0, 0, 128, 96, 4, 1));
    frame([] {});
    std::vector<QueuedBox> boxes = queuedBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].x1, 0);
    EXPECT_EQ(boxes[0].x2, 128);
    EXPECT_EQ(boxes[0].y1, 48);
    EXPECT_EQ(boxes[0].y2, 48);
    EXPECT_EQ(boxes[0].layer, 212);
}

TEST_F(FrameBox, AReferenceForgetsAnObjectFreedByAModeChange)
{
    FrameBoxRef ref = {};
    ASSERT_TRUE(openFrameBox(&ref, 0, 0, 64, 48, 4, 1));
    KillAllActions();
    RunActions();
    EXPECT_EQ(frameBoxOf(&ref), nullptr);
    EXPECT_EQ(ref.act, nullptr);
    closeFrameBox(&ref);   // nothing to kill, no fault

    // A new object at the same address is not taken for the old one.
    FrameBoxRef first = {};
    ASSERT_TRUE(openFrameBox(&first, 0, 0, 64, 48, 4, 1));
    FrameBoxRef stale = first;
    closeFrameBox(&first);
    RunActions();
    FrameBoxRef second = {};
    ASSERT_TRUE(openFrameBox(&second, 0, 0, 64, 48, 4, 1));
    EXPECT_EQ(frameBoxOf(&stale), nullptr);
    EXPECT_NE(frameBoxOf(&second), nullptr);
}

} // namespace
