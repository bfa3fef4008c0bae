// The desktop platform: modal forms as nested event loops that return when
// the form unloads, the close box asking the form, posted work, the
// hourglass, the clock, programs and the text viewer.

#include <QDialog>
#include <QFile>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gmock/gmock.h>

#include "platform/qt/TextViewer.h"
#include "platform/vb/Runtime.h"
#include "tests/qt/QtTestSupport.h"

namespace qtfront::test {
namespace {

using ::testing::ElementsAre;

// Tests run against the fixture's platform with an EntryForm whose events append to a log.
class Platform : public QtFixture {
protected:
    EntryForm form;

    /// Runs an action once the form's window is up (inside the modal loop).
    void whenShown(std::function<void(FormWindow&)> action) {
        // Show(vbModal) does not return until the form closes, so anything meant to run while it
        // is open has to be started earlier. A repeating 10 ms timer waits until the form has a
        // visible window.
        auto* timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [this, timer, action] {
            FormWindow* window = platform.windowOf(form);
            // While the window is missing or still hidden, the tick does nothing, so the action
            // never sees a half-shown form.
            if (!window || !window->isVisible()) return;
            timer->stop();
            // The timer has no parent, so deleteLater is what frees it. Stopping it first keeps
            // the action from running twice.
            timer->deleteLater();
            action(*window);
        });
        timer->start();
    }
};

TEST_F(Platform, ShowModalReturnsWhenTheFormUnloads) {
    // The click goes to the Close button, whose handler unloads the form. That unload ends the
    // modal loop and lets Show return.
    whenShown([](FormWindow& window) { QTest::mouseClick(window.widgetOf("cmdClose"), Qt::LeftButton); });
    form.Show(forms::vbModal);
    // Show returned: the Close button unloaded the form inside the modal loop.
    EXPECT_FALSE(form.isLoaded());
    // Focus must leave txtName before cmdClose.Click, and Form.Unload must come last.
    EXPECT_THAT(form.take(), ElementsAre("optAscend.Click", "Form.Load", "Form.Activate", "txtName.GotFocus",
                                         "txtName.LostFocus", "cmdClose.Click", "Form.Unload"));
    settle();
    // The window goes away only once pending events have run, hence the settle first.
    EXPECT_EQ(platform.windowOf(form), nullptr);
}

TEST_F(Platform, ShowModalReturnsWhenTheFormIsHidden) {
    // Hiding also ends the modal loop, but unlike unloading it keeps the form loaded, so the test
    // unloads the form itself.
    whenShown([this](FormWindow&) { form.Hide(); });
    form.Show(forms::vbModal);
    EXPECT_TRUE(form.isLoaded());
    EXPECT_FALSE(form.Visible());
    form.unload();
}

TEST_F(Platform, TheCloseBoxAsksTheFormWhichMayRefuse) {
    FormWindow& window = show(form);
    form.refuseUnload = true;
    form.take();
    // With refuseUnload set, the Unload event still runs and is logged, but the close is cancelled
    // and the window stays up. The log therefore shows Form.Unload once per close attempt.
    window.close();
    settle();
    EXPECT_TRUE(form.isLoaded());
    EXPECT_TRUE(window.isVisible());
    form.refuseUnload = false;
    window.close();
    settle();
    EXPECT_FALSE(form.isLoaded());
    EXPECT_THAT(form.take(), ElementsAre("Form.Unload", "Form.Unload"));
}

TEST_F(Platform, ANestedModalFormReturnsToItsOpener) {
    GridForm list;
    std::vector<std::string> order;
    // The opener's click handler itself blocks in the list's modal loop, so "list closed" is
    // logged only after the inner window closes.
    form.cmdOk.Click = [&] {
        order.push_back("opening list");
        list.Show(forms::vbModal, &form);
        order.push_back("list closed");
    };
    whenShown([&](FormWindow& window) {
        // Scheduled before the click, because the click does not return until the list closes. The
        // single shot fires inside the list's loop, records whether the opener owns the list's
        // window, then closes it as the close box would.
        QTimer::singleShot(20, [&] {
            if (FormWindow* inner = platform.windowOf(list)) {
                order.push_back(inner->parentWidget() == &window ? "owned by opener" : "not owned");
                inner->close();  // the close box
            }
        });
        QTest::mouseClick(window.widgetOf("cmdOk"), Qt::LeftButton);
        order.push_back("after click");
        // Unloading the opener ends the outer modal loop, so the Show call below returns.
        form.unload();
    });
    form.Show(forms::vbModal);
    EXPECT_THAT(order, ElementsAre("opening list", "owned by opener", "list closed", "after click"));
    EXPECT_FALSE(list.isLoaded());
}

TEST_F(Platform, PostedWorkRunsAtTheNextTurnAndDoEventsRunsIt) {
    int runs = 0;
    // Post only queues the work. Nothing runs until the event loop turns, here forced by DoEvents.
    platform.Post([&] { ++runs; });
    EXPECT_EQ(runs, 0);
    platform.DoEvents();
    EXPECT_EQ(runs, 1);
}

TEST_F(Platform, AnErrorEscapingAHandlerIsReportedAndTheWindowStaysOpen) {
    FormWindow& window = show(form);
    // The handler throws runtime error 91. The platform is expected to catch it, show both the
    // number and the text in a message box, and leave the form loaded.
    form.cmdOk.Click = [] { throw vb::RuntimeError(91, "Object variable not set"); };
    QString shown;
    // 30 ms gives the click time to run and open the box, and accept then closes it.
    QTimer::singleShot(30, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            shown = box->text();
            box->accept();
        }
    });
    QTest::mouseClick(window.widgetOf("cmdOk"), Qt::LeftButton);
    settle();
    EXPECT_TRUE(shown.contains("91")) << shown.toStdString();
    EXPECT_TRUE(shown.contains("Object variable not set"));
    EXPECT_TRUE(form.isLoaded());
}

TEST_F(Platform, TheHourglassIsTheApplicationsCursorUntilReset) {
    forms::setScreenMousePointer(forms::vbHourglass);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Setting the hourglass a second time must not stack a second Qt override cursor, since a
    // single reset to vbDefault has to clear it.
    forms::setScreenMousePointer(forms::vbHourglass);  // twice: still one override
    forms::setScreenMousePointer(forms::vbDefault);
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(forms::ScreenMousePointer(), forms::vbDefault);
}

TEST_F(Platform, NowIsTheWallClock) {
    const QDateTime before = QDateTime::currentDateTime();
    const vb::Date now = platform.Now();
    EXPECT_EQ(vb::Year(now), before.date().year());
    EXPECT_EQ(vb::Month(now), before.date().month());
    EXPECT_EQ(vb::Day(now), before.date().day());
    // Seconds since midnight may differ by at most 2, to allow for the time between the two reads.
    EXPECT_NEAR(vb::Hour(now) * 3600 + vb::Minute(now) * 60 + vb::Second(now),
                before.time().hour() * 3600 + before.time().minute() * 60 + before.time().second(), 2);
}

TEST_F(Platform, TheModuleFolderDefaultsToTheProgramsFolder) {
    // Until setModuleFolder is called, the folder is the program's own directory.
    EXPECT_EQ(platform.ModuleFolder(), QCoreApplication::applicationDirPath().toStdString());
    platform.setModuleFolder("/opt/despatch");
    EXPECT_EQ(platform.ModuleFolder(), "/opt/despatch");
}

TEST_F(Platform, TheLegacyEditorOpensTheTextViewer) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SplDesp.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // The printer's control codes (double width, condensed before the company name) are not shown.
    file.write("\x0e\x0fVELMORAN TRADING\r\nDESPATCH NOTE\r\nGIN/1001\r\n");
    file.close();
    // A Windows path to the old DOS editor, with the file as part of the one command line, is
    // expected to open the built-in text viewer and return a non-zero id.
    const long id = platform.StartProgram("C:\\WINDOWS\\command\\edit.com " + path.toStdString(), {});
    EXPECT_NE(id, 0);
    settle();
    TextViewer* viewer = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* v = qobject_cast<TextViewer*>(w); v && v->isVisible()) viewer = v;
    ASSERT_NE(viewer, nullptr);
    // The two leading control bytes are dropped and each CRLF becomes LF.
    EXPECT_EQ(viewer->text(), "VELMORAN TRADING\nDESPATCH NOTE\nGIN/1001\n");
    viewer->close();
}

TEST_F(Platform, TheTextViewerStaysOpenAndUsableWhenThePrintDialogUnderItCloses) {
    QTemporaryDir dir;
    const QString path = dir.filePath("SplDesp.txt");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("DESPATCH NOTE\r\n");
    file.close();
    // Two application-modal dialogs stand in the way a print step starts the viewer: a register
    // window, and a print dialog owned by it.
    auto* registerWindow = new QDialog;
    registerWindow->setWindowModality(Qt::ApplicationModal);
    registerWindow->show();
    auto* printDialog = new QDialog(registerWindow);
    printDialog->setWindowModality(Qt::ApplicationModal);
    printDialog->show();
    settle();
    // Here the program and its file are passed separately, not in one command line.
    ASSERT_NE(platform.StartProgram("edit", {path.toStdString()}), 0);
    settle();
    // QPointer turns null if the viewer is deleted, so the test can tell a destroyed viewer from a
    // hidden one.
    QPointer<TextViewer> viewer;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* v = qobject_cast<TextViewer*>(w); v && v->isVisible()) viewer = v;
    ASSERT_FALSE(viewer.isNull());

    // The print dialog closes right after starting the viewer.
    printDialog->close();
    delete printDialog;
    settle();
    ASSERT_FALSE(viewer.isNull()) << "the viewer closed with the print dialog";
    EXPECT_TRUE(viewer->isVisible());
    // Deleting the print dialog must not take the viewer with it. The expected owner is the
    // register window, one level higher.
    EXPECT_EQ(viewer->parentWidget(), registerWindow) << "the modal register would block the viewer";

    registerWindow->close();
    delete registerWindow;
    settle();
    // Even deleting the register must leave the viewer alive and visible.
    ASSERT_FALSE(viewer.isNull()) << "the viewer closed with the register";
    EXPECT_TRUE(viewer->isVisible());
    viewer->close();
}

TEST_F(Platform, AProgramThatDoesNotExistGivesZero) {
    // A missing program starts nothing and yields id 0.
    EXPECT_EQ(platform.StartProgram("/nonexistent/program-that-is-not-there", {"x"}), 0);
}

// Matching ignores the folder, the letter case and trailing spaces, and compares the whole file
// name, so credit.com is not taken for edit.com.
TEST(LegacyEditorNames, AreRecognisedWhateverTheirFolderAndCase) {
    EXPECT_TRUE(isLegacyTextEditor("C:\\WINDOWS\\command\\edit.com"));
    EXPECT_TRUE(isLegacyTextEditor("c:\\winnt\\system32\\EDIT.COM "));
    EXPECT_TRUE(isLegacyTextEditor("notepad.exe"));
    EXPECT_FALSE(isLegacyTextEditor("/usr/bin/editor"));
    EXPECT_FALSE(isLegacyTextEditor("credit.com"));
}

}  // namespace
}  // namespace qtfront::test
