// The preview window on screen (off screen here): it opens over the modal
// window on top, maximised when asked, and stays open and usable when that
// window closes: it moves to the modal window under it (the register), whose
// modality would block a window of its own, and becomes a window of its own
// only when that closes too.

#include <QApplication>
#include <QDialog>
#include <QPrintPreviewDialog>
#include <QScreen>

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/report/qt/QtReportEngine.h"
#include "schema/SuiteDatabase.h"
#include "tests/support/TempFolder.h"

namespace {

std::vector<QPrintPreviewDialog*> previews() {
    std::vector<QPrintPreviewDialog*> out;
    for (QWidget* w : QApplication::allWidgets())
        if (auto* p = qobject_cast<QPrintPreviewDialog*>(w)) out.push_back(p);
    return out;
}

TEST(PreviewWindow, OpensOverThePrintDialogAndOutlivesIt) {
    testsupport::TempFolder temp;
    schema::createSuiteDatabase(temp.file("demo.db"), schema::CreateOptions{});
    db::Connection connection = schema::openSuiteDatabase(temp.file("demo.db"));

    auto* registerWindow = new QDialog;
    registerWindow->setWindowModality(Qt::ApplicationModal);
    registerWindow->show();
    auto* printDialog = new QDialog(registerWindow);
    printDialog->setWindowModality(Qt::ApplicationModal);
    printDialog->show();
    ASSERT_EQ(QApplication::activeModalWidget(), printDialog);

    report::qt::EngineOptions options;
    std::unique_ptr<report::Application> engine = report::qt::CreateEngine(options);
    engine->LogOn(connection);
    std::unique_ptr<report::Report> note = engine->OpenReport(std::string(DESPATCH_REPORTS) + "/rptsplDespatch.rpt");
    const std::vector<vb::Variant> values = {vb::Variant(1), vb::Variant("Special Despatch To Shop"), vb::Variant(""),
                                             vb::Variant(5), vb::Variant("Ravi Menon")};
    for (std::size_t i = 0; i < values.size(); ++i) note->SetParameter(static_cast<int>(i) + 1, values[i]);
    note->EnablePreviewControls();
    note->Preview("Special Despatch To Shop", report::WindowStyle::Maximised);

    ASSERT_EQ(previews().size(), 1u);
    QPrintPreviewDialog* preview = previews()[0];
    EXPECT_EQ(preview->windowTitle(), "Special Despatch To Shop");
    EXPECT_TRUE(preview->isVisible());
    EXPECT_EQ(preview->parentWidget(), printDialog);
    EXPECT_TRUE(preview->isMaximized() || preview->geometry() == preview->screen()->availableGeometry());

    printDialog->close();
    delete printDialog;
    QApplication::processEvents();
    ASSERT_EQ(previews().size(), 1u) << "the preview closed with the print dialog";
    EXPECT_EQ(previews()[0]->parentWidget(), registerWindow) << "the modal register would block the preview";
    EXPECT_TRUE(previews()[0]->isVisible());

    registerWindow->close();
    delete registerWindow;
    QApplication::processEvents();
    ASSERT_EQ(previews().size(), 1u) << "the preview closed with the register";
    EXPECT_EQ(previews()[0]->parentWidget(), nullptr);
    EXPECT_TRUE(previews()[0]->isVisible());
    delete previews()[0];
}

}  // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Off screen unless the environment names a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
