// The headless platform: message-box answers given in advance, the record of
// messages, posted work, the clock and started programs.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/forms/BusyPointer.h"
#include "platform/forms/headless/HeadlessPlatform.h"
#include "platform/vb/Runtime.h"

namespace forms {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// The message of the ScriptAbort a call throws, "" when it throws none.
template <class F>
std::string abortMessage(F&& call) {
    // Only ScriptAbort is caught; any other exception escapes to the test framework and fails the
    // test there.
    try {
        call();
    } catch (const ScriptAbort& a) {
        return a.message;
    }
    return {};
}

// Each test gets a fresh HeadlessPlatform, and scope_ is built with it so that free functions such
// as MsgBox, Now and DoEvents reach p. Without a scope they throw, as the NoPlatform test shows. p
// is declared before scope_, so p is built first and destroyed last.
class HeadlessTest : public ::testing::Test {
protected:
    HeadlessTest() : scope_(p) {}
    HeadlessPlatform p;
    PlatformScope scope_;
};

// A box offering only OK needs no queued answer: it returns vbOK and is recorded with its text,
// title, buttons and that answer.
TEST_F(HeadlessTest, ABoxWithOnlyOkAnswersItself) {
    EXPECT_EQ(MsgBox("Saved", vbInformation, "Caption"), vbOK);
    ASSERT_EQ(p.messages().size(), 1u);
    EXPECT_EQ(p.messages()[0].text, "Saved");
    EXPECT_EQ(p.messages()[0].title, "Caption");
    EXPECT_EQ(iconName(p.messages()[0].buttons), "Information");
    EXPECT_EQ(p.messages()[0].answer, vbOK);
}

// Queued answers go only to boxes that offer a choice. The OK-only box returns vbOK without taking
// one, so vbNo goes to the Yes/No box and vbCancel to the Yes/No/Cancel box. Record entries 1 and
// 2 are the second and third boxes.
TEST_F(HeadlessTest, ChoicesTakeTheQueuedAnswersInOrderSkippingOkOnlyBoxes) {
    p.queueAnswer(vbNo);
    p.queueAnswer(vbCancel);
    EXPECT_EQ(MsgBox("Note", vbExclamation), vbOK);  // leaves the answers queued
    EXPECT_EQ(MsgBox("Delete?", vbYesNo + vbQuestion + vbDefaultButton2), vbNo);
    EXPECT_EQ(MsgBox("Save Changes?", vbYesNoCancel + vbInformation), vbCancel);
    EXPECT_EQ(p.pendingAnswers(), 0u);
    EXPECT_EQ(p.messages()[1].answer, vbNo);
    EXPECT_EQ(p.messages()[2].answer, vbCancel);
}

// With nothing queued, a choice box aborts, and the message quotes its text and names the buttons
// offered. The box still enters the record. The same message is kept for takePendingAbort, which
// hands it out once and returns nullopt on the next call.
TEST_F(HeadlessTest, AChoiceWithoutAnAnswerStopsNamingTheText) {
    const std::string message = abortMessage([] { MsgBox("Previously entered data will be lost", vbYesNo); });
    EXPECT_THAT(message, HasSubstr("\"Previously entered data will be lost\""));
    EXPECT_THAT(message, HasSubstr("Yes/No"));
    ASSERT_EQ(p.messages().size(), 1u);  // it was shown, and is in the record
    EXPECT_EQ(p.takePendingAbort(), message);
    EXPECT_EQ(p.takePendingAbort(), std::nullopt);
}

// An answer the box does not offer, such as Cancel for a Yes/No box, aborts instead of being
// returned.
TEST_F(HeadlessTest, AnAnswerTheBoxDoesNotOfferStops) {
    p.queueAnswer(vbCancel);
    EXPECT_THAT(abortMessage([] { MsgBox("Delete?", vbYesNo); }), HasSubstr("answer Cancel does not fit"));
}

// iconName reads only the icon part of the buttons value; added button-set and default-button
// flags do not change it. vbOKOnly alone gives "None".
TEST_F(HeadlessTest, IconAndAnswerNames) {
    EXPECT_EQ(iconName(vbCritical), "Critical");
    EXPECT_EQ(iconName(vbQuestion + vbYesNo), "Question");
    EXPECT_EQ(iconName(vbExclamation), "Exclamation");
    EXPECT_EQ(iconName(vbInformation + vbDefaultButton2), "Information");
    EXPECT_EQ(iconName(vbOKOnly), "None");
    EXPECT_EQ(answerName(vbYes), "Yes");
    EXPECT_EQ(answerName(vbRetry), "Retry");
}

// takeNewMessages returns only messages recorded since the previous take, while messages() keeps
// the whole record, all three here.
TEST_F(HeadlessTest, NewMessagesAreHandedOutOnce) {
    MsgBox("one");
    MsgBox("two");
    EXPECT_EQ(p.takeNewMessages().size(), 2u);
    MsgBox("three");
    const auto fresh = p.takeNewMessages();
    ASSERT_EQ(fresh.size(), 1u);
    EXPECT_EQ(fresh[0].text, "three");
    EXPECT_EQ(p.messages().size(), 3u);
}

// Posted work waits until the loop turns. DoEvents runs the queue first in, first out, including
// work posted while it runs: 3 is posted by 1 and runs after 2. The queue is empty afterwards.
TEST_F(HeadlessTest, PostedWorkRunsInOrderWhenTheLoopTurns) {
    std::vector<int> order;
    p.Post([&] {
        order.push_back(1);
        p.Post([&] { order.push_back(3); });
    });
    p.Post([&] { order.push_back(2); });
    EXPECT_TRUE(order.empty());
    DoEvents();
    EXPECT_THAT(order, ElementsAre(1, 2, 3));
    EXPECT_FALSE(p.hasPosted());
}

// again captures itself by reference and reposts on every run, so the queue never empties.
// runPosted must abort with "never settles" and drop what is left rather than loop.
TEST_F(HeadlessTest, WorkThatRepostsItselfForeverIsStopped) {
    std::function<void()> again = [&] { p.Post(again); };
    p.Post(again);
    EXPECT_THAT(abortMessage([&] { p.runPosted(); }), HasSubstr("never settles"));
    EXPECT_FALSE(p.hasPosted());
}

// The clock returns whatever setNow gave, unchanged between calls. StartProgram records the
// program with its arguments and returns 1 here. The screen pointer reads back what was set.
TEST_F(HeadlessTest, ClockFolderProgramsAndPopups) {
    const vb::Date fixed = vb::DateTime(2023, 3, 31, 10, 15, 0);
    p.setNow(fixed);
    EXPECT_EQ(Now(), fixed);
    EXPECT_EQ(Now(), fixed);  // the clock does not move by itself
    p.setModuleFolder("/opt/module");
    EXPECT_EQ(platform().ModuleFolder(), "/opt/module");
    EXPECT_EQ(platform().StartProgram("notepad", {"C:\\SplDesp.txt"}), 1);
    ASSERT_EQ(p.startedPrograms().size(), 1u);
    EXPECT_EQ(p.startedPrograms()[0].args, std::vector<std::string>{"C:\\SplDesp.txt"});
    setScreenMousePointer(vbHourglass);
    EXPECT_EQ(ScreenMousePointer(), vbHourglass);
}

// BusyPointer is scoped. Given a form it sets only that form's pointer; with none it sets the
// screen pointer. Either way the pointer returns to vbDefault on a normal scope exit and when an
// exception unwinds through it.
TEST_F(HeadlessTest, TheBusyPointerComesBackToNormalOnEveryWayOut) {
    Form form("frmBusy");
    {
        const BusyPointer overForm(form);
        EXPECT_EQ(form.MousePointer(), vbHourglass);
        EXPECT_EQ(ScreenMousePointer(), vbDefault) << "the form's pointer, not the application's";
    }
    EXPECT_EQ(form.MousePointer(), vbDefault);
    try {
        const BusyPointer overAll;
        EXPECT_EQ(ScreenMousePointer(), vbHourglass);
        throw std::runtime_error("the handler failed");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(ScreenMousePointer(), vbDefault);
}

// A plain TEST rather than the fixture, so no PlatformScope is active: platform(), and MsgBox
// which uses it, throw std::logic_error.
TEST(NoPlatform, UsingOneWithoutAHostIsAnError) {
    ASSERT_EQ(currentPlatform(), nullptr);
    EXPECT_THROW(platform(), std::logic_error);
    EXPECT_THROW(MsgBox("x"), std::logic_error);
}

}  // namespace
}  // namespace forms
