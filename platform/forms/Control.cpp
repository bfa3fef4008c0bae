/*
 * Implements the part every control shares: position, size, colours, focus flags and tag live in
 * one Common block, and each accessor calls touch() first so the owning form loads on demand. A
 * setter compares with the stored value and, only on a real change, calls notify, which hands the
 * property name to the form to pass on to its observer. Content changes take a separate path that
 * sends one notification until contentSeen() acknowledges it. Construction and destruction
 * register and unregister the control with its form. The user-input helpers turn a simulated
 * click, double click or typing into the focus change and event sequence that handlers see, and
 * stop as soon as a handler unloads the form.
 */
#include "platform/forms/Control.h"

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace forms {

// Each kind has exactly one legacy name, and Grid reports "MSFlexGrid". The final "Control" is
// reached only for a value outside the enumerators, such as one cast from an integer.
const char* typeName(ControlKind kind) {
    switch (kind) {
        case ControlKind::TextBox: return "TextBox";
        case ControlKind::ComboBox: return "ComboBox";
        case ControlKind::ListBox: return "ListBox";
        case ControlKind::CommandButton: return "CommandButton";
        case ControlKind::OptionButton: return "OptionButton";
        case ControlKind::CheckBox: return "CheckBox";
        case ControlKind::Label: return "Label";
        case ControlKind::Frame: return "Frame";
        case ControlKind::Image: return "Image";
        case ControlKind::Menu: return "Menu";
        case ControlKind::Grid: return "MSFlexGrid";
        case ControlKind::ListView: return "ListView";
    }
    return "Control";
}

// The form holds this pointer from here until the destructor removes it. Because the destructor
// calls back into form_, the form must still exist when a control is destroyed.
Control::Control(Form& form, std::string name, ControlKind kind)
    : form_(form), name_(std::move(name)), kind_(kind) {
    form_.addControl(this);
}

Control::~Control() { form_.removeControl(this); }

// The loading_ test matters during Load: the design values are applied through these same
// accessors, and it stops that property access from calling ensureLoaded again.
void Control::touch() const {
    if (!form_.loaded_ && !form_.loading_) form_.ensureLoaded();
}

void Control::notify(std::string_view property) { form_.notifyControl(this, property); }

// Only contentSeen() or resetState() clears the flag, so any number of AddItem or RemoveItem calls
// between acknowledgements cost one contentChanged. With no observer the flag is never set, so the
// first change after an observer is attached still notifies.
void Control::notifyContent() {
    if (contentNotified_ || !form_.observer_) return;
    contentNotified_ = true;
    form_.observer_->contentChanged(form_, *this);
}

// Colours and size come from the per-kind defaults, not the Common initialisers, so a reset button
// returns to the button face colours. Clearing contentNotified_ lets the next content change
// notify again.
void Control::resetState() {
    c_ = Common{};
    c_.foreColor = defaultFore_;
    c_.backColor = defaultBack_;
    c_.width = defaultWidth_;
    c_.height = defaultHeight_;
    contentNotified_ = false;
}

// Sets both the value later resets use and the current size, so the new size applies now and after
// every load or unload; no notification is sent.
void Control::setDefaultSize(int width, int height) {
    defaultWidth_ = width;
    defaultHeight_ = height;
    c_.width = width;
    c_.height = height;
}

void Control::setDefaultColors(OleColor fore, OleColor back) {
    defaultFore_ = fore;
    defaultBack_ = back;
    c_.foreColor = fore;
    c_.backColor = back;
}

// ---- shared properties ----------------------------------------------------------

bool Control::Enabled() const { touch(); return c_.enabled; }
void Control::setEnabled(bool enabled) {
    touch();
    // An unchanged value returns before notify, so repeated sets send nothing and cannot move the
    // focus.
    if (c_.enabled == enabled) return;
    c_.enabled = enabled;
    notify("Enabled");
    // A control that can no longer hold the focus passes it on, as Tab would.
    if (!enabled && hasFocus()) form_.focusNext();
}

bool Control::Visible() const { touch(); return c_.visible; }
void Control::setVisible(bool visible) {
    touch();
    if (c_.visible == visible) return;
    c_.visible = visible;
    notify("Visible");
    if (!visible && hasFocus()) form_.focusNext();
}

// A linear search of the form's tab order. A control missing from that order reports 0, the same
// as the first control.
int Control::TabIndex() const {
    touch();
    const auto& order = form_.tabOrder_;
    for (std::size_t i = 0; i < order.size(); ++i)
        if (order[i] == this) return static_cast<int>(i);
    return 0;
}
void Control::setTabIndex(int index) {
    touch();
    form_.moveInTabOrder(this, index);
    notify("TabIndex");
}

bool Control::TabStop() const { touch(); return c_.tabStop; }
void Control::setTabStop(bool tabStop) {
    touch();
    if (c_.tabStop == tabStop) return;
    c_.tabStop = tabStop;
    notify("TabStop");
}

const std::string& Control::Tag() const { touch(); return c_.tag; }
// Tag is stored even when equal and sends no notification.
void Control::setTag(std::string tag) {
    touch();
    c_.tag = std::move(tag);
}

int Control::Left() const { touch(); return c_.left; }
int Control::Top() const { touch(); return c_.top; }
int Control::Width() const { touch(); return c_.width; }
int Control::Height() const { touch(); return c_.height; }
// The four setters go through Move, so they share its no-change check and its single "Geometry"
// notification. For example, setWidth(2000) on a control at (120, 240) calls Move(120, 240, 2000),
// and the default height of -1 keeps the current height.
void Control::setLeft(int twips) { Move(twips, Top()); }
void Control::setTop(int twips) { Move(Left(), twips); }
void Control::setWidth(int twips) { Move(Left(), Top(), twips); }
void Control::setHeight(int twips) { Move(Left(), Top(), Width(), twips); }
int Control::Anchor() const { touch(); return c_.anchor; }
// Stored without a notification.
void Control::setAnchor(int anchor) { touch(); c_.anchor = anchor; }

// Negative left and top are kept as given; only a negative width or height means "keep". Move(100,
// 50) on a 1215 x 375 control therefore changes only its position.
void Control::Move(int left, int top, int width, int height) {
    touch();
    if (width < 0) width = c_.width;
    if (height < 0) height = c_.height;
    if (left == c_.left && top == c_.top && width == c_.width && height == c_.height) return;
    c_.left = left;
    c_.top = top;
    c_.width = width;
    c_.height = height;
    notify("Geometry");
}

const std::string& Control::ToolTipText() const { touch(); return c_.toolTip; }
void Control::setToolTipText(std::string text) {
    touch();
    if (c_.toolTip == text) return;
    c_.toolTip = std::move(text);
    notify("ToolTipText");
}

OleColor Control::ForeColor() const { touch(); return c_.foreColor; }
void Control::setForeColor(OleColor color) {
    touch();
    if (c_.foreColor == color) return;
    c_.foreColor = color;
    notify("ForeColor");
}
OleColor Control::BackColor() const { touch(); return c_.backColor; }
void Control::setBackColor(OleColor color) {
    touch();
    if (c_.backColor == color) return;
    c_.backColor = color;
    notify("BackColor");
}
bool Control::FontBold() const { touch(); return c_.fontBold; }
void Control::setFontBold(bool bold) {
    touch();
    if (c_.fontBold == bold) return;
    c_.fontBold = bold;
    notify("FontBold");
}

// nullptr means the control sits directly on the form.
Frame* Control::Container() const { touch(); return c_.container; }
void Control::setContainer(Frame* frame) {
    touch();
    if (c_.container == frame) return;
    c_.container = frame;
    notify("Container");
}

// ---- focus ---------------------------------------------------------------------------

void Control::SetFocus() {
    touch();
    if (!canTakeFocus()) throw vb::RuntimeError(5, "Invalid procedure call or argument");
    form_.setFocusTo(this);
}

// Walks the Container chain outward to the form level (nullptr). A hidden frame at any depth hides
// the control, while the control's own Visible stays True.
bool Control::isShown() const {
    touch();
    if (!c_.visible || !form_.Visible()) return false;
    for (const Frame* f = c_.container; f; f = f->Container())
        if (!f->Visible()) return false;
    return true;
}

// Same walk as isShown, but over Enabled: a disabled frame at any depth makes every control inside
// it unusable.
bool Control::isUsable() const {
    touch();
    if (!c_.enabled || !form_.Enabled()) return false;
    for (const Frame* f = c_.container; f; f = f->Container())
        if (!f->Enabled()) return false;
    return true;
}

// isFocusableKind is tested first, so labels, frames, images and menus answer false without
// walking their containers.
bool Control::canTakeFocus() const { return isFocusableKind() && isShown() && isUsable(); }

// Unlike the other accessors this does not call touch(), so asking it never loads the form.
bool Control::hasFocus() const { return form_.active_ == this; }

// ---- user input -----------------------------------------------------------------------

void Control::clickPoint(float& x, float& y) const {
    // For the default 1215 x 375 size this gives (607.5, 187.5).
    x = static_cast<float>(Width()) / 2;
    y = static_cast<float>(Height()) / 2;
}

// A handler may unload the form in the middle of a user action; the rest of the
// action then has no window to go to (and must not load the form again).

void Control::userClick() {
    // The focus moves first, so GotFocus comes before MouseDown. The order is then MouseDown,
    // MouseUp, the control's own defaultClick, and Click only when defaultClick returns true. Each
    // isLoaded check ends the sequence if the previous event's handler unloaded the form.
    touch();
    if (isFocusableKind() && canTakeFocus() && !hasFocus()) SetFocus();
    float x = 0, y = 0;
    clickPoint(x, y);
    userMouseDown(vbLeftButton, 0, x, y);
    if (!form_.isLoaded()) return;
    userMouseUp(vbLeftButton, 0, x, y);
    if (!form_.isLoaded()) return;
    if (defaultClick()) Click();
}

// The point is taken before userClick runs. The sequence is the whole click above, then DblClick,
// then a second MouseUp at the middle of the control.
void Control::userDoubleClick() {
    float x = 0, y = 0;
    clickPoint(x, y);
    userClick();
    if (!form_.isLoaded()) return;
    DblClick();
    if (!form_.isLoaded()) return;
    userMouseUp(vbLeftButton, 0, x, y);
}

void Control::userMouseDown(int button, int shift, float x, float y) {
    touch();
    MouseDown(button, shift, x, y);
}

void Control::userMouseUp(int button, int shift, float x, float y) {
    touch();
    MouseUp(button, shift, x, y);
}

void Control::userMouseMove(int button, int shift, float x, float y) {
    touch();
    MouseMove(button, shift, x, y);
}

// SetFocus throws error 5 when this control cannot take the focus, so typing into a hidden or
// disabled control raises before any key is sent. Each code point then goes through the form's
// userKey, and the load check before every character stops the rest once a handler unloads the
// form.
void Control::userType(std::string_view text) {
    touch();
    if (!hasFocus()) SetFocus();
    for (char32_t ch : utf8CodePoints(text)) {
        if (!form_.isLoaded()) return;
        form_.userKey(keyForCharacter(ch));
    }
}

// The base does nothing with keys; subclasses override only the ones they act on.
void Control::defaultKeyDown(int, int) {}
void Control::defaultKeyPress(int) {}
void Control::defaultKeyUp(int, int) {}

}  // namespace forms
