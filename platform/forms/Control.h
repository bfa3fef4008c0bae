#pragma once
// The base of every control: the properties and events all controls share,
// focus, and change notification to the front end.
//
// Property style: the legacy name is the getter (Text(), Enabled()), the
// setter is set + name (setText, setEnabled); events are public members
// named as the legacy events (Click, KeyPress) and raised by the model.
//
// Like the legacy toolkit, touching any property of a control of a form
// that is not loaded loads the form first (its Load runs then).

#include <string>
#include <string_view>

#include "platform/forms/Constants.h"
#include "platform/forms/Event.h"
#include "platform/forms/Keys.h"

namespace forms {

class Form;
class Frame;
class Control;

/// The concrete kind of a control, for code that walks a form's controls
/// (colour scheme, baseline of input values) and for the front end.
enum class ControlKind {
    TextBox,
    ComboBox,
    ListBox,
    CommandButton,
    OptionButton,
    CheckBox,
    Label,
    Frame,
    Image,
    Menu,
    Grid,
    ListView,  // the last kind: kControlKinds counts up to it
};
inline constexpr std::size_t kControlKinds = static_cast<std::size_t>(ControlKind::ListView) + 1;

/// The legacy type name of a kind ("TextBox", "MSFlexGrid", "ListView", ...).
const char* typeName(ControlKind kind);

/// Receives change notifications of one form (the Qt binding). Notifications
/// are sent synchronously while the module's code runs, so an observer should
/// only record what changed and refresh at its next turn of the event loop.
class FormObserver {
public:
    virtual ~FormObserver() = default;
    /// A property of the form (control == nullptr) or of one of its controls
    /// changed; property is the legacy name ("Text", "Enabled", "Row", "Caption",
    /// "ActiveControl", "Visible", ...).
    virtual void propertyChanged(Form& form, Control* control, std::string_view property) = 0;
    /// The contents of a list-like control (grid cells and rows, list entries,
    /// list view items and columns) changed. Sent once: further content changes
    /// are silent until the observer calls control.contentSeen(), so a fill of
    /// 100,000 rows costs one notification and the view does one reset.
    virtual void contentChanged(Form& form, Control& control) = 0;
    /// The form was loaded (controls at their design values) or unloaded.
    virtual void loadedChanged(Form& /*form*/) {}
};

class Control {
public:
    Control(Form& form, std::string name, ControlKind kind);
    virtual ~Control();
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    /// The control's name as the form's code spells it ("cmdOk").
    const std::string& Name() const { return name_; }
    ControlKind kind() const { return kind_; }
    const char* TypeName() const { return typeName(kind_); }
    /// The form the control belongs to.
    Form& Parent() const { return form_; }

    // ---- shared properties ---------------------------------------------
    bool Enabled() const;
    void setEnabled(bool enabled);
    /// The control's own Visible property (a control in a hidden frame keeps True).
    bool Visible() const;
    void setVisible(bool visible);
    /// Position in the form's tab order (0-based). Setting it moves the control
    /// there and renumbers the others, as the legacy toolkit does.
    int TabIndex() const;
    void setTabIndex(int index);
    bool TabStop() const;
    void setTabStop(bool tabStop);
    const std::string& Tag() const;
    void setTag(std::string tag);
    /// Geometry in twips, relative to the container: the frame the control sits
    /// in, or the form's client area.
    int Left() const;
    int Top() const;
    int Width() const;
    int Height() const;
    void setLeft(int twips);
    void setTop(int twips);
    void setWidth(int twips);
    void setHeight(int twips);
    /// Move(left, top, width, height); a negative width or height keeps it.
    void Move(int left, int top, int width = -1, int height = -1);
    /// The edges of the container the control keeps its distance to when the
    /// container changes size (anchorLeft | anchorTop by default; left and
    /// right together stretch it, top and bottom likewise).
    int Anchor() const;
    void setAnchor(int anchor);
    const std::string& ToolTipText() const;
    void setToolTipText(std::string text);
    OleColor ForeColor() const;
    void setForeColor(OleColor color);
    OleColor BackColor() const;
    void setBackColor(OleColor color);
    bool FontBold() const;
    void setFontBold(bool bold);
    /// The frame the control sits in, or nullptr for the form itself.
    Frame* Container() const;
    void setContainer(Frame* frame);

    /// Moves the focus to this control (LostFocus of the old, GotFocus of
    /// this one). RuntimeError 5 when the control cannot take the focus
    /// (hidden, disabled, a label, or its form is not shown).
    void SetFocus();

    // ---- derived state ---------------------------------------------------
    /// Visible itself, in visible frames, on a visible form.
    bool isShown() const;
    /// Enabled itself and in enabled frames, on an enabled form.
    bool isUsable() const;
    /// A kind that can hold the focus, shown and usable.
    bool canTakeFocus() const;
    /// True for the kinds that can hold the focus at all (not labels, frames, images, menus).
    virtual bool isFocusableKind() const { return false; }
    /// True when this control has the focus on its form.
    bool hasFocus() const;

    // ---- events ------------------------------------------------------------
    Event<void()> Click;
    Event<void()> DblClick;
    Event<void()> GotFocus;
    Event<void()> LostFocus;
    Event<void(int& KeyCode, int Shift)> KeyDown;
    Event<void(int& KeyAscii)> KeyPress;
    Event<void(int& KeyCode, int Shift)> KeyUp;
    Event<void(int Button, int Shift, float X, float Y)> MouseDown;
    Event<void(int Button, int Shift, float X, float Y)> MouseUp;
    Event<void(int Button, int Shift, float X, float Y)> MouseMove;

    // ---- user input, as a front end or a script delivers it ---------------
    /// A left click in the middle of the control: focus (for focusable kinds),
    /// MouseDown, MouseUp, the control's own action (an option is chosen, a
    /// check box toggles) and Click.
    virtual void userClick();
    /// A double click: the click above, then DblClick and MouseUp.
    virtual void userDoubleClick();
    /// Mouse events at a point in twips relative to the control (grids also
    /// record MouseRow/MouseCol from it).
    virtual void userMouseDown(int button, int shift, float x, float y);
    virtual void userMouseUp(int button, int shift, float x, float y);
    virtual void userMouseMove(int button, int shift, float x, float y);
    /// Types text: each character as a key press to this control (which takes
    /// the focus first); key filters apply and a KeyAscii set to 0 drops it.
    void userType(std::string_view text);

    /// Acknowledges a contentChanged notification (see FormObserver).
    void contentSeen() { contentNotified_ = false; }

protected:
    friend class Form;

    /// Loads the form when it is not loaded (first touch of a control).
    void touch() const;
    /// Tells the form's observer that a property changed.
    void notify(std::string_view property);
    /// Tells the form's observer, once until acknowledged, that the contents changed.
    void notifyContent();

    /// Back to the state before the form's design is applied (on load/unload).
    virtual void resetState();
    /// What the control itself does with a key after the handlers ran (moving
    /// the caret, the list selection or the current cell). keyCode/ascii are
    /// the values the handlers left.
    virtual void defaultKeyDown(int keyCode, int shift);
    virtual void defaultKeyPress(int ascii);
    virtual void defaultKeyUp(int keyCode, int shift);
    /// The control's own part of a click (between MouseUp and Click); returns
    /// false when Click must not be raised (an option that was already chosen
    /// still raises it, as in the legacy toolkit).
    virtual bool defaultClick() { return true; }
    /// The middle of the control, for clicks without a position.
    virtual void clickPoint(float& x, float& y) const;

private:
    struct Common {
        bool enabled = true;
        bool visible = true;
        bool tabStop = true;
        std::string tag;
        int left = 0, top = 0, width = 1215, height = 375;
        int anchor = anchorLeft | anchorTop;
        std::string toolTip;
        OleColor foreColor = vbWindowText;
        OleColor backColor = vbWindowBackground;
        bool fontBold = false;
        Frame* container = nullptr;
    };

    Form& form_;
    std::string name_;
    ControlKind kind_;
    Common c_;
    bool contentNotified_ = false;

protected:
    /// Default colours differ per kind (buttons and labels use the button face).
    void setDefaultColors(OleColor fore, OleColor back);
    /// Default size differs per kind (grids and lists are larger than a text box).
    void setDefaultSize(int width, int height);
    OleColor defaultFore_ = vbWindowText;
    OleColor defaultBack_ = vbWindowBackground;
    int defaultWidth_ = 1215;
    int defaultHeight_ = 375;
};

}  // namespace forms
