#pragma once
// A window of the module: caption, controls, focus and tab order, the
// load / activate / query-unload / unload life cycle, key preview and modal
// display. A window's own code derives from Form, declares its controls as
// members (declaration order is the control order and the initial tab order),
// wires their events in its constructor and sets their design values in
// initializeComponent():
//
//     class frmQuantity : public forms::Form {
//     public:
//         forms::TextBox txtGoodScan{*this, "txtGoodScan"};
//         forms::CommandButton cmdOk{*this, "cmdOk"};
//         frmQuantity() : Form("frmQuantity") {
//             Load = [this] { Form_Load(); };
//             cmdOk.Click = [this] { cmdOk_Click(); };
//         }
//     protected:
//         void initializeComponent() override { setCaption("Despatch Quantity"); ... }
//     };
//
// Life cycle, as in the legacy toolkit:
// - A form is loaded the first time a control or a form property is touched
//   (or by ensureLoaded()/Show): controls go back to their blank state,
//   initializeComponent() applies the design, then Load runs. Plain members of
//   the derived class are not touched and keep their values across loads.
// - Show makes the form visible and active: Activate runs, then the first
//   control in tab order gets the focus unless a handler already set it. A
//   modal Show runs Platform::ShowModal, which returns when the form is
//   hidden or unloaded.
// - Unload (code) and userClose() (close box) run QueryUnload(Cancel,
//   UnloadMode) then Unload(Cancel); either may cancel. Then the form is hidden,
//   its controls are reset and it is no longer loaded.
// - When the active form is hidden or unloaded, the form shown before it becomes
//   active again at the next turn of the event loop and its Activate runs.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "platform/forms/Constants.h"
#include "platform/forms/Control.h"
#include "platform/forms/Event.h"
#include "platform/forms/Keys.h"

namespace forms {

class Menu;
class CommandButton;

class Form {
public:
    explicit Form(std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    /// The form's name as the module spells it ("FrmMaster").
    const std::string& Name() const { return name_; }

    // ---- life cycle ---------------------------------------------------------
    bool isLoaded() const { return loaded_; }
    /// Loads the form when it is not loaded (initializeComponent, then Load).
    void ensureLoaded();
    /// Shows the form (loading it first). vbModal blocks until it is hidden or
    /// unloaded; RuntimeError 400 when it is already shown.
    void Show(int modal = vbModeless, Form* owner = nullptr);
    /// Hides the form (it stays loaded); a modal Show returns.
    void Hide();
    /// Unload from code: QueryUnload(Cancel, vbFormCode), Unload(Cancel), then
    /// unloads unless cancelled. Unloading a form that is not loaded does nothing.
    void unload();
    /// The close box: QueryUnload(Cancel, vbFormControlMenu), Unload(Cancel).
    /// Returns true when the form is unloaded afterwards.
    bool userClose();
    /// Unloads without QueryUnload and Unload (a stopped script cleans up with it).
    void forceUnload();
    /// Shown, without loading the form (Visible() loads it, as the legacy property does).
    bool isVisible() const { return visible_; }

    // ---- properties -----------------------------------------------------------
    const std::string& Caption() const;
    void setCaption(std::string caption);
    bool Visible() const;
    /// setVisible(true) is Show(vbModeless), setVisible(false) is Hide().
    void setVisible(bool visible);
    bool Enabled() const;
    void setEnabled(bool enabled);
    /// When set, the form's KeyDown, KeyPress and KeyUp run before the control's.
    bool KeyPreview() const;
    void setKeyPreview(bool preview);
    const std::string& Tag() const;
    void setTag(std::string tag);
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    /// Size of the client area (inside borders and caption) in twips.
    int ScaleWidth() const;
    int ScaleHeight() const;
    /// vbFixedSingle (the default), vbFixedDialog or vbSizable: only a sizable
    /// form can be resized (and maximised) by the user.
    int BorderStyle() const;
    void setBorderStyle(int style);
    /// The size the form's design gives it: the smallest a user may make it.
    int MinimumWidth() const;
    int MinimumHeight() const;
    OleColor BackColor() const;
    void setBackColor(OleColor color);
    OleColor ForeColor() const;
    void setForeColor(OleColor color);
    /// vbDefault or vbHourglass over this form.
    int MousePointer() const;
    void setMousePointer(int pointer);

    /// True while shown by a modal Show.
    bool isModal() const { return modal_; }
    /// The owner given to Show, nullptr when none.
    Form* Owner() const { return owner_; }

    // ---- controls and focus ---------------------------------------------------
    /// Every control in control order (declaration order).
    const std::vector<Control*>& Controls() const { return controls_; }
    /// The control with this name (exact first, then without regard to case).
    Control* findControl(std::string_view name) const;
    /// The control holding the focus, nullptr when none.
    Control* ActiveControl() const { return active_; }
    /// Controls in TabIndex order.
    const std::vector<Control*>& tabOrder() const { return tabOrder_; }
    /// Moves the focus as Tab (or Shift+Tab) does: the next control in tab order
    /// that can take the focus and is a tab stop (in an option group with a
    /// chosen option, only the chosen one), wrapping around.
    void focusNext(bool backwards = false);

    /// Shows a pop-up menu (through the platform; returns when it closes).
    void PopupMenu(Menu& menu);

    // ---- user input ---------------------------------------------------------------
    /// The user resized the window (sizable forms only; never below the
    /// minimum size): controls follow their anchors, then Resize runs.
    void userResize(int width, int height);

    /// A key as the keyboard delivers it to this form: Tab / Shift+Tab move the
    /// focus; Escape clicks the Cancel button wherever the focus is, Enter the
    /// Default button when the focus is not on a button (a focused button takes
    /// Enter itself); Alt+letter runs an access key (several controls sharing
    /// the letter: each press moves the focus to the next of them, acting on
    /// none); otherwise KeyDown, KeyPress (when the key gives a character)
    /// and KeyUp go to the focused control, each first to the form when
    /// KeyPreview is set. A code or character set to 0 by a handler stops it
    /// there. The control's own reaction (caret, list, cell) follows its KeyDown
    /// and KeyPress. As with a real keyboard, KeyDown and KeyPress go to the
    /// control focused when the key went down, KeyUp to the one focused when it
    /// comes up.
    void userKey(const KeyStroke& key);

    // ---- events ---------------------------------------------------------------------
    Event<void()> Load;
    Event<void()> Activate;
    Event<void()> Deactivate;
    Event<void(int& Cancel, int UnloadMode)> QueryUnload;
    Event<void(int& Cancel)> Unload;
    /// The form's size changed after it was loaded (the anchored controls have moved).
    Event<void()> Resize;
    Event<void(int& KeyCode, int Shift)> KeyDown;
    Event<void(int& KeyAscii)> KeyPress;
    Event<void(int& KeyCode, int Shift)> KeyUp;

    // ---- front end ------------------------------------------------------------------
    void setObserver(FormObserver* observer);
    FormObserver* observer() const { return observer_; }

protected:
    /// Applies the design values of the form and its controls; runs at every
    /// load, before Load. The default does nothing.
    virtual void initializeComponent() {}

private:
    friend class Control;
    friend class Forms;
    void addControl(Control* control);
    void removeControl(Control* control);
    void moveInTabOrder(Control* control, int index);
    void setFocusTo(Control* control);
    void notify(std::string_view property);
    void notifyControl(Control* control, std::string_view property);
    void touch() const;
    bool eligibleForTab(Control* c) const;
    void activate();
    void becameHidden();
    bool runUnload(int unloadMode);
    void finishUnload();
    bool tryAccessKey(char letter);
    /// Where an access key puts the focus: the control itself, the control
    /// after a label, the first control in a frame; nullptr when none can take it.
    Control* accessTarget(Control* c) const;
    void resized(int dx, int dy);
    void deliverKey(Control* target, const KeyStroke& key);

    std::string name_;
    std::vector<Control*> controls_;
    std::vector<Control*> tabOrder_;
    Control* active_ = nullptr;
    Control* announced_ = nullptr;  // the control whose GotFocus ran last
    FormObserver* observer_ = nullptr;
    bool loaded_ = false;
    bool loading_ = false;
    bool unloading_ = false;
    bool controlsBlank_ = false;  // every control reset by the last unload
    bool visible_ = false;
    bool modal_ = false;
    Form* owner_ = nullptr;
    struct State {
        std::string caption;
        bool enabled = true;
        bool keyPreview = false;
        std::string tag;
        int left = 0, top = 0, width = 9000, height = 6000;
        int borderStyle = vbFixedSingle;
        int minWidth = 0, minHeight = 0;
        OleColor backColor = vbButtonFace;
        OleColor foreColor = vbButtonText;
        int mousePointer = vbDefault;
    } s_;
};

/// The loaded forms and the single default instance of each form class.
class Forms {
public:
    /// The default instance of a form class, created (not loaded) on first use.
    template <class T>
    static T& get() {
        return static_cast<T&>(instance(typeid(T), [] { return std::unique_ptr<Form>(new T()); }));
    }
    /// Loaded forms in load order.
    static const std::vector<Form*>& loaded();
    /// A loaded form by name (exact first, then without regard to case); nullptr when none.
    static Form* find(std::string_view name);
    /// The active form (the one shown last that is still shown), nullptr when none.
    static Form* activeForm();
    /// Destroys every default instance (their forms are unloaded without events).
    static void reset();

private:
    friend class Form;
    static Form& instance(std::type_index type, std::unique_ptr<Form> (*make)());
};

}  // namespace forms
