// The progress popups of the character screens.
#include "login_fixture.h"

#include "login/login_requests.h"
#include "login/progress_popups.h"
#include "plat_text.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ProgressPopups : public LoginTest {
protected:
    void SetUp() override
    {
        // The base class's set-up runs before the edition data is loaded, and every test in the
        // fixture starts from both.
        LoginTest::SetUp();
        loadEdition(4);
    }
};

TEST_F(ProgressPopups, AfterALogoutPushedByTheServerNothingIsSentAndTheFirstPollSaysSo)
{
    // The server's own logout arrived: the reply is in, result 2.
    requestState = REQUEST_ANSWERED;
    charLogoutResult = 2;
    // The reset follows the planted reply on purpose: the checks below show that it leaves both
    // the answered state and the result 2 in place.
    resetCharLogoutPopup();
    // Neither frame is expected to give -9, so the 0 checked below must have come from the popup.
    int result = -9;
    frame([&] { result = runCharLogoutPopup(); });
    EXPECT_EQ(result, 0) << "the frame that would send only builds and sends";
    EXPECT_EQ(requestState, REQUEST_ANSWERED) << "no request was started";
    EXPECT_EQ(charLogoutResult, 2);
    frame([&] { result = runCharLogoutPopup(); });
    EXPECT_EQ(result, 2);
}

TEST_F(ProgressPopups, ThePopupShowsItsTextOnceOpenAndClosesWithTheResult)
{
    // A character list request that the server never answers here.
    resetCharListPopup();
    int result = 0;
    // Stopping at the first nonzero result keeps an early end visible to the assertion; a later
    // frame could otherwise overwrite it.
    for (int i = 0; i < 13 && result == 0; ++i)
        frame([&] { result = runCharListPopup(); });
    ASSERT_EQ(result, 0);
    EXPECT_EQ(requestState, REQUEST_WAITING);
    ASSERT_TRUE(hasText("角色資料讀取中"));
    int length = (int)strlen(BIG5("角色資料讀取中"));
    // The seven characters take two bytes each in Big5, so length is 14 and units is 112 / 64 + 2
    // = 3. The box is 192 wide and starts at 224; the 112 pixels of text are centred in it, at x
    // 264.
    int units = 8 * length / 64 + 2;
    QueuedText text = queuedTexts()[0];
    EXPECT_EQ(text.x, (640 - 64 * units) / 2 + (64 * units - 8 * length) / 2);
    EXPECT_EQ(text.y, 232);
    EXPECT_EQ(CharListPopup.box.act != nullptr, true);

    // The reply: the popup returns the poll's value and its box goes.
    charListResult = 1;
    requestState = REQUEST_ANSWERED;
    frame([&] { result = runCharListPopup(); });
    EXPECT_EQ(result, 1);
    EXPECT_EQ(frameBoxOf(&CharListPopup.box), nullptr);
}

TEST_F(ProgressPopups, CreateReportsAnyFailureAsTwo)
{
    resetCreateCharPopup();
    createCharResult = 0;
    int result = 0;
    frame([&] { result = runCreateCharPopup(); });
    EXPECT_EQ(result, 0) << "sent and polled in the first frame";
    // Only the request state changes between the two frames, so the reply's arrival alone turns
    // the return value from 0 to 2.
    requestState = REQUEST_ANSWERED;
    frame([&] { result = runCreateCharPopup(); });
    EXPECT_EQ(result, 2) << "a refusal (-2) is reported as 2";
}

} // namespace
