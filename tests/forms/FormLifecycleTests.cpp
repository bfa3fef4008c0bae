// The life of a window: loading on first touch, design values applied at every
// load, activation, modal display, query-unload and unload, and the registry of
// default instances.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/forms/headless/HeadlessPlatform.h"
#include "tests/forms/TestForms.h"

namespace forms {
namespace {

using test::LoggingForm;
using ::testing::ElementsAre;

template <class F>
long errorNumber(F&& call) {
    try {
        call();
    } catch (const vb::RuntimeError& e) {
        return e.number();
    }
    return 0;
}

/// A dialog with a design caption, one text box and a button whose Enabled the code changes.
class Dialog : public LoggingForm {
public:
    TextBox txtValue{*this, "txtValue"};
    CommandButton cmdOk{*this, "cmdOk"};
    std::string openerValue;  // a plain member, as the module's public variables are

    Dialog() : LoggingForm("frmDialog") {
        hook(txtValue);
        hook(cmdOk);
        Load = [this] {
            log.push_back("frmDialog.Load(txtValue=" + txtValue.Text() + ",opener=" + openerValue + ")");
        };
    }
    int designRuns = 0;

protected:
    void initializeComponent() override {
        ++designRuns;
        setCaption("Dialog");
        cmdOk.setCaption("&Ok");
        txtValue.setTabIndex(1);
    }
};

TEST(FormLoad, TheFirstTouchOfAControlLoadsTheForm) {
    Dialog d;
    d.openerValue = "set before";  // plain members do not load the form
    EXPECT_FALSE(d.isLoaded());
    d.txtValue.setText("typed by the opener");  // this touch runs Load before the text is set
    EXPECT_TRUE(d.isLoaded());
    EXPECT_THAT(d.take(), ElementsAre("frmDialog.Load(txtValue=,opener=set before)"));
    EXPECT_EQ(d.txtValue.Text(), "typed by the opener");
    d.ensureLoaded();
    EXPECT_TRUE(d.take().empty());  // Load runs once per loading
    EXPECT_EQ(d.designRuns, 1);
}

TEST(FormLoad, FormPropertiesAlsoLoad) {
    Dialog d;
    EXPECT_EQ(d.Caption(), "Dialog");
    EXPECT_TRUE(d.isLoaded());
}

TEST(FormLoad, UnloadResetsControlsAndTheNextTouchAppliesTheDesignAgain) {
    Dialog d;
    d.cmdOk.setEnabled(false);
    d.txtValue.setText("old");
    d.txtValue.setTag("baseline");
    d.openerValue = "kept";
    d.unload();
    EXPECT_FALSE(d.isLoaded());
    EXPECT_TRUE(d.cmdOk.Enabled());  // touching reloaded it with design values
    EXPECT_EQ(d.txtValue.Text(), "");
    EXPECT_EQ(d.txtValue.Tag(), "");
    EXPECT_EQ(d.cmdOk.Caption(), "&Ok");
    EXPECT_EQ(d.txtValue.TabIndex(), 1);
    EXPECT_EQ(d.openerValue, "kept");
    EXPECT_EQ(d.designRuns, 2);
}

TEST(FormLoad, TouchingAControlAfterUnloadInsideAHandlerReloadsTheForm) {
    Dialog d;
    d.cmdOk.Click = [&] {
        d.unload();
        d.txtValue.setText("after unload");  // the legacy gotcha: this loads the form again
    };
    d.Show();
    d.cmdOk.userClick();
    EXPECT_TRUE(d.isLoaded());
    EXPECT_FALSE(d.isVisible());
    d.forceUnload();
}

TEST(FormShow, ModelessShowLoadsActivatesThenFocusesTheFirstTabStop) {
    Dialog d;
    d.Show();
    EXPECT_THAT(d.take(), ElementsAre("frmDialog.Load(txtValue=,opener=)", "frmDialog.Activate", "cmdOk.GotFocus"));
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.ActiveControl(), &d.cmdOk);  // TabIndex 1 moved the text box after the button
    EXPECT_EQ(Forms::activeForm(), &d);
    d.forceUnload();
    EXPECT_EQ(Forms::activeForm(), nullptr);
}

TEST(FormShow, FocusSetByActivateWins) {
    Dialog d;
    d.Activate = [&] { d.txtValue.SetFocus(); };
    d.Show();
    EXPECT_EQ(d.ActiveControl(), &d.txtValue);
    d.forceUnload();
}

TEST(FormShow, SwitchingBetweenFormsDeactivatesAndActivates) {
    LoggingForm a("frmA");
    LoggingForm b("frmB");
    a.Show();
    b.Show();
    a.Show();
    std::vector<std::string> all = a.take();
    for (const auto& e : b.take()) all.push_back(e);
    EXPECT_THAT(all, ElementsAre("frmA.Load", "frmA.Activate", "frmA.Deactivate", "frmA.Activate", "frmB.Load",
                                 "frmB.Activate", "frmB.Deactivate"));
    a.forceUnload();
    b.forceUnload();
}

TEST(FormUnload, QueryUnloadThenUnloadWithTheirModes) {
    LoggingForm f("frmF");
    f.Show();
    f.take();
    f.unload();
    EXPECT_THAT(f.take(), ElementsAre("frmF.QueryUnload(1)", "frmF.Unload"));
    EXPECT_FALSE(f.isLoaded());
    f.Show();
    f.take();
    EXPECT_TRUE(f.userClose());
    EXPECT_THAT(f.take(), ElementsAre("frmF.QueryUnload(0)", "frmF.Unload"));
}

TEST(FormUnload, EitherEventCanCancel) {
    LoggingForm f("frmF");
    f.Show();
    f.cancelQueryUnload = true;
    EXPECT_FALSE(f.userClose());
    EXPECT_TRUE(f.isVisible());
    f.cancelQueryUnload = false;
    f.cancelUnload = true;
    f.take();
    EXPECT_FALSE(f.userClose());
    EXPECT_THAT(f.take(), ElementsAre("frmF.QueryUnload(0)", "frmF.Unload"));
    EXPECT_TRUE(f.isLoaded());
    f.forceUnload();
    EXPECT_TRUE(f.take().empty());  // forced unloads run no events
}

TEST(FormUnload, UnloadFromInsideQueryUnloadUnloadsOnce) {
    LoggingForm f("frmF");
    f.QueryUnload = [&](int&, int mode) {
        f.log.push_back("QueryUnload(" + std::to_string(mode) + ")");
        f.unload();  // saving, then closing itself, as a Save Changes? answer does
    };
    f.Show();
    f.take();
    EXPECT_TRUE(f.userClose());
    EXPECT_THAT(f.take(), ElementsAre("QueryUnload(0)", "frmF.Unload"));
}

// ---- modal display --------------------------------------------------------------------------------

class ModalTest : public ::testing::Test {
protected:
    ModalTest() : scope_(platform_) {}
    HeadlessPlatform platform_;
    PlatformScope scope_;
};

TEST_F(ModalTest, ShowModalBlocksUntilTheFormClosesAndTheOwnerIsActivatedAfterwards) {
    LoggingForm owner("frmOwner");
    LoggingForm dialog("frmDialog");
    std::vector<std::string> order;
    platform_.setModalLoop([&](Form& f) {
        order.push_back("loop " + f.Name() + (f.isModal() ? " modal" : ""));
        EXPECT_EQ(Forms::activeForm(), &dialog);
        f.userClose();
    });
    owner.Show();
    owner.take();
    dialog.Show(vbModal, &owner);
    order.push_back("Show returned");
    EXPECT_THAT(order, ElementsAre("loop frmDialog modal", "Show returned"));
    EXPECT_THAT(dialog.take(), ElementsAre("frmDialog.Load", "frmDialog.Activate", "frmDialog.QueryUnload(0)",
                                           "frmDialog.Unload"));
    // The owner becomes active when the event loop runs again, not inside the dialog's unload.
    EXPECT_THAT(owner.take(), ElementsAre("frmOwner.Deactivate"));
    EXPECT_EQ(Forms::activeForm(), &owner);
    platform_.runPosted();
    EXPECT_THAT(owner.take(), ElementsAre("frmOwner.Activate"));
    owner.forceUnload();
}

TEST_F(ModalTest, HidingAModalFormEndsShowButKeepsItLoaded) {
    LoggingForm dialog("frmDialog");
    platform_.setModalLoop([](Form& f) { f.Hide(); });
    dialog.Show(vbModal);
    EXPECT_TRUE(dialog.isLoaded());
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isModal());
    dialog.forceUnload();
}

TEST_F(ModalTest, ShowingAShownFormModallyIsAnError) {
    LoggingForm f("frmF");
    f.Show();
    EXPECT_EQ(errorNumber([&] { f.Show(vbModal); }), 400);
    f.forceUnload();
}

TEST_F(ModalTest, WithoutAModalLoopShowModalSaysWhichForm) {
    LoggingForm f("frmLonely");
    try {
        f.Show(vbModal);
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_THAT(e.what(), ::testing::HasSubstr("frmLonely"));
    }
    f.forceUnload();
}

// ---- the registry of default instances --------------------------------------------------------------

class RegisteredForm : public LoggingForm {
public:
    RegisteredForm() : LoggingForm("FrmRegistered") {}
};

TEST(FormRegistry, OneDefaultInstancePerClassFoundByNameWhenLoaded) {
    RegisteredForm& a = Forms::get<RegisteredForm>();
    RegisteredForm& b = Forms::get<RegisteredForm>();
    EXPECT_EQ(&a, &b);
    EXPECT_FALSE(a.isLoaded());
    EXPECT_EQ(Forms::find("FrmRegistered"), nullptr);  // only loaded forms are found
    a.ensureLoaded();
    EXPECT_EQ(Forms::find("FrmRegistered"), &a);
    EXPECT_EQ(Forms::find("frmregistered"), &a);
    EXPECT_THAT(Forms::loaded(), ElementsAre(&a));
    Forms::reset();
    EXPECT_TRUE(Forms::loaded().empty());
    EXPECT_FALSE(Forms::get<RegisteredForm>().isLoaded());  // a fresh instance
    Forms::reset();
}

}  // namespace
}  // namespace forms
