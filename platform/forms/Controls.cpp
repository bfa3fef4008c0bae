/*
 * Implements the concrete controls on top of Control: a text box, a list base shared by combo
 * boxes and list boxes, command, option and check buttons, and the mostly passive label, frame,
 * image and menu. Each keeps its own state block, which resetState rebuilds after the base reset,
 * and each accessor calls touch() so the form loads first. Single-line editing is shared through
 * EditField, which works on references to a text and its selection. The text box edits its own
 * state in place, while the combo box edits copies and writes them back through setEditText. List
 * selection changes go through selectQuietly, and each caller decides whether Click follows.
 */
#include "platform/forms/Controls.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace forms {

namespace {

// The unsigned char cast keeps UTF-8 bytes, which are negative as plain char, inside toupper's
// valid range.
char upperAscii(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

// Case folding is ASCII, byte by byte; when one string is a prefix of the other the shorter sorts
// first. For example, "ab" against "ABC" gives -1, and "Abc" against "aBC" gives 0.
int compareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

/// Length in bytes of the UTF-8 character that ends at pos (for Backspace).
int previousCharLength(const std::string& text, int pos) {
    // Steps back over continuation bytes (10xxxxxx). For "aé" (bytes 61 C3 A9) with pos 3, A9 is a
    // continuation byte and C3 is not, so the result is 2. The min keeps the result inside the
    // text.
    int len = 1;
    while (pos - len > 0 && (static_cast<unsigned char>(text[pos - len]) & 0xC0) == 0x80) ++len;
    return std::min(len, pos);
}

// The forward version of the same walk. For "aé" with pos 1 it counts C3 and then A9, and returns
// min(2, 3 - 1) = 2.
int nextCharLength(const std::string& text, int pos) {
    const int size = static_cast<int>(text.size());
    int len = 1;
    while (pos + len < size && (static_cast<unsigned char>(text[pos + len]) & 0xC0) == 0x80) ++len;
    return std::min(len, size - pos);
}

/// The editing a single-line edit field does with keys; shared by the text
/// box and the edit part of a combo box. Returns true when the text changed.
struct EditField {
    // References, so every edit lands directly on the object that owns the text and selection.
    std::string& text;
    int& selStart;
    int& selLength;

    // The limit counts the text left after the selection is removed. With maxLength 5, text "abcd"
    // and one byte selected, room = 5 - (4 - 1) = 2, so inserting "xyz" puts in "xy". A maxLength
    // of 0 means no limit.
    bool replace(std::string_view with, int maxLength) {
        std::string insert(with);
        if (maxLength > 0) {
            const int room = maxLength - (static_cast<int>(text.size()) - selLength);
            if (room <= 0) insert.clear();
            else if (static_cast<int>(insert.size()) > room) insert.resize(static_cast<std::size_t>(room));
        }
        // Nothing to insert and nothing selected means nothing can change, so the text is not
        // copied.
        if (insert.empty() && selLength == 0) return false;
        const std::string before = text;
        text.replace(static_cast<std::size_t>(selStart), static_cast<std::size_t>(selLength), insert);
        selStart += static_cast<int>(insert.size());
        selLength = 0;
        // Compared with the copy, so replacing a selected "a" with a typed "a" reports no change
        // and raises no Change.
        return text != before;
    }

    // With a selection, Backspace deletes only the selection. Otherwise it selects the whole
    // character before the caret, which may be several bytes, and deletes that.
    bool backspace() {
        if (selLength > 0) return replace("", 0);
        if (selStart == 0) return false;
        const int len = previousCharLength(text, selStart);
        selStart -= len;
        selLength = len;
        return replace("", 0);
    }

    // At the end of the text there is nothing to delete and nothing changes.
    bool deleteForward() {
        if (selLength > 0) return replace("", 0);
        if (selStart >= static_cast<int>(text.size())) return false;
        selLength = nextCharLength(text, selStart);
        return replace("", 0);
    }

    /// Caret movement keys; Shift extends the selection from the caret.
    void move(int keyCode, int shift) {
        const int size = static_cast<int>(text.size());
        const bool extend = (shift & vbShiftMask) != 0;
        int caret = selStart;
        switch (keyCode) {
            case vbKeyHome:
                if (extend) {
                    selLength = selStart + selLength;
                    selStart = 0;
                    return;
                }
                caret = 0;
                break;
            case vbKeyEnd:
                if (extend) {
                    selLength = size - selStart;
                    return;
                }
                caret = size;
                break;
            case vbKeyLeft:
                // Without Shift, an existing selection collapses to its start. For text "hello"
                // with selStart 1 and selLength 3, Left gives caret 1 and length 0. With Shift at
                // selStart 2 and length 0, selStart becomes 1 and selLength 1.
                caret = selLength > 0 && !extend ? selStart : selStart - (selStart > 0 ? previousCharLength(text, selStart) : 0);
                if (extend) {
                    selLength += selStart - caret;
                    selStart = caret;
                    return;
                }
                break;
            case vbKeyRight: {
                const int end = selStart + selLength;
                if (extend) {
                    if (end < size) selLength += nextCharLength(text, end);
                    return;
                }
                // Without Shift, a selection collapses to its end; with no selection the caret
                // moves one character forward, and at the end of the text it stays put.
                caret = selLength > 0 ? end : end + (end < size ? nextCharLength(text, end) : 0);
                break;
            }
            default:
                return;
        }
        // The clamp keeps the caret inside the text; any collapsing move leaves nothing selected.
        selStart = std::clamp(caret, 0, size);
        selLength = 0;
    }
};

}  // namespace

// Returns the upper-cased character after the first single '&', or 0 when there is none. "&&" is
// skipped, so "&&Save &As" gives 'A'. A '&' that ends the caption is ignored because the loop
// stops one character early.
char accessKeyOf(std::string_view caption) {
    for (std::size_t i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != '&') continue;
        if (caption[i + 1] == '&') {
            ++i;  // "&&" is a literal ampersand
            continue;
        }
        return upperAscii(caption[i + 1]);
    }
    return 0;
}

// ---- TextBox -------------------------------------------------------------------------

TextBox::TextBox(Form& form, std::string name) : Control(form, std::move(name), ControlKind::TextBox) {}

// The base reset restores the shared properties; State{} then restores the text, selection, limits
// and flags.
void TextBox::resetState() {
    Control::resetState();
    s_ = State{};
}

const std::string& TextBox::Text() const { touch(); return s_.text; }

// The selection is reset even when the text is equal. Change is raised only when the text really
// differs.
void TextBox::setText(std::string text) {
    touch();
    s_.selStart = 0;
    s_.selLength = 0;
    if (text == s_.text) return;
    s_.text = std::move(text);
    notify("Text");
    Change();
}

int TextBox::SelStart() const { touch(); return s_.selStart; }
// Clamped to the text length, so with text "abc" a start of 10 becomes 3. Any selection length is
// cleared.
void TextBox::setSelStart(int start) {
    touch();
    s_.selStart = std::clamp(start, 0, static_cast<int>(s_.text.size()));
    s_.selLength = 0;
    notify("SelStart");
}
int TextBox::SelLength() const { touch(); return s_.selLength; }
// Clamped to what lies after SelStart: with text "abcdef" and SelStart 4, a length of 10 becomes
// 2.
void TextBox::setSelLength(int length) {
    touch();
    s_.selLength = std::clamp(length, 0, static_cast<int>(s_.text.size()) - s_.selStart);
    notify("SelStart");
}
std::string TextBox::SelText() const {
    touch();
    return s_.text.substr(static_cast<std::size_t>(s_.selStart), static_cast<std::size_t>(s_.selLength));
}
// typing is false here, so MaxLength does not cut text inserted from code.
void TextBox::setSelText(std::string text) {
    touch();
    replaceSelection(text, false);
}

int TextBox::MaxLength() const { touch(); return s_.maxLength; }
// A negative value becomes 0, which replace treats as no limit.
void TextBox::setMaxLength(int length) { touch(); s_.maxLength = std::max(0, length); }
bool TextBox::Locked() const { touch(); return s_.locked; }
void TextBox::setLocked(bool locked) {
    touch();
    if (s_.locked == locked) return;
    s_.locked = locked;
    notify("Locked");
}
bool TextBox::MultiLine() const { touch(); return s_.multiLine; }
void TextBox::setMultiLine(bool multiLine) {
    touch();
    s_.multiLine = multiLine;
    notify("MultiLine");
}
const std::string& TextBox::PasswordChar() const { touch(); return s_.passwordChar; }
void TextBox::setPasswordChar(std::string ch) {
    touch();
    s_.passwordChar = std::move(ch);
    notify("PasswordChar");
}
int TextBox::Alignment() const { touch(); return s_.alignment; }
void TextBox::setAlignment(int alignment) {
    touch();
    s_.alignment = alignment;
    notify("Alignment");
}

// SelStart is notified even when nothing changed, because replace always moves or collapses the
// caret. Text and Change follow only on a real change.
void TextBox::replaceSelection(std::string_view with, bool typing) {
    EditField edit{s_.text, s_.selStart, s_.selLength};
    const bool changed = edit.replace(with, typing ? s_.maxLength : 0);
    notify("SelStart");
    if (!changed) return;
    notify("Text");
    Change();
}

void TextBox::defaultKeyDown(int keyCode, int shift) {
    EditField edit{s_.text, s_.selStart, s_.selLength};
    if (keyCode == vbKeyDelete) {
        // Locked blocks only Delete; the caret movement below still works on a locked box.
        if (s_.locked) return;
        if (edit.deleteForward()) {
            notify("Text");
            Change();
        }
        return;
    }
    edit.move(keyCode, shift);
    notify("SelStart");
}

void TextBox::defaultKeyPress(int ascii) {
    if (s_.locked) return;
    // KeyAscii 8 is Backspace.
    if (ascii == 8) {
        EditField edit{s_.text, s_.selStart, s_.selLength};
        if (edit.backspace()) {
            notify("Text");
            Change();
        }
        return;
    }
    // Enter inserts CR LF only in a multi-line box; a single-line box drops it.
    if (ascii == 13 || ascii == 10) {
        if (s_.multiLine) replaceSelection("\r\n", true);
        return;
    }
    // Other control characters and DEL are never inserted.
    if (ascii < 32 || ascii == 127) return;
    std::string ch;
    // KeyAscii may carry a code point above 127, so it is encoded as UTF-8 before it is inserted,
    // and MaxLength counts bytes.
    appendUtf8(ch, static_cast<char32_t>(ascii));
    replaceSelection(ch, true);
}

// ---- ListControl ------------------------------------------------------------------------

ListControl::ListControl(Form& form, std::string name, ControlKind kind) : Control(form, std::move(name), kind) {}

// Clears the entries and resets the selection, the last added index and Sorted to their State
// defaults.
void ListControl::resetState() {
    Control::resetState();
    l_ = ListState{};
}

void ListControl::AddItem(std::string text, int index) {
    touch();
    const int count = static_cast<int>(l_.entries.size());
    int pos = count;
    if (l_.sorted) {
        pos = 0;
        while (pos < count && compareNoCase(l_.entries[static_cast<std::size_t>(pos)].text, text) <= 0) ++pos;
    } else if (index >= 0) {
        // index == count appends; only an index past the end is an error.
        if (index > count) throw vb::RuntimeError(5, "Invalid procedure call or argument");
        pos = index;
    }
    l_.entries.insert(l_.entries.begin() + pos, Entry{std::move(text), 0});
    l_.newIndex = pos;
    // Shifting the selection keeps the same entry selected. A ListIndex of -1 is never shifted,
    // because pos is at least 0.
    if (l_.listIndex >= pos) ++l_.listIndex;
    notifyContent();
}

void ListControl::RemoveItem(int index) {
    touch();
    if (index < 0 || index >= ListCount()) throw vb::RuntimeError(5, "Invalid procedure call or argument");
    l_.entries.erase(l_.entries.begin() + index);
    // Removing the selected entry leaves nothing selected; selectionChanged lets a combo box empty
    // its text, and no Click is raised.
    if (l_.listIndex == index) {
        l_.listIndex = -1;
        selectionChanged();
        notify("ListIndex");
    } else if (l_.listIndex > index) {
        --l_.listIndex;
    }
    notifyContent();
}

// listCleared lets subclasses clear what depends on the entries before ListIndex is reported as
// -1.
void ListControl::Clear() {
    touch();
    l_.entries.clear();
    l_.listIndex = -1;
    l_.newIndex = -1;
    listCleared();
    notify("ListIndex");
    notifyContent();
}

int ListControl::ListCount() const { touch(); return static_cast<int>(l_.entries.size()); }

std::string ListControl::List(int index) const {
    touch();
    // Reading past the end gives "", as the legacy list does; a negative index is an error.
    if (index < 0) throw vb::RuntimeError(381, "Invalid property array index");
    if (index >= ListCount()) return {};
    return l_.entries[static_cast<std::size_t>(index)].text;
}

void ListControl::setList(int index, std::string text) {
    touch();
    if (index < 0 || index >= ListCount()) throw vb::RuntimeError(381, "Invalid property array index");
    l_.entries[static_cast<std::size_t>(index)].text = std::move(text);
    // When the selected entry's text is rewritten, selectionChanged lets a combo box's Text follow
    // it.
    if (index == l_.listIndex) selectionChanged();
    notifyContent();
}

std::int32_t ListControl::ItemData(int index) const {
    touch();
    if (index < 0 || index >= ListCount()) throw vb::RuntimeError(381, "Invalid property array index");
    return l_.entries[static_cast<std::size_t>(index)].data;
}

void ListControl::setItemData(int index, std::int32_t data) {
    touch();
    if (index < 0 || index >= ListCount()) throw vb::RuntimeError(381, "Invalid property array index");
    l_.entries[static_cast<std::size_t>(index)].data = data;
}

int ListControl::ListIndex() const { touch(); return l_.listIndex; }

// -1 (no selection) is allowed, and setting the current value does nothing. Click is raised only
// when an entry is selected, never for -1.
void ListControl::setListIndex(int index) {
    touch();
    if (index < -1 || index >= ListCount()) throw vb::RuntimeError(380, "Invalid property value");
    if (index == l_.listIndex) return;
    selectQuietly(index);
    if (index >= 0) Click();
}

// Changes the selection without Click; callers raise Click when the user or the legacy rules need
// one.
void ListControl::selectQuietly(int index) {
    l_.listIndex = index;
    selectionChanged();
    notify("ListIndex");
}

int ListControl::NewIndex() const { touch(); return l_.newIndex; }
bool ListControl::Sorted() const { touch(); return l_.sorted; }
// Sorting is stable, so entries equal apart from case keep their relative order. Turning Sorted
// off leaves the current order as it is.
void ListControl::setSorted(bool sorted) {
    touch();
    l_.sorted = sorted;
    if (!sorted) return;
    std::stable_sort(l_.entries.begin(), l_.entries.end(),
                     [](const Entry& a, const Entry& b) { return compareNoCase(a.text, b.text) < 0; });
    notifyContent();
}

// An exact, case-sensitive match; the first match wins, and -1 means none.
int ListControl::findEntry(std::string_view text) const {
    touch();
    for (std::size_t i = 0; i < l_.entries.size(); ++i)
        if (l_.entries[i].text == text) return static_cast<int>(i);
    return -1;
}

bool ListControl::userChoose(std::string_view text) { return userChooseIndex(findEntry(text)); }

// An unknown entry, which userChoose passes as -1, returns false with no events. Click is raised
// even when the entry was already selected.
bool ListControl::userChooseIndex(int index) {
    touch();
    if (index < 0 || index >= ListCount()) return false;
    if (canTakeFocus() && !hasFocus()) SetFocus();
    if (index != l_.listIndex) selectQuietly(index);
    Click();
    return true;
}

void ListControl::defaultKeyDown(int keyCode, int) {
    if (ignoresInput() || l_.entries.empty()) return;
    const int count = static_cast<int>(l_.entries.size());
    int index = l_.listIndex;
    switch (keyCode) {
        case vbKeyDown: index = std::min(index + 1, count - 1); break;
        // With no selection, Up selects the first entry, as Down does (min(-1 + 1, count - 1) =
        // 0).
        case vbKeyUp: index = index < 0 ? 0 : std::max(index - 1, 0); break;
        case vbKeyHome: index = 0; break;
        case vbKeyEnd: index = count - 1; break;
        // Page keys move eight entries and stop at the ends. With 20 entries and ListIndex 15,
        // PageDown selects 19.
        case vbKeyPageDown: index = std::min(index + 8, count - 1); break;
        case vbKeyPageUp: index = std::max(index - 8, 0); break;
        default: return;
    }
    if (index == l_.listIndex) return;
    selectQuietly(index);
    Click();
}

void ListControl::defaultKeyPress(int ascii) {
    // A character selects the next entry that starts with it.
    if (ignoresInput() || ascii < 33 || ascii > 126 || l_.entries.empty()) return;
    const char wanted = upperAscii(static_cast<char>(ascii));
    const int count = static_cast<int>(l_.entries.size());
    for (int step = 1; step <= count; ++step) {
        // The search starts after the current selection and wraps around. For entries "Apple",
        // "Bean", "Avocado" with ListIndex 0, 'a' selects 2, and pressing it again selects 0. If
        // only the selected entry matches, it is reached at the last step and nothing happens.
        const int i = (std::max(l_.listIndex, -1) + step) % count;
        const std::string& t = l_.entries[static_cast<std::size_t>(i)].text;
        if (!t.empty() && upperAscii(t[0]) == wanted) {
            if (i != l_.listIndex) {
                selectQuietly(i);
                Click();
            }
            return;
        }
    }
}

// ---- ComboBox ------------------------------------------------------------------------------

ComboBox::ComboBox(Form& form, std::string name) : ListControl(form, std::move(name), ControlKind::ComboBox) {}

// The list part is reset first, then the edit text, selection, style and drop-down state.
void ComboBox::resetState() {
    ListControl::resetState();
    s_ = State{};
}

int ComboBox::Style() const { touch(); return s_.style; }
void ComboBox::setStyle(int style) {
    touch();
    s_.style = style;
    notify("Style");
}

const std::string& ComboBox::Text() const { touch(); return s_.text; }

void ComboBox::setText(std::string text) {
    touch();
    // In the drop-down list style the text must name an entry. An exact match is tried first, then
    // a case-insensitive one. No match raises 383; a match selects through setListIndex, which
    // raises Click when the selection changes.
    if (s_.style == vbComboDropdownList) {
        int index = findEntry(text);
        for (int i = 0; index < 0 && i < ListCount(); ++i)
            if (compareNoCase(l_.entries[static_cast<std::size_t>(i)].text, text) == 0) index = i;
        if (index < 0) throw vb::RuntimeError(383, "'Text' property is read-only");
        setListIndex(index);
        return;
    }
    setEditText(std::move(text), true);
}

// Any selection in the edit part is dropped.
void ComboBox::setEditText(std::string text, bool fireChange) {
    s_.selStart = 0;
    s_.selLength = 0;
    // The list follows the text: an exact entry is selected, anything else selects none.
    const int match = findEntry(text);
    // ListIndex is assigned directly, not through selectQuietly, so selectionChanged cannot
    // rewrite the text being set, and no Click is raised.
    if (match != l_.listIndex) {
        l_.listIndex = match;
        notify("ListIndex");
    }
    if (text == s_.text) return;
    s_.text = std::move(text);
    notify("Text");
    if (fireChange) Change();
}

void ComboBox::selectionChanged() {
    // Selecting no entry empties the text, in every style.
    std::string text;
    if (l_.listIndex >= 0) text = l_.entries[static_cast<std::size_t>(l_.listIndex)].text;
    if (text == s_.text) return;
    s_.text = std::move(text);
    s_.selStart = 0;
    // After a selection the whole new text is selected: choosing "Paris" gives SelStart 0 and
    // SelLength 5.
    s_.selLength = static_cast<int>(s_.text.size());
    notify("Text");
}

// Clearing the list also empties the edit text, with no Change event.
void ComboBox::listCleared() {
    if (s_.text.empty()) return;
    s_.text.clear();
    s_.selStart = s_.selLength = 0;
    notify("Text");
}

int ComboBox::SelStart() const { touch(); return s_.selStart; }
// The combo selection setters send no notification.
void ComboBox::setSelStart(int start) {
    touch();
    s_.selStart = std::clamp(start, 0, static_cast<int>(s_.text.size()));
    s_.selLength = 0;
}
int ComboBox::SelLength() const { touch(); return s_.selLength; }
void ComboBox::setSelLength(int length) {
    touch();
    s_.selLength = std::clamp(length, 0, static_cast<int>(s_.text.size()) - s_.selStart);
}
std::string ComboBox::SelText() const {
    touch();
    return s_.text.substr(static_cast<std::size_t>(s_.selStart), static_cast<std::size_t>(s_.selLength));
}
bool ComboBox::Locked() const { touch(); return s_.locked; }
void ComboBox::setLocked(bool locked) {
    touch();
    s_.locked = locked;
    notify("Locked");
}
bool ComboBox::DroppedDown() const { touch(); return s_.droppedDown; }

void ComboBox::defaultKeyDown(int keyCode, int shift) {
    // F4 or Alt+Down toggles the list. DropDown is raised only when the list opens, before the
    // state flips.
    if (keyCode == vbKeyF4 || (keyCode == vbKeyDown && (shift & vbAltMask))) {
        if (!s_.droppedDown) DropDown();
        s_.droppedDown = !s_.droppedDown;
        notify("DroppedDown");
        return;
    }
    if (s_.style != vbComboDropdownList && !s_.locked) {
        std::string text = s_.text;
        int start = s_.selStart, length = s_.selLength;
        // The edit works on copies, because setEditText resets the selection. The caret is
        // restored from the copies afterwards.
        EditField edit{text, start, length};
        if (keyCode == vbKeyDelete) {
            if (edit.deleteForward()) {
                setEditText(text, true);
                s_.selStart = start;
            }
            return;
        }
        // Caret keys only move the selection in the edit part; Up, Down and the page keys fall
        // through to list navigation.
        if (keyCode == vbKeyLeft || keyCode == vbKeyRight || keyCode == vbKeyHome || keyCode == vbKeyEnd) {
            edit.move(keyCode, shift);
            s_.selStart = start;
            s_.selLength = length;
            return;
        }
    }
    // The drop-down list style, a locked box, and keys not handled above all use list navigation,
    // which selects an entry and raises Click.
    ListControl::defaultKeyDown(keyCode, shift);
}

void ComboBox::defaultKeyPress(int ascii) {
    // The drop-down list style has no edit part, so a character selects by first letter, as in a
    // list box.
    if (s_.style == vbComboDropdownList) {
        ListControl::defaultKeyPress(ascii);
        return;
    }
    if (s_.locked) return;
    // Enter, line feed and Escape only close the list; they are never inserted.
    if (ascii == 13 || ascii == 10 || ascii == 27) {
        s_.droppedDown = false;
        return;
    }
    std::string text = s_.text;
    int start = s_.selStart, length = s_.selLength;
    EditField edit{text, start, length};
    bool changed = false;
    if (ascii == 8) {
        changed = edit.backspace();
    } else if (ascii >= 32 && ascii != 127) {
        std::string ch;
        appendUtf8(ch, static_cast<char32_t>(ascii));
        // MaxLength is not applied here: the limit passed is 0.
        changed = edit.replace(ch, 0);
    }
    if (!changed) return;
    // setEditText raises Change and reselects the entry matching the new text. The caret then goes
    // back to where the edit left it.
    setEditText(text, true);
    s_.selStart = start;
    s_.selLength = 0;
}

// ---- ListBox ---------------------------------------------------------------------------------

ListBox::ListBox(Form& form, std::string name) : ListControl(form, std::move(name), ControlKind::ListBox) {}

void ListBox::resetState() {
    ListControl::resetState();
    topIndex_ = 0;
}

// The selected entry's text, or "" when nothing is selected.
std::string ListBox::Text() const {
    touch();
    return l_.listIndex >= 0 ? l_.entries[static_cast<std::size_t>(l_.listIndex)].text : std::string();
}

int ListBox::TopIndex() const { touch(); return topIndex_; }
// Clamped to the existing entries; with an empty list it is 0.
void ListBox::setTopIndex(int index) {
    touch();
    topIndex_ = std::clamp(index, 0, std::max(0, ListCount() - 1));
    notify("TopIndex");
}

// ---- CommandButton -------------------------------------------------------------------------------

CommandButton::CommandButton(Form& form, std::string name)
    : Control(form, std::move(name), ControlKind::CommandButton) {
    // Buttons start with the button face colours, and resets keep them because they are set as the
    // defaults.
    setDefaultColors(vbButtonText, vbButtonFace);
}

void CommandButton::resetState() {
    Control::resetState();
    s_ = State{};
}

const std::string& CommandButton::Caption() const { touch(); return s_.caption; }
void CommandButton::setCaption(std::string caption) {
    touch();
    if (s_.caption == caption) return;
    s_.caption = std::move(caption);
    notify("Caption");
}
bool CommandButton::Default() const { touch(); return s_.isDefault; }
void CommandButton::setDefault(bool isDefault) {
    touch();
    // One default button per form, as in the legacy toolkit.
    if (isDefault)
        for (Control* c : Parent().Controls())
            if (auto* b = dynamic_cast<CommandButton*>(c); b && b != this) b->s_.isDefault = false;
    s_.isDefault = isDefault;
    notify("Default");
}
bool CommandButton::Cancel() const { touch(); return s_.isCancel; }
void CommandButton::setCancel(bool isCancel) {
    touch();
    // Like Default: setting Cancel clears the flag on every other command button of the form.
    if (isCancel)
        for (Control* c : Parent().Controls())
            if (c != this && c->kind() == ControlKind::CommandButton) static_cast<CommandButton*>(c)->s_.isCancel = false;
    s_.isCancel = isCancel;
    notify("Cancel");
}
const std::string& CommandButton::Picture() const { touch(); return s_.picture; }
void CommandButton::setPicture(std::string picture) {
    touch();
    s_.picture = std::move(picture);
    notify("Picture");
}

void CommandButton::defaultKeyPress(int ascii) {
    // A button with the focus is pressed by Enter (after KeyPress, so a filter that
    // cancels the key also cancels the click).
    if (ascii == 13) Click();
}

void CommandButton::defaultKeyUp(int keyCode, int shift) {
    // Space on release with no modifier presses the button.
    if (keyCode == vbKeySpace && shift == 0) Click();
}

// ---- OptionButton ----------------------------------------------------------------------------------

OptionButton::OptionButton(Form& form, std::string name)
    : Control(form, std::move(name), ControlKind::OptionButton) {
    setDefaultColors(vbButtonText, vbButtonFace);
}

void OptionButton::resetState() {
    Control::resetState();
    s_ = State{};
}

const std::string& OptionButton::Caption() const { touch(); return s_.caption; }
void OptionButton::setCaption(std::string caption) {
    touch();
    s_.caption = std::move(caption);
    notify("Caption");
}
bool OptionButton::Value() const { touch(); return s_.value; }

// Clearing affects only this option and raises no Click. Setting calls choose(true), which raises
// Click; an option already chosen returns earlier and raises nothing.
void OptionButton::setValue(bool value) {
    touch();
    if (value == s_.value) return;
    if (!value) {
        s_.value = false;
        notify("Value");
        return;
    }
    choose(true);
}

// The group is the set of options with the same Container, so options in different frames, or
// directly on the form (nullptr), are chosen independently. Clearing the others before setting
// this one keeps at most one option of the group chosen.
void OptionButton::choose(bool raiseClick) {
    Frame* group = Container();
    for (Control* c : Parent().Controls()) {
        auto* o = dynamic_cast<OptionButton*>(c);
        if (!o || o == this || o->Container() != group || !o->s_.value) continue;
        o->s_.value = false;
        o->notify("Value");
    }
    const bool changed = !s_.value;
    s_.value = true;
    if (changed) notify("Value");
    // Click is raised whenever asked, even when the option was already chosen.
    if (raiseClick) Click();
}

// Click is not raised here: userClick raises it after this returns true.
bool OptionButton::defaultClick() {
    choose(false);
    return true;
}

void OptionButton::defaultKeyDown(int keyCode, int) {
    // Arrow keys move to the previous / next option of the group and choose it.
    const bool forward = keyCode == vbKeyDown || keyCode == vbKeyRight;
    const bool backward = keyCode == vbKeyUp || keyCode == vbKeyLeft;
    if (!forward && !backward) return;
    std::vector<OptionButton*> group;
    // The group is built in tab order and holds only options that can take the focus. An option
    // that is itself hidden or disabled, or a group of one, makes the arrows do nothing.
    for (Control* c : Parent().tabOrder())
        if (auto* o = dynamic_cast<OptionButton*>(c); o && o->Container() == Container() && o->canTakeFocus())
            group.push_back(o);
    const auto self = std::find(group.begin(), group.end(), this);
    if (group.size() < 2 || self == group.end()) return;
    const std::size_t at = static_cast<std::size_t>(self - group.begin());
    // Wraps around: in a group of 3, Down from position 2 goes to (2 + 1) % 3 = 0, and Up from 0
    // goes to (0 + 2) % 3 = 2.
    OptionButton* next = group[(at + (forward ? 1 : group.size() - 1)) % group.size()];
    next->SetFocus();
    next->choose(true);
}

void OptionButton::defaultKeyUp(int keyCode, int shift) {
    // Space with no modifier chooses the option and raises Click.
    if (keyCode == vbKeySpace && shift == 0) choose(true);
}

// ---- CheckBox ---------------------------------------------------------------------------------------

CheckBox::CheckBox(Form& form, std::string name) : Control(form, std::move(name), ControlKind::CheckBox) {
    setDefaultColors(vbButtonText, vbButtonFace);
}

void CheckBox::resetState() {
    Control::resetState();
    s_ = State{};
}

const std::string& CheckBox::Caption() const { touch(); return s_.caption; }
void CheckBox::setCaption(std::string caption) {
    touch();
    s_.caption = std::move(caption);
    notify("Caption");
}
int CheckBox::Value() const { touch(); return s_.value; }
void CheckBox::setValue(int value) {
    touch();
    // Only vbUnchecked through vbGrayed are accepted; anything else raises 380.
    if (value < vbUnchecked || value > vbGrayed) throw vb::RuntimeError(380, "Invalid property value");
    if (value == s_.value) return;
    s_.value = value;
    notify("Value");
    // A change made from code raises Click as well.
    Click();
}

bool CheckBox::defaultClick() {
    // Checked becomes Unchecked, and any other value, Grayed included, becomes Checked.
    s_.value = s_.value == vbChecked ? vbUnchecked : vbChecked;
    notify("Value");
    return true;
}

void CheckBox::defaultKeyUp(int keyCode, int shift) {
    if (keyCode != vbKeySpace || shift != 0) return;
    // Toggles as a click would, then raises Click, since no userClick is running.
    defaultClick();
    Click();
}

// ---- Label, Frame, Image, Menu ------------------------------------------------------------------------

Label::Label(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Label) {
    setDefaultColors(vbButtonText, vbButtonFace);
}

void Label::resetState() {
    Control::resetState();
    s_ = State{};
}

const std::string& Label::Caption() const { touch(); return s_.caption; }
void Label::setCaption(std::string caption) {
    touch();
    if (s_.caption == caption) return;
    s_.caption = std::move(caption);
    notify("Caption");
}
int Label::Alignment() const { touch(); return s_.alignment; }
void Label::setAlignment(int alignment) {
    touch();
    s_.alignment = alignment;
    notify("Alignment");
}
bool Label::AutoSize() const { touch(); return s_.autoSize; }
// AutoSize and WordWrap are stored without notification.
void Label::setAutoSize(bool autoSize) { touch(); s_.autoSize = autoSize; }
bool Label::WordWrap() const { touch(); return s_.wordWrap; }
void Label::setWordWrap(bool wordWrap) { touch(); s_.wordWrap = wordWrap; }
int Label::BackStyle() const { touch(); return s_.backStyle; }
void Label::setBackStyle(int style) {
    touch();
    s_.backStyle = style;
    notify("BackStyle");
}

Frame::Frame(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Frame) {
    setDefaultColors(vbButtonText, vbButtonFace);
}

void Frame::resetState() {
    Control::resetState();
    caption_.clear();
}

const std::string& Frame::Caption() const { touch(); return caption_; }
void Frame::setCaption(std::string caption) {
    touch();
    caption_ = std::move(caption);
    notify("Caption");
}

// Scans every control of the form for those whose Container is this frame. Only direct children
// are returned; controls in nested frames are not.
std::vector<Control*> Frame::children() const {
    touch();
    std::vector<Control*> out;
    for (Control* c : Parent().Controls())
        if (c->Container() == this) out.push_back(c);
    return out;
}

Image::Image(Form& form, std::string name) : Control(form, std::move(name), ControlKind::Image) {}

// Clears the picture and Stretch after the shared reset.
void Image::resetState() {
    Control::resetState();
    picture_.clear();
    stretch_ = false;
}

const std::string& Image::Picture() const { touch(); return picture_; }
void Image::setPicture(std::string picture) {
    touch();
    picture_ = std::move(picture);
    notify("Picture");
}
bool Image::Stretch() const { touch(); return stretch_; }
void Image::setStretch(bool stretch) { touch(); stretch_ = stretch; }

Menu::Menu(Form& form, std::string name, Menu* parentMenu)
    : Control(form, std::move(name), ControlKind::Menu), parentMenu_(parentMenu) {
    // Registers with its parent menu, so a parent lists its entries in construction order; a
    // top-level menu has no parent.
    if (parentMenu_) parentMenu_->entries_.push_back(this);
}

void Menu::resetState() {
    Control::resetState();
    s_ = State{};
}

const std::string& Menu::Caption() const { touch(); return s_.caption; }
void Menu::setCaption(std::string caption) {
    touch();
    s_.caption = std::move(caption);
    notify("Caption");
}
bool Menu::Checked() const { touch(); return s_.checked; }
void Menu::setChecked(bool checked) {
    touch();
    s_.checked = checked;
    notify("Checked");
}

}  // namespace forms
