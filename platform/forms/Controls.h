#pragma once
// The simple controls: text box, combo box, list box, command button,
// option button, check box, label, frame, image and menu entry.
// Grid.h and ListView.h hold the grid and the list view.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

// ---- text box ---------------------------------------------------------------

class TextBox : public Control {
public:
    TextBox(Form& form, std::string name);

    const std::string& Text() const;
    /// Replaces the text (caret to the start, no selection); Change fires when it differs.
    void setText(std::string text);
    /// Caret position and selection, in bytes of the UTF-8 text.
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    std::string SelText() const;
    /// Replaces the selection (Change fires when the text differs).
    void setSelText(std::string text);
    /// 0 means no limit; typing stops at the limit, setText does not.
    int MaxLength() const;
    void setMaxLength(int length);
    /// A locked box takes the focus but ignores typing.
    bool Locked() const;
    void setLocked(bool locked);
    bool MultiLine() const;
    void setMultiLine(bool multiLine);
    const std::string& PasswordChar() const;
    void setPasswordChar(std::string ch);
    /// vbLeftJustify, vbRightJustify or vbCenter.
    int Alignment() const;
    void setAlignment(int alignment);

    /// Raised after every change of the text, by typing or by code.
    Event<void()> Change;

    bool isFocusableKind() const override { return true; }

protected:
    void resetState() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(int ascii) override;

private:
    void replaceSelection(std::string_view with, bool typing);
    struct State {
        std::string text;
        int selStart = 0;
        int selLength = 0;
        int maxLength = 0;
        bool locked = false;
        bool multiLine = false;
        std::string passwordChar;
        int alignment = vbLeftJustify;
    } s_;
};

// ---- combo box and list box --------------------------------------------------

/// The list part shared by combo and list boxes: entries with item data,
/// ListIndex (-1 = none). Indices are 0-based, as in the legacy toolkit.
class ListControl : public Control {
public:
    ListControl(Form& form, std::string name, ControlKind kind);

    /// Adds an entry at the end (or at index); with Sorted, in text order.
    void AddItem(std::string text, int index = -1);
    /// RuntimeError 5 for an index out of range.
    void RemoveItem(int index);
    /// Removes every entry; ListIndex becomes -1 (no Click).
    void Clear();
    int ListCount() const;
    /// Text of an entry; "" past the end, RuntimeError 381 for a negative index.
    std::string List(int index) const;
    void setList(int index, std::string text);
    /// RuntimeError 381 for an index out of range.
    std::int32_t ItemData(int index) const;
    void setItemData(int index, std::int32_t data);
    /// The selected entry, -1 for none.
    int ListIndex() const;
    /// Selects an entry (-1 clears); Click fires when it changes, as in the
    /// legacy toolkit even when code sets it. RuntimeError 380 out of range.
    void setListIndex(int index);
    /// Index of the entry added last.
    int NewIndex() const;
    bool Sorted() const;
    void setSorted(bool sorted);

    /// The index of the first entry whose text equals text exactly, -1 when none.
    int findEntry(std::string_view text) const;
    /// The user picks the entry with this text: focus, then selection and Click
    /// (Click fires even when it was already selected). False when no entry has that text.
    virtual bool userChoose(std::string_view text);
    /// The user picks entry index (0-based) the same way. False when out of range.
    bool userChooseIndex(int index);

    bool isFocusableKind() const override { return true; }

protected:
    void resetState() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(int ascii) override;
    /// Called when the selection changed (the combo box copies the entry's text).
    virtual void selectionChanged() {}
    /// Called by Clear (the combo box empties its text).
    virtual void listCleared() {}
    /// True when typing and list keys are ignored (a locked combo box).
    virtual bool ignoresInput() const { return false; }
    void selectQuietly(int index);

    struct Entry {
        std::string text;
        std::int32_t data = 0;
    };
    struct ListState {
        std::vector<Entry> entries;
        int listIndex = -1;
        int newIndex = -1;
        bool sorted = false;
    } l_;
};

class ComboBox : public ListControl {
public:
    ComboBox(Form& form, std::string name);

    /// vbComboDropdown (editable), vbComboSimple or vbComboDropdownList.
    int Style() const;
    void setStyle(int style);
    /// The edit text; for a drop-down list the selected entry's text. Selecting
    /// an entry copies its text; ListIndex -1 empties it.
    const std::string& Text() const;
    /// Dropdown style: replaces the text (Change fires). Drop-down list: selects
    /// the entry with that text, RuntimeError 383 when there is none.
    void setText(std::string text);
    int SelStart() const;
    void setSelStart(int start);
    int SelLength() const;
    void setSelLength(int length);
    std::string SelText() const;
    bool Locked() const;
    void setLocked(bool locked);
    /// True while the list is dropped down (Alt+Down, F4, or a click on the arrow).
    bool DroppedDown() const;

    /// The text changed by typing or by code (dropdown style only).
    Event<void()> Change;
    /// The list is about to drop down.
    Event<void()> DropDown;

protected:
    void resetState() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyPress(int ascii) override;
    void selectionChanged() override;
    void listCleared() override;
    bool ignoresInput() const override { return s_.locked; }

private:
    void setEditText(std::string text, bool fireChange);
    struct State {
        int style = vbComboDropdown;
        std::string text;
        int selStart = 0;
        int selLength = 0;
        bool locked = false;
        bool droppedDown = false;
    } s_;
};

class ListBox : public ListControl {
public:
    ListBox(Form& form, std::string name);
    /// The selected entry's text, "" for none.
    std::string Text() const;
    /// The first entry shown.
    int TopIndex() const;
    void setTopIndex(int index);

protected:
    void resetState() override;

private:
    int topIndex_ = 0;
};

// ---- buttons -----------------------------------------------------------------

class CommandButton : public Control {
public:
    CommandButton(Form& form, std::string name);
    /// The caption; "&" marks the access key (Alt+letter clicks the button).
    const std::string& Caption() const;
    void setCaption(std::string caption);
    /// The default button is clicked by Enter anywhere on the form except on another button.
    bool Default() const;
    void setDefault(bool isDefault);
    /// The cancel button is clicked by Escape anywhere on the form.
    bool Cancel() const;
    void setCancel(bool isCancel);
    /// A picture button's image (a resource name or path; empty for none).
    const std::string& Picture() const;
    void setPicture(std::string picture);

    bool isFocusableKind() const override { return true; }

protected:
    void resetState() override;
    void defaultKeyPress(int ascii) override;
    void defaultKeyUp(int keyCode, int shift) override;

private:
    struct State {
        std::string caption;
        bool isDefault = false;
        bool isCancel = false;
        std::string picture;
    } s_;
};

/// Option buttons form one group per container (frame or form): choosing one
/// clears the others.
class OptionButton : public Control {
public:
    OptionButton(Form& form, std::string name);
    const std::string& Caption() const;
    void setCaption(std::string caption);
    bool Value() const;
    /// Setting True clears the group's other options and raises Click, as
    /// the legacy toolkit does for code too; setting False raises nothing.
    void setValue(bool value);

    bool isFocusableKind() const override { return true; }

protected:
    void resetState() override;
    bool defaultClick() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void defaultKeyUp(int keyCode, int shift) override;

private:
    void choose(bool raiseClick);
    struct State {
        std::string caption;
        bool value = false;
    } s_;
};

class CheckBox : public Control {
public:
    CheckBox(Form& form, std::string name);
    const std::string& Caption() const;
    void setCaption(std::string caption);
    /// vbUnchecked, vbChecked or vbGrayed.
    int Value() const;
    /// Raises Click when the value changes (also from code).
    void setValue(int value);

    bool isFocusableKind() const override { return true; }

protected:
    void resetState() override;
    bool defaultClick() override;
    void defaultKeyUp(int keyCode, int shift) override;

private:
    struct State {
        std::string caption;
        int value = vbUnchecked;
    } s_;
};

// ---- static controls -----------------------------------------------------------

class Label : public Control {
public:
    Label(Form& form, std::string name);
    /// "&" marks the access key: Alt+letter moves the focus to the next
    /// control in tab order after the label.
    const std::string& Caption() const;
    void setCaption(std::string caption);
    int Alignment() const;
    void setAlignment(int alignment);
    bool AutoSize() const;
    void setAutoSize(bool autoSize);
    bool WordWrap() const;
    void setWordWrap(bool wordWrap);
    /// 0 transparent, 1 opaque.
    int BackStyle() const;
    void setBackStyle(int style);

protected:
    void resetState() override;

private:
    struct State {
        std::string caption;
        int alignment = vbLeftJustify;
        bool autoSize = false;
        bool wordWrap = false;
        int backStyle = 1;
    } s_;
};

/// A frame groups controls (their Container); hiding or disabling it hides or
/// disables them.
class Frame : public Control {
public:
    Frame(Form& form, std::string name);
    const std::string& Caption() const;
    void setCaption(std::string caption);
    /// The controls whose container is this frame, in the form's control order.
    std::vector<Control*> children() const;

protected:
    void resetState() override;

private:
    std::string caption_;
};

class Image : public Control {
public:
    Image(Form& form, std::string name);
    /// A resource name or path; empty for none.
    const std::string& Picture() const;
    void setPicture(std::string picture);
    bool Stretch() const;
    void setStretch(bool stretch);

protected:
    void resetState() override;

private:
    std::string picture_;
    bool stretch_ = false;
};

/// A menu entry. A top-level menu (no parent) is the pop-up menu the form
/// shows with PopupMenu; its entries are menus whose parent it is.
class Menu : public Control {
public:
    Menu(Form& form, std::string name, Menu* parentMenu = nullptr);
    const std::string& Caption() const;
    void setCaption(std::string caption);
    bool Checked() const;
    void setChecked(bool checked);
    Menu* parentMenu() const { return parentMenu_; }
    /// The entries of this menu, in declaration order.
    const std::vector<Menu*>& entries() const { return entries_; }

protected:
    void resetState() override;

private:
    Menu* parentMenu_;
    std::vector<Menu*> entries_;
    struct State {
        std::string caption;
        bool checked = false;
    } s_;
};

/// The letter after the first single "&" of a caption, upper-cased; 0 when none.
char accessKeyOf(std::string_view caption);

}  // namespace forms
