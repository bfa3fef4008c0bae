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
    std::vector<std::pair<std::type_index, std::unique_ptr<Form>>> instances;
    std::vector<Form*> loaded;
    std::vector<Form*> shown;   // last = the active window
    Form* activated = nullptr;  // the form whose Activate ran last
};

Registry& registry() {
    static Registry r;
    return r;
}

void eraseFrom(std::vector<Form*>& v, Form* f) { v.erase(std::remove(v.begin(), v.end(), f), v.end()); }

bool equalNoCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

/// Clears a flag when the scope ends, also when a handler throws.
struct FlagGuard {
    bool& flag;
    explicit FlagGuard(bool& f) : flag(f) { flag = true; }
    ~FlagGuard() { flag = false; }
};

}  // namespace

Form::Form(std::string name) : name_(std::move(name)) {}

Form::~Form() {
    Registry& reg = registry();
    eraseFrom(reg.loaded, this);
    eraseFrom(reg.shown, this);
    if (reg.activated == this) reg.activated = nullptr;
}

void Form::touch() const {
    if (!loaded_ && !loading_) const_cast<Form*>(this)->ensureLoaded();
}

// ---- controls ------------------------------------------------------------------------

void Form::addControl(Control* control) {
    controls_.push_back(control);
    tabOrder_.push_back(control);
}

void Form::removeControl(Control* control) {
    controls_.erase(std::remove(controls_.begin(), controls_.end(), control), controls_.end());
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
    if (active_ == control) active_ = nullptr;
    if (announced_ == control) announced_ = nullptr;
}

void Form::moveInTabOrder(Control* control, int index) {
    tabOrder_.erase(std::remove(tabOrder_.begin(), tabOrder_.end(), control), tabOrder_.end());
    index = std::clamp(index, 0, static_cast<int>(tabOrder_.size()));
    tabOrder_.insert(tabOrder_.begin() + index, control);
}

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

void Form::setObserver(FormObserver* observer) {
    observer_ = observer;
    for (Control* c : controls_) c->contentSeen();
}

// ---- life cycle -----------------------------------------------------------------------

void Form::ensureLoaded() {
    if (loaded_ || loading_) return;
    {
        FlagGuard guard(loading_);
        s_ = State{};
        active_ = nullptr;
        announced_ = nullptr;
        tabOrder_ = controls_;
        for (Control* c : controls_) c->resetState();
        initializeComponent();
    }
    loaded_ = true;
    registry().loaded.push_back(this);
    if (observer_) observer_->loadedChanged(*this);
    Load();
}

void Form::Show(int modal, Form* owner) {
    ensureLoaded();
    if (!loaded_) return;  // Load unloaded it again
    if (modal == vbModal && visible_) throw vb::RuntimeError(400, "Form already displayed; can't show modally");
    if (owner) owner_ = owner;
    Registry& reg = registry();
    eraseFrom(reg.shown, this);
    reg.shown.push_back(this);
    if (!visible_) {
        visible_ = true;
        notify("Visible");
    }
    if (modal == vbModal) {
        modal_ = true;
        activate();
        if (!loaded_ || !visible_) return;  // closed by its own Activate
        platform().ShowModal(*this, owner);
        return;
    }
    if (Platform* p = currentPlatform()) p->ShowModeless(*this, owner);
    activate();
}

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
    for (Control* c : tabOrder_)
        if (c->TabStop() && c->canTakeFocus()) {
            setFocusTo(c);
            return;
        }
}

void Form::becameHidden() {
    Registry& reg = registry();
    const bool wasActive = !reg.shown.empty() && reg.shown.back() == this;
    eraseFrom(reg.shown, this);
    modal_ = false;
    if (reg.activated == this) reg.activated = nullptr;
    if (!wasActive || reg.shown.empty()) return;
    // The window below becomes active when the event loop runs again, after the
    // handler that closed this one has finished.
    auto reactivate = [] {
        Registry& r = registry();
        if (!r.shown.empty() && r.activated != r.shown.back()) r.shown.back()->activate();
    };
    if (Platform* p = currentPlatform()) p->Post(reactivate);
    else reactivate();
}

void Form::Hide() {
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
    return !loaded_;
}

bool Form::runUnload(int unloadMode) {
    if (unloading_) return false;  // Unload inside QueryUnload/Unload: the outer one finishes
    {
        FlagGuard guard(unloading_);
        int cancel = 0;
        QueryUnload(cancel, unloadMode);
        if (cancel != 0 || !loaded_) return !loaded_;
        cancel = 0;
        Unload(cancel);
        if (cancel != 0 || !loaded_) return !loaded_;
    }
    finishUnload();
    return true;
}

void Form::forceUnload() {
    if (loaded_) finishUnload();
}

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
    s_ = State{};
    tabOrder_ = controls_;
    eraseFrom(registry().loaded, this);
    if (observer_) observer_->loadedChanged(*this);
}

// ---- properties -------------------------------------------------------------------------

const std::string& Form::Caption() const { touch(); return s_.caption; }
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
void Form::setWidth(int twips) { touch(); s_.width = twips; notify("Geometry"); }
void Form::setHeight(int twips) { touch(); s_.height = twips; notify("Geometry"); }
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
    if (Platform* p = currentPlatform()) p->PopupMenu(*this, menu);
}

// ---- focus -------------------------------------------------------------------------------

void Form::setFocusTo(Control* control) {
    if (active_ == control) return;
    Control* old = active_;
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
    for (int i = 0; i < n; ++i)
        if (tabOrder_[static_cast<std::size_t>(i)] == active_) at = i;
    if (at < 0 && backwards) at = 0;
    for (int step = 1; step <= n; ++step) {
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
    const bool plain = (key.shift & (vbCtrlMask | vbAltMask)) == 0;
    if (plain && key.keyCode == vbKeyTab) {
        focusNext((key.shift & vbShiftMask) != 0);
        return;
    }
    const bool onButton = target && target->kind() == ControlKind::CommandButton;
    if (plain && (key.keyCode == vbKeyReturn || key.keyCode == vbKeyEscape) && !onButton) {
        const bool enter = key.keyCode == vbKeyReturn;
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
    if (s_.keyPreview) KeyDown(code, shift);
    if (!loaded_) return;
    if (code != 0 && target) target->KeyDown(code, shift);
    if (!loaded_) return;
    if (code != 0 && target) target->defaultKeyDown(code, shift);
    if (!loaded_) return;
    if (code != 0 && (shift & vbAltMask)) {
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
    int up = key.keyCode;
    if (s_.keyPreview) KeyUp(up, shift);
    if (!loaded_) return;
    Control* upTarget = active_;
    if (up != 0 && upTarget) upTarget->KeyUp(up, shift);
    if (!loaded_) return;
    if (up != 0 && upTarget) upTarget->defaultKeyUp(up, shift);
}

bool Form::tryAccessKey(char letter) {
    auto firstFocusableAfter = [this](Control* c) -> Control* {
        const auto at = std::find(tabOrder_.begin(), tabOrder_.end(), c);
        for (auto it = at == tabOrder_.end() ? tabOrder_.begin() : at + 1; it != tabOrder_.end(); ++it)
            if ((*it)->canTakeFocus()) return *it;
        return nullptr;
    };
    for (Control* c : controls_) {
        if (!c->isShown() || !c->isUsable()) continue;
        if (auto* b = dynamic_cast<CommandButton*>(c); b && accessKeyOf(b->Caption()) == letter) {
            if (b->canTakeFocus()) setFocusTo(b);
            b->Click();
            return true;
        }
        if (auto* o = dynamic_cast<OptionButton*>(c); o && accessKeyOf(o->Caption()) == letter) {
            if (o->canTakeFocus()) setFocusTo(o);
            o->setValue(true);
            return true;
        }
        if (auto* k = dynamic_cast<CheckBox*>(c); k && accessKeyOf(k->Caption()) == letter) {
            if (k->canTakeFocus()) setFocusTo(k);
            k->setValue(k->Value() == vbChecked ? vbUnchecked : vbChecked);
            return true;
        }
        if (auto* l = dynamic_cast<Label*>(c); l && accessKeyOf(l->Caption()) == letter) {
            if (Control* next = firstFocusableAfter(l)) setFocusTo(next);
            return true;
        }
        if (auto* f = dynamic_cast<Frame*>(c); f && accessKeyOf(f->Caption()) == letter) {
            for (Control* t : tabOrder_)
                if (t->Container() == f && t->canTakeFocus()) {
                    setFocusTo(t);
                    break;
                }
            return true;
        }
    }
    return false;
}

// ---- Forms -----------------------------------------------------------------------------------

Form& Forms::instance(std::type_index type, std::unique_ptr<Form> (*make)()) {
    Registry& reg = registry();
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
    return reg.shown.empty() ? nullptr : reg.shown.back();
}

void Forms::reset() {
    Registry& reg = registry();
    auto instances = std::move(reg.instances);
    reg.instances.clear();
    for (auto& entry : instances) entry.second->forceUnload();
    while (!instances.empty()) instances.pop_back();  // newest first
}

}  // namespace forms
