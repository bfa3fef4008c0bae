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

// ---- resizing -----------------------------------------------------------------------------------------

/// A register-like window: a grid that takes the space, buttons along the
/// bottom (one kept at the right) and a frame whose inside stretches with it.
class SizableForm : public LoggingForm {
public:
    Grid flexMaster{*this, "flexMaster"};
    CommandButton cmdNew{*this, "cmdNew"};
    CommandButton cmdClose{*this, "cmdClose"};
    Frame fraSearch{*this, "fraSearch"};
    TextBox txtsearch{*this, "txtsearch"};
    Label lblFixed{*this, "lblFixed"};
    int resizes = 0;

    SizableForm() : LoggingForm("frmSizable") {
        Resize = [this] { ++resizes; };
    }

protected:
    void initializeComponent() override {
        setBorderStyle(vbSizable);
        setWidth(10000);
        setHeight(8000);
        flexMaster.Move(120, 1000, 9640, 5500);
        flexMaster.setAnchor(anchorAll);
        cmdNew.Move(120, 6800, 1200, 420);
        cmdNew.setAnchor(anchorLeft | anchorBottom);
        cmdClose.Move(8560, 6800, 1200, 420);
        cmdClose.setAnchor(anchorRight | anchorBottom);
        fraSearch.Move(120, 60, 9640, 800);
        fraSearch.setAnchor(anchorLeft | anchorTop | anchorRight);
        txtsearch.setContainer(&fraSearch);
        txtsearch.Move(120, 300, 9400, 315);
        txtsearch.setAnchor(anchorLeft | anchorTop | anchorRight);
        lblFixed.Move(200, 7400, 1000, 255);
    }
};

std::vector<int> geometry(const Control& c) { return {c.Left(), c.Top(), c.Width(), c.Height()}; }

TEST(FormResize, ASizableFormMovesAndStretchesItsAnchoredControls) {
    SizableForm form;
    form.ensureLoaded();
    EXPECT_EQ(form.MinimumWidth(), 10000);
    EXPECT_EQ(form.MinimumHeight(), 8000);
    EXPECT_EQ(form.resizes, 0) << "the design is not a resize";

    form.userResize(13000, 9000);
    EXPECT_EQ(form.Width(), 13000);
    EXPECT_EQ(form.Height(), 9000);
    EXPECT_EQ(form.resizes, 1);
    EXPECT_THAT(geometry(form.flexMaster), ElementsAre(120, 1000, 12640, 6500));
    EXPECT_THAT(geometry(form.cmdNew), ElementsAre(120, 7800, 1200, 420));
    EXPECT_THAT(geometry(form.cmdClose), ElementsAre(11560, 7800, 1200, 420));
    EXPECT_THAT(geometry(form.fraSearch), ElementsAre(120, 60, 12640, 800));
    EXPECT_THAT(geometry(form.txtsearch), ElementsAre(120, 300, 12400, 315));  // follows its frame
    EXPECT_THAT(geometry(form.lblFixed), ElementsAre(200, 7400, 1000, 255));   // left and top only

    // Never smaller than the design; back to it, everything is where it was designed.
    form.userResize(5000, 5000);
    EXPECT_EQ(form.Width(), 10000);
    EXPECT_EQ(form.Height(), 8000);
    EXPECT_THAT(geometry(form.flexMaster), ElementsAre(120, 1000, 9640, 5500));
    EXPECT_THAT(geometry(form.cmdClose), ElementsAre(8560, 6800, 1200, 420));
    EXPECT_THAT(geometry(form.txtsearch), ElementsAre(120, 300, 9400, 315));

    // A fixed form ignores the user's resize.
    form.setBorderStyle(vbFixedSingle);
    form.userResize(13000, 9000);
    EXPECT_EQ(form.Width(), 10000);
    EXPECT_THAT(geometry(form.flexMaster), ElementsAre(120, 1000, 9640, 5500));

    // Loading again applies the design size and positions.
    form.forceUnload();
    form.ensureLoaded();
    EXPECT_EQ(form.BorderStyle(), vbSizable);
    EXPECT_THAT(geometry(form.cmdClose), ElementsAre(8560, 6800, 1200, 420));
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
