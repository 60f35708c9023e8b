// The appearance window: faces taken apart and put together again in every
// numbering, the first frame's rows, the wrapping arrows, OK's reply, a face
// outside the known families, and a close by walking away.
#include "skill_master_fixture.h"

#include "ui_npc/appearance_window.h"

namespace {

// The five parts of one face number. Variant runs from 0 to 3, eyes and mouth from 0 to 4, so one
// base with one kind covers 4 * 5 * 5 = 100 faces.
struct Parts {
    int base, kind, variant, eyes, mouth;
};

Parts partsOf(int face)
{
    // Zeroed first, so a part that decomposeFace left unwritten would read as 0 and not as stack
    // garbage.
    Parts p = {};
    decomposeFace(face, &p.base, &p.kind, &p.variant, &p.eyes, &p.mouth);
    return p;
}

// Because each set of parts comes back from its own number, no two sets in these ranges can share
// a number. 14 bases with three kinds and 14 with two give 7000 faces; ASSERT stops at the first
// bad one.
TEST(FaceNumbers, EveryComposedFaceDecomposesAndComposesBack)
{
    for (int base = 240000; base < 242800; base += 100) {
        // Bases from 241400 up are tried without kind 0, the same split that gives the window a
        // minKind of 1 for face 241555.
        int minKind = base >= 241400 ? 1 : 0;
        for (int kind = minKind; kind <= 2; ++kind)
            for (int variant = 0; variant < 4; ++variant)
                for (int eyes = 0; eyes < 5; ++eyes)
                    for (int mouth = 0; mouth < 5; ++mouth) {
                        int face = composeFace(base, kind, variant, eyes, mouth);
                        Parts p = partsOf(face);
                        ASSERT_EQ(p.base, base) << face;
                        ASSERT_EQ(p.kind, kind) << face;
                        ASSERT_EQ(p.variant, variant) << face;
                        ASSERT_EQ(p.eyes, eyes) << face;
                        ASSERT_EQ(p.mouth, mouth) << face;
                        ASSERT_EQ(composeFace(p.base, p.kind, p.variant, p.eyes, p.mouth), face);
                    }
    }
}

TEST(FaceNumbers, KnownFacesByTheirParts)
{
    // In kinds 1 and 2 the offset is variant * 25 + eyes * 5 + mouth: 241555 is 241500 + 2 * 25 +
    // 1 * 5 + 0. Kind 0 uses decimal digits instead: 31034 has eyes 3 in the tens and mouth 4 in
    // the ones.
    const struct {
        int face;
        Parts parts;
    } cases[] = {
        {241555, {241500, 2, 2, 1, 0}},
        {200023, {241400, 1, 0, 4, 3}},
        {31034, {240000, 0, 1, 3, 4}},
    };
    for (const auto& c : cases) {
        Parts p = partsOf(c.face);
        EXPECT_EQ(p.base, c.parts.base) << c.face;
        EXPECT_EQ(p.kind, c.parts.kind) << c.face;
        EXPECT_EQ(p.variant, c.parts.variant) << c.face;
        EXPECT_EQ(p.eyes, c.parts.eyes) << c.face;
        EXPECT_EQ(p.mouth, c.parts.mouth) << c.face;
        EXPECT_EQ(composeFace(p.base, p.kind, p.variant, p.eyes, p.mouth), c.face);
    }
    // The first two cases with their kinds exchanged: the offsets 55 and 23 stay, only the number
    // they are added to changes.
    EXPECT_EQ(composeFace(241500, 1, 2, 1, 0), 200255);
    EXPECT_EQ(composeFace(241400, 2, 0, 4, 3), 241423);
    EXPECT_EQ(composeFace(241400, 7, 1, 1, 1), 241400) << "an unknown kind gives the base";
}

class AppearanceWindowTest : public SkillMasterWindowTest {
public:
    WindowInstance* window() { return findOpenWindow(WINDOW_APPEARANCE_WINDOW); }
    // Gives false both when the opening is refused and when no window has come up after the wait.
    // The third field of the text becomes the message.
    bool openFace(int face)
    {
        // Set before the opening because the call itself carries no face number.
        PlayerRecord.faceGraphic = face;
        record(36);
        if (!openAppearanceWindow(SKM_SEQUENCE, SKM_OBJECT, "5|Barber|Pick a new face, friend. The mirror shows it."))
            return false;
        runUntil([this] { runWindowFrame(); return window() != nullptr ? 1 : 0; }, 20);
        pass();
        return window() != nullptr;
    }
    ControlInstance* at(int index) { return windowControl(window(), index); }
    // Clicks the control's centre in screen coordinates. The window must be open, since the lookup
    // is not checked for null.
    void press(int index)
    {
        ControlInstance* c = at(index);
        clickScreen(window()->x + c->x + c->width / 2, window()->y + c->y + c->height / 2);
    }
    int portrait() { return ((ImageControlData*)at(APPEARANCE_C_PORTRAIT)->data)->graphic; }
};

TEST_F(AppearanceWindowTest, NewestFaceStepsBetweenTwoKindsAndOkSendsTheMiddleNumber)
{
    ASSERT_TRUE(openFace(241555));
    EXPECT_EQ(AppearanceState.minKind, 1);
    EXPECT_EQ(AppearanceState.kind, 2);
    EXPECT_EQ(portrait(), 241555);
    EXPECT_STREQ(AppearanceState.messageLines[0], "Pick a new face, friend. The mirror shows it.");
    EXPECT_EQ(at(APPEARANCE_C_KIND_LEFT)->active, 1);
    press(APPEARANCE_C_KIND_RIGHT);
    EXPECT_EQ(AppearanceState.kind, 1) << "above 2 wraps to the smallest kind";
    press(APPEARANCE_C_KIND_LEFT);
    EXPECT_EQ(AppearanceState.kind, 2) << "below 1 wraps to 2";
    // The third arrow press leaves kind 1, so the portrait shows the same base, variant, eyes and
    // mouth under the other numbering.
    press(APPEARANCE_C_KIND_LEFT);
    EXPECT_EQ(portrait(), 200255);
    EXPECT_TRUE(sent.empty());
    press(APPEARANCE_C_OK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], reply(1, "200255"));
    pass();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
}

TEST_F(AppearanceWindowTest, EyesAndMouthWrapAndClassicFacesStepThroughThreeKinds)
{
    ASSERT_TRUE(openFace(31044));   // eyes 4, mouth 4
    EXPECT_EQ(AppearanceState.minKind, 0);
    EXPECT_EQ(AppearanceState.eyes, 4);
    press(APPEARANCE_C_EYES_RIGHT);
    EXPECT_EQ(AppearanceState.eyes, 0);
    EXPECT_EQ(portrait(), 31004);
    press(APPEARANCE_C_MOUTH_RIGHT);
    EXPECT_EQ(AppearanceState.mouth, 0);
    press(APPEARANCE_C_MOUTH_LEFT);
    EXPECT_EQ(AppearanceState.mouth, 4);
    // Kind goes 0, 1, 2 and back to 0, and the portrait returns to 31004 because stepping the kind
    // leaves the other parts alone.
    press(APPEARANCE_C_KIND_RIGHT);
    EXPECT_EQ(AppearanceState.kind, 1);
    press(APPEARANCE_C_KIND_RIGHT);
    press(APPEARANCE_C_KIND_RIGHT);
    EXPECT_EQ(AppearanceState.kind, 0);
    EXPECT_EQ(portrait(), 31004);
}

TEST_F(AppearanceWindowTest, FaceOutsideTheFamiliesHasNoArrowsAndIsSentUnchanged)
{
    ASSERT_TRUE(openFace(12345));
    // Relies on the arrow controls having consecutive numbers from the first to the last.
    for (int i = APPEARANCE_C_KIND_LEFT; i <= APPEARANCE_C_MOUTH_RIGHT; ++i)
        EXPECT_NE(at(i)->active, 1) << i;
    EXPECT_EQ(portrait(), 12345);
    press(APPEARANCE_C_OK);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], reply(1, "12345"));
}

TEST_F(AppearanceWindowTest, WalkingAwayOrAnotherTypeClosesWithoutReply)
{
    ASSERT_TRUE(openFace(241555));
    standOn(SKM_CELL_X, SKM_CELL_Y + 2);
    pass();
    pass();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ServerWindowState.type, -1);
    // Back to the starting cell first, as two cells away is far enough to close the window again.
    standOn(SKM_CELL_X, SKM_CELL_Y);
    ASSERT_TRUE(openFace(241555));
    record(6);
    pass();
    pass();
    EXPECT_EQ(window(), nullptr);
    EXPECT_EQ(ServerWindowState.type, 6) << "the other window's type stays";
    // Nothing clears the list between the two closes, so this covers both.
    EXPECT_TRUE(sent.empty());
}

} // namespace
