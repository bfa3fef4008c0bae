/*
 * Models one window of the module on top of a process-wide registry of default instances, loaded
 * forms and shown forms. Every property getter and setter calls touch(), so reading or writing
 * anything loads the form first through ensureLoaded, which resets the controls and State, runs
 * initializeComponent and then Load. Show puts the form at the back of the shown list and calls
 * activate, which runs the previous form's Deactivate, this form's Activate, then places the first
 * focus. Unloading runs runUnload, QueryUnload, Unload, then finishUnload. Keys go from userKey to
 * deliverKey, which stops as soon as a handler unloads the form.
 */
#include "platform/forms/Form.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/forms/Controls.h"
#include "platform/forms/Platform.h"
#include "platform/vb/Variant.h"

namespace forms {

namespace {

// The process's windows: the default instances the module reaches by name,
// the loaded forms, and the shown forms in activation order.
struct Registry {
    // One entry per form class, found by a linear search on the type; the unique_ptr owns the
    // default instance, and destroying it runs ~Form, which takes the form out of loaded and
    // shown.
    std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> instances;
    // Pushed by ensureLoaded and erased by finishUnload and the destructor, so it holds the loaded
    // forms in load order.
    std::vector<Form*> loaded;
    // Show moves a form to the back and becameHidden erases it, so activeForm() is the most
    // recently shown form that is still visible.
    std::vector<Form*> shown;   // last = the active window
    Form* activated = nullptr;  // the form whose Activate ran last
};

// A function-local static, built on its first call, so any form code that runs before main still
// reaches the same registry.
Registry& registry() {
    static Registry r;
    return r;
}

// Erase-remove, so every occurrence goes; a form that is not in the list leaves it unchanged.
void eraseFrom(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

// Lengths are compared first, so "cmdOK" against "cmdOKs" fails at once; each char goes through
// unsigned char before tolower, because a negative char there is undefined.
bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// Moves and stretches the controls of one container (nullptr: the form's
/// client area) after it changed size by dx, dy; a frame that changed size
/// passes its own change on to the controls inside it.
void followAnchors(const std::vector<Control*>& controls, const Frame* container, int dx, int dy) {
    for (Control* c : controls) {
        if (c->Container() != container) continue;
        const int anchor = c->Anchor();
        if (!(anchor & (anchorRight | anchorBottom))) continue;  // held by its left and top edges
        int left = c->Left(), top = c->Top(), width = c->Width(), height = c->Height();
        // Right alone moves the control by dx; left with right stretches it, never below 0.
        // Example: width 1000 anchored left and right, form narrower by 1500, so width becomes 0.
        if (anchor & anchorRight) {
            if (anchor & anchorLeft) width = std::max(0, width + dx);
            else left += dx;
        }
        // The same rule holds vertically: bottom alone moves the control, top with bottom
        // stretches it, with the height clamped at 0.
        if (anchor & anchorBottom) {
            if (anchor & anchorTop) height = std::max(0, height + dy);
            else top += dy;
        }
        // Measured after the clamp, so a frame passes on only the change it took: width 1000 and
        // dx -1500 give grewX -1000.
        const int grewX = width - c->Width(), grewY = height - c->Height();
        c->Move(left, top, width, height);
        if (grewX == 0 && grewY == 0) continue;
        // Only a frame that changed size recurses; the whole list is scanned again for its
        // children, so nested frames pass their change further down.
        if (auto* frame = dynamic_cast<const Frame*>(c)) followAnchors(controls, frame, grewX, grewY);
    }
}

/// Clears a flag when the scope ends, also when a handler throws.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

// Removes the form from the registry lists so loaded(), find() and activeForm() never hand out a
// destroyed form.
Form::~Form() {
    Registry& reg = registry();
    eraseFrom(reg.loaded, this);
    eraseFrom(reg.shown, this);
    if (reg.activated == this) reg.activated = nullptr;
}

// Const getters may load the form, hence the const_cast. The loading_ test stops recursion when
// initializeComponent sets properties that call touch() again.
void Form::touch() const {
    if (!loaded_ && !loading_) const_cast<Form*>(this)->ensureLoaded();
}

// ---- controls ------------------------------------------------------------------------

void Form::addControl(Control* control) {
    // Appending to both lists makes declaration order the control order and the initial tab order;
    // clearing controlsBlank_ makes the next load reset every control, the new one included.
    controls_.push_back(control);
    tabOrder_.push_back(control);
    controlsBlank_ = false;
}

// Clears active_ and announced_ so focus never refers to a removed control; no LostFocus runs for
// it.
void Form::removeControl(Control* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
    if (active_ == control) active_ = nullptr;
    if (announced_ == control) announced_ = nullptr;
}

// The index is clamped after the control is taken out. Example: three controls, index 10, two
// remain, so the clamp gives 2 and the control goes last.
void Form::moveInTabOrder(Control* control, int index) {
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
    index = std::clamp(index, 0, static_cast<int>(tabOrder_.size()));
    tabOrder_.insert(tabOrder_.begin() + index, control);
}

// Two passes, so an exact match wins even over an earlier control that matches only without regard
// to case.
Control* Form::findControl(std::string_view name) const {
    for (Control* c : controls_)
        if (c->Name() == name) return c;
    for (Control* c : controls_)
        if (equalNoCase(c->Name(), name)) return c;
    return nullptr;
}

void Form::notify(std::string_view property) {
    if (observer_) observer_->propertyChanged(*this, nullptr, property);
}

void Form::notifyControl(Control* control, std::string_view property) {
    if (observer_) observer_->propertyChanged(*this, control, property);
}

// After the new observer is set, each control's contentSeen runs.
void Form::setObserver(FormObserver* observer) {
    observer_ = observer;
    for (Control* c : controls_) c->contentSeen();
}

// ---- life cycle -----------------------------------------------------------------------

void Form::ensureLoaded() {
    // loading_ guards re-entry while initializeComponent touches properties; loaded_ stays false
    // until the guard ends.
    if (loaded_ || loading_) return;
    {
        FlagGuard guard(loading_);
        // The design starts from State defaults each time, so values left by the last session
        // never leak into a new load.
        s_ = State{};
        active_ = nullptr;
        announced_ = nullptr;
        // Tab order is rebuilt from control order, dropping any earlier moveInTabOrder.
        tabOrder_ = controls_;
        // An unload leaves the controls blank, and nothing changes them
        // before the next load (every change loads the form first).
        if (!controlsBlank_)
            for (Control* c : controls_) c->resetState();
        controlsBlank_ = false;
        initializeComponent();
        // The minimum size is the size right after initializeComponent, so userResize can never
        // shrink the form below its design (9000 by 6000 when the design sets none).
        s_.minWidth = s_.width;
        s_.minHeight = s_.height;
    }
    // Set before Load runs, so Load's handlers see a loaded form and touch() does not reload it.
    // Load may unload it again, which Show checks.
    loaded_ = true;
    registry().loaded.push_back(this);
    if (observer_) observer_->loadedChanged(*this);
    Load();
}

void Form::Show(int modal, Form* owner) {
    ensureLoaded();
    if (!loaded_) return;  // Load unloaded it again
    // Raised before anything changes, so a failed modal Show leaves the shown list and visibility
    // as they were.
    if (modal == vbModal && visible_) throw vb::RuntimeError(400, "Form already displayed; can't show modally");
    if (owner) owner_ = owner;
    Registry& reg = registry();
    // Moving the form to the back makes it the active form even when it was already shown.
    eraseFrom(reg.shown, this);
    reg.shown.push_back(this);
    if (!visible_) {
        visible_ = true;
        notify("Visible");
    }
    if (modal == vbModal) {
        modal_ = true;
        activate();
        // Activate may hide or unload the form; ShowModal is then never entered.
        if (!loaded_ || !visible_) return;  // closed by its own Activate
        // The modal path calls platform() directly, while the modeless path below skips the
        // platform when currentPlatform() returns null.
        platform().ShowModal(*this, owner);
        return;
    }
    if (Platform* p = currentPlatform()) p->ShowModeless(*this, owner);
    activate();
}

// The activated pointer changes before the previous form's Deactivate runs, so a nested activate
// of this form from that handler fires no second Activate. Deactivate runs only for a previous
// form that is still visible.
void Form::activate() {
    Registry& reg = registry();
    if (reg.activated != this) {
        Form* previous = reg.activated;
        reg.activated = this;
        if (previous && previous->visible_) previous->Deactivate();
        if (!loaded_ || !visible_) return;
        Activate();
    }
    // The first control in tab order takes the focus unless Activate placed it.
    if (!loaded_ || !visible_ || active_) return;
    // Takes the first control with TabStop that can take the focus; unlike focusNext, it does not
    // apply the option-group rule of eligibleForTab.
    for (Control* c : tabOrder_)
        if (c->TabStop() && c->canTakeFocus()) {
            setFocusTo(c);
            return;
        }
}

void Form::becameHidden() {
    Registry& reg = registry();
    // Measured before the erase: only hiding the form at the back of the list hands activation to
    // the one below.
    const bool wasActive = !reg.shown.empty() && reg.shown.back() == this;
    eraseFrom(reg.shown, this);
    modal_ = false;
    if (reg.activated == this) reg.activated = nullptr;
    if (!wasActive || reg.shown.empty()) return;
    // The window below becomes active when the event loop runs again, after the
    // handler that closed this one has finished.
    auto reactivate = [] {
        Registry& r = registry();
        // Checked again when it runs, because another form may have been shown or activated since
        // the post. Without a platform it runs at once.
        if (!r.shown.empty() && r.activated != r.shown.back()) r.shown.back()->activate();
    };
    if (Platform* p = currentPlatform()) p->Post(reactivate);
    else reactivate();
}

void Form::Hide() {
    // Hiding a form that is not loaded loads it (Load runs) and leaves it hidden.
    ensureLoaded();
    if (!visible_) return;
    visible_ = false;
    notify("Visible");
    becameHidden();
}

void Form::unload() {
    if (!loaded_) return;
    runUnload(vbFormCode);
}

bool Form::userClose() {
    if (!loaded_) return true;
    runUnload(vbFormControlMenu);
    // False when QueryUnload or Unload cancelled.
    return !loaded_;
}

bool Form::runUnload(int unloadMode) {
    // The nested call returns false, so only the outer call finishes the unload.
    if (unloading_) return false;  // Unload inside QueryUnload/Unload: the outer one finishes
    {
        FlagGuard guard(unloading_);
        int cancel = 0;
        QueryUnload(cancel, unloadMode);
        // Returns whether the form got unloaded anyway, for example by forceUnload inside a
        // handler.
        if (cancel != 0 || !loaded_) return !loaded_;
        // Reset so Unload starts from 0 whatever QueryUnload left.
        cancel = 0;
        Unload(cancel);
        if (cancel != 0 || !loaded_) return !loaded_;
    }
    // Runs after the guard ends, so the Visible notification and observer callbacks see unloading_
    // false.
    finishUnload();
    return true;
}

void Form::forceUnload() {
    if (loaded_) finishUnload();
}

// Hiding comes first so becameHidden can hand activation to the form below before the state is
// wiped.
void Form::finishUnload() {
    if (visible_) {
        visible_ = false;
        notify("Visible");
        becameHidden();
    }
    loaded_ = false;
    active_ = nullptr;
    announced_ = nullptr;
    modal_ = false;
    owner_ = nullptr;
    for (Control* c : controls_) c->resetState();
    // Tells the next ensureLoaded that the controls are already blank, so it skips a second reset.
    controlsBlank_ = true;
    s_ = State{};
    tabOrder_ = controls_;
    eraseFrom(registry().loaded, this);
    if (observer_) observer_->loadedChanged(*this);
}

// ---- properties -------------------------------------------------------------------------

const std::string& Form::Caption() const { touch(); return s_.caption; }
// Writing the same caption sends no notification; Left, Top and the colours notify on every write.
void Form::setCaption(std::string caption) {
    touch();
    if (s_.caption == caption) return;
    s_.caption = std::move(caption);
    notify("Caption");
}
bool Form::Visible() const { touch(); return visible_; }
void Form::setVisible(bool visible) {
    if (visible) Show();
    else Hide();
}
bool Form::Enabled() const { touch(); return s_.enabled; }
void Form::setEnabled(bool enabled) {
    touch();
    if (s_.enabled == enabled) return;
    s_.enabled = enabled;
    notify("Enabled");
}
bool Form::KeyPreview() const { touch(); return s_.keyPreview; }
void Form::setKeyPreview(bool preview) { touch(); s_.keyPreview = preview; }
const std::string& Form::Tag() const { touch(); return s_.tag; }
void Form::setTag(std::string tag) { touch(); s_.tag = std::move(tag); }
int Form::Left() const { touch(); return s_.left; }
int Form::Top() const { touch(); return s_.top; }
int Form::Width() const { touch(); return s_.width; }
int Form::Height() const { touch(); return s_.height; }
void Form::setLeft(int twips) { touch(); s_.left = twips; notify("Geometry"); }
void Form::setTop(int twips) { touch(); s_.top = twips; notify("Geometry"); }
// dx is taken before the store. During initializeComponent loaded_ is still false, so design sizes
// move no anchored controls and fire no Resize. Example: 9000 to 8000 gives dx -1000.
void Form::setWidth(int twips) {
    touch();
    const int dx = twips - s_.width;
    s_.width = twips;
    notify("Geometry");
    if (dx != 0 && loaded_) resized(dx, 0);
}
void Form::setHeight(int twips) {
    touch();
    const int dy = twips - s_.height;
    s_.height = twips;
    notify("Geometry");
    if (dy != 0 && loaded_) resized(0, dy);
}
int Form::BorderStyle() const { touch(); return s_.borderStyle; }
void Form::setBorderStyle(int style) {
    touch();
    if (s_.borderStyle == style) return;
    s_.borderStyle = style;
    notify("BorderStyle");
}
int Form::MinimumWidth() const { touch(); return s_.minWidth; }
int Form::MinimumHeight() const { touch(); return s_.minHeight; }

// Only a sizable form reacts. Example: minimum width 9000 and a request of 8000 clamps to 9000;
// with no change in height either, dx and dy are 0 and nothing happens.
void Form::userResize(int width, int height) {
    ensureLoaded();
    if (s_.borderStyle != vbSizable) return;
    width = std::max(width, s_.minWidth);
    height = std::max(height, s_.minHeight);
    const int dx = width - s_.width, dy = height - s_.height;
    if (dx == 0 && dy == 0) return;
    s_.width = width;
    s_.height = height;
    notify("Geometry");
    resized(dx, dy);
}

void Form::resized(int dx, int dy) {
    followAnchors(controls_, nullptr, dx, dy);
    if (loaded_) Resize();
}
// Borders of 60 twips each side and a caption bar of 405 twips around the client area.
int Form::ScaleWidth() const { return std::max(0, Width() - 120); }
int Form::ScaleHeight() const { return std::max(0, Height() - 465); }
OleColor Form::BackColor() const { touch(); return s_.backColor; }
void Form::setBackColor(OleColor color) { touch(); s_.backColor = color; notify("BackColor"); }
OleColor Form::ForeColor() const { touch(); return s_.foreColor; }
void Form::setForeColor(OleColor color) { touch(); s_.foreColor = color; notify("ForeColor"); }
int Form::MousePointer() const { touch(); return s_.mousePointer; }
void Form::setMousePointer(int pointer) {
    touch();
    if (s_.mousePointer == pointer) return;
    s_.mousePointer = pointer;
    notify("MousePointer");
}

void Form::PopupMenu(Menu& menu) {
    touch();
    // With no platform the call does nothing and returns at once.
    if (Platform* p = currentPlatform()) p->PopupMenu(*this, menu);
}

// ---- focus -------------------------------------------------------------------------------

void Form::setFocusTo(Control* control) {
    if (active_ == control) return;
    Control* old = active_;
    // active_ changes before LostFocus runs, so ActiveControl already names the new control inside
    // that handler.
    active_ = control;
    notify("ActiveControl");
    // Only a control that was told it had the focus is told it lost it.
    if (old && old == announced_) {
        announced_ = nullptr;
        old->LostFocus();
    }
    // LostFocus may have sent the focus elsewhere (a validation that keeps it).
    if (active_ != control || !loaded_) return;
    announced_ = control;
    control->GotFocus();
}

bool Form::eligibleForTab(Control* c) const {
    if (!c->TabStop() || !c->canTakeFocus()) return false;
    // In an option group with a chosen option only that one is a tab stop.
    auto* option = dynamic_cast<OptionButton*>(c);
    // A chosen option, or any control that is not an option button, stays a tab stop; an unchosen
    // option is skipped only when another option in the same container is chosen.
    if (!option || option->Value()) return true;
    for (Control* other : controls_) {
        auto* o = dynamic_cast<OptionButton*>(other);
        if (o && o != option && o->Container() == option->Container() && o->Value()) return false;
    }
    return true;
}

void Form::focusNext(bool backwards) {
    touch();
    const int n = static_cast<int>(tabOrder_.size());
    if (n == 0) return;
    int at = -1;
    // at ends as the last index holding the focused control, or -1 when none holds it.
    for (int i = 0; i < n; ++i)
        if (tabOrder_[static_cast<std::size_t>(i)] == active_) at = i;
    // With no focus, forwards starts from -1 so the first step lands on index 0, and backwards
    // starts from 0 so it lands on n-1.
    if (at < 0 && backwards) at = 0;
    for (int step = 1; step <= n; ++step) {
        // Adding n before the second modulo keeps negatives in range: n 4, at 0, step 1 backwards
        // gives (-1 % 4 + 4) % 4 = 3.
        const int i = ((backwards ? at - step : at + step) % n + n) % n;
        Control* c = tabOrder_[static_cast<std::size_t>(i)];
        if (c == active_) return;  // nothing else can take it
        if (eligibleForTab(c)) {
            setFocusTo(c);
            return;
        }
    }
}

// ---- keys ---------------------------------------------------------------------------------

void Form::userKey(const KeyStroke& key) {
    ensureLoaded();
    Control* target = active_;
    // Shift does not spoil a plain key, so Shift+Tab and Shift+Enter still count; Ctrl or Alt
    // does.
    const bool plain = (key.shift & (vbCtrlMask | vbAltMask)) == 0;
    if (plain && key.keyCode == vbKeyTab) {
        focusNext((key.shift & vbShiftMask) != 0);
        return;
    }
    // A focused button takes Enter itself; Escape always means the Cancel button.
    const bool onButton = target && target->kind() == ControlKind::CommandButton;
    const bool enter = key.keyCode == vbKeyReturn;
    if (plain && ((enter && !onButton) || key.keyCode == vbKeyEscape)) {
        // The first button in control order that has the flag and is shown and usable is clicked;
        // when none qualifies, the key goes on to deliverKey.
        for (Control* c : controls_) {
            auto* b = dynamic_cast<CommandButton*>(c);
            if (!b || !(enter ? b->Default() : b->Cancel()) || !b->isShown() || !b->isUsable()) continue;
            b->Click();
            return;
        }
    }
    deliverKey(target, key);
}

void Form::deliverKey(Control* target, const KeyStroke& key) {
    const int shift = key.shift;
    int code = key.keyCode;
    // Each handler gets the code by reference; a handler that sets it to 0 stops the later KeyDown
    // steps. Every loaded_ test stops delivery once a handler has unloaded the form.
    if (s_.keyPreview) KeyDown(code, shift);
    if (!loaded_) return;
    if (code != 0 && target) target->KeyDown(code, shift);
    if (!loaded_) return;
    if (code != 0 && target) target->defaultKeyDown(code, shift);
    if (!loaded_) return;
    if (code != 0 && (shift & vbAltMask)) {
        // The access key uses the key as struck, not a code a handler changed, but only while the
        // code is still non-zero. Only letter and digit codes qualify.
        const int k = key.keyCode;
        if ((k >= 'A' && k <= 'Z') || (k >= '0' && k <= '9')) tryAccessKey(static_cast<char>(k));
        if (!loaded_) return;
    }
    int ascii = key.ascii;
    if (ascii != 0) {
        if (s_.keyPreview) KeyPress(ascii);
        if (!loaded_) return;
        if (ascii != 0 && target) target->KeyPress(ascii);
        if (!loaded_) return;
        if (ascii != 0 && target) target->defaultKeyPress(ascii);
        if (!loaded_) return;
    }
    // KeyUp starts again from the original code, so a KeyDown that zeroed its code does not
    // suppress KeyUp. It goes to whichever control holds the focus now.
    int up = key.keyCode;
    if (s_.keyPreview) KeyUp(up, shift);
    if (!loaded_) return;
    Control* upTarget = active_;
    if (up != 0 && upTarget) upTarget->KeyUp(up, shift);
    if (!loaded_) return;
    if (up != 0 && upTarget) upTarget->defaultKeyUp(up, shift);
}

namespace {

/// The caption whose "&" letter is a control's access key; nullptr for kinds without one.
const std::string* accessCaption(const Control* c) {
    if (auto* b = dynamic_cast<const CommandButton*>(c)) return &b->Caption();
    if (auto* o = dynamic_cast<const OptionButton*>(c)) return &o->Caption();
    if (auto* k = dynamic_cast<const CheckBox*>(c)) return &k->Caption();
    if (auto* l = dynamic_cast<const Label*>(c)) return &l->Caption();
    if (auto* f = dynamic_cast<const Frame*>(c)) return &f->Caption();
    return nullptr;
}

}  // namespace

Control* Form::accessTarget(Control* c) const {
    // Searches forwards only, with no wrap: a label that is last in tab order yields nullptr. A
    // label missing from the tab order searches from its start.
    if (c->kind() == ControlKind::Label) {
        // A label hands the focus to the control after it in tab order.
        const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), c);
        for (auto it = at == tabOrder_.end() ? tabOrder_.begin() : at + 1; it != tabOrder_.end(); ++it)
            if ((*it)->canTakeFocus()) return *it;
        return nullptr;
    }
    if (c->kind() == ControlKind::Frame) {
        // Only direct children of the frame count, found in tab order.
        for (Control* t : tabOrder_)
            if (t->Container() == c && t->canTakeFocus()) return t;
        return nullptr;
    }
    return c->canTakeFocus() ? c : nullptr;
}

bool Form::tryAccessKey(char letter) {
    std::vector<Control*> sharing;
    for (Control* c : controls_) {
        if (!c->isShown() || !c->isUsable()) continue;
        const std::string* caption = accessCaption(c);
        // Hidden or unusable controls are skipped, so they neither share the letter nor take it.
        if (caption && accessKeyOf(*caption) == letter) sharing.push_back(c);
    }
    if (sharing.empty()) return false;
    if (sharing.size() > 1) {
        // Several controls share the letter: each press moves the focus to the
        // next of them (after the one holding it), clicking and choosing nothing.
        std::size_t start = 0;
        // start lands after the last sharer whose target holds the focus. Example: three sharers,
        // focus on the second's target, start 2, so the third is tried first.
        for (std::size_t i = 0; i < sharing.size(); ++i)
            if (active_ && accessTarget(sharing[i]) == active_) start = i + 1;
        for (std::size_t k = 0; k < sharing.size(); ++k) {
            Control* target = accessTarget(sharing[(start + k) % sharing.size()]);
            if (target && target != active_) {
                setFocusTo(target);
                break;
            }
        }
        return true;
    }
    Control* c = sharing.front();
    Control* target = accessTarget(c);
    // The focus moves before the action, so Click or the value change happens with the new control
    // focused. A label or frame only moves the focus.
    if (target) setFocusTo(target);
    if (auto* b = dynamic_cast<CommandButton*>(c)) {
        b->Click();
    } else if (auto* o = dynamic_cast<OptionButton*>(c)) {
        o->setValue(true);
    } else if (auto* k = dynamic_cast<CheckBox*>(c)) {
        k->setValue(k->Value() == vbChecked ? vbUnchecked : vbChecked);
    }
    return true;
}

// ---- Forms -----------------------------------------------------------------------------------

Form& Forms::instance(std::type_index type, std::unique_ptr<Form> (*make)()) {
    Registry& reg = registry();
    // make() runs only when the type has no entry, so each class gets one instance; it is created
    // but not loaded.
    for (auto& [t, form] : reg.instances)
        if (t == type) return *form;
    reg.instances.emplace_back(type, make());
    return *reg.instances.back().second;
}

const std::vector<Form*>& Forms::loaded() { return registry().loaded; }

Form* Forms::find(std::string_view name) {
    for (Form* f : registry().loaded)
        if (f->Name() == name) return f;
    for (Form* f : registry().loaded)
        if (equalNoCase(f->Name(), name)) return f;
    return nullptr;
}

Form* Forms::activeForm() {
    const Registry& reg = registry();
    // Uses the back of the shown list, not the pointer of the form whose Activate ran last.
    return reg.shown.empty() ? nullptr : reg.shown.back();
}

void Forms::reset() {
    Registry& reg = registry();
    // The instances are moved out first, so the registry is empty while the forms unload and get
    // destroyed. Every form is unloaded before any is destroyed; pop_back then destroys them in
    // reverse creation order.
    auto instances = std::move(reg.instances);
    reg.instances.clear();
    for (auto& entry : instances) entry.second->forceUnload();
    while (!instances.empty()) instances.pop_back();  // newest first
}

}  // namespace forms
