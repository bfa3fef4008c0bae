/*
 * Implements the report-style list view. ListView owns its columns and items through two
 * collections of unique_ptr, and each column, item and sub-item keeps a pointer back to the
 * ListView so a visible change can trigger contentChangedNow. The 1-based index fields are
 * rewritten by renumber after inserts, removals and sorts, and ListItemCollection also increases
 * revision then. The selection is a raw pointer, selected_, into the items; it is cleared before
 * its item is erased. The scroll position firstVisible and the row and header heights drive
 * EnsureVisible, keyboard paging and the computed click points.
 */
#include "platform/forms/ListView.h"

#include <algorithm>
#include <cctype>

#include "platform/forms/Form.h"
#include "platform/vb/Variant.h"

namespace forms {

namespace {

// Both heights feed visibleItemCount, clickPoint and userClickItem.
constexpr int kItemHeight = 255;    // twips per report row
constexpr int kHeaderHeight = 300;  // twips of the column header bar

// Lets columnText return a reference for a sub-item that was never created.
const std::string kEmpty;

// Compares byte by byte with ASCII case folded. When one string is a prefix of the other, the
// shorter sorts first: "ab" against "ABC" gives -1.
int compareNoCase(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int ca = std::tolower(static_cast<unsigned char>(a[i]));
        const int cb = std::tolower(static_cast<unsigned char>(b[i]));
        if (ca != cb) return ca < cb ? -1 : 1;
    }
    return a.size() < b.size() ? -1 : a.size() > b.size() ? 1 : 0;
}

// With lvwPartial the candidate only has to start with wanted ("Apple" matches "ap"), and an empty
// wanted matches everything. Any other match value needs the whole text to be equal.
bool matches(std::string_view candidate, std::string_view wanted, int match) {
    if (match == lvwPartial) {
        if (candidate.size() < wanted.size()) return false;
        return compareNoCase(candidate.substr(0, wanted.size()), wanted) == 0;
    }
    return compareNoCase(candidate, wanted) == 0;
}

[[noreturn]] void indexOutOfBounds() { throw vb::RuntimeError(35600, "Index out of bounds"); }

}  // namespace

// ---- ColumnHeader, ListSubItem, ListItem ---------------------------------------------------

void ColumnHeader::setText(std::string text) {
    text_ = std::move(text);
    // Every visible setter on a child reports to its ListView, so the change shows at once.
    owner_->contentChangedNow();
}

void ColumnHeader::setWidth(int twips) {
    // A negative width becomes 0.
    width_ = std::max(0, twips);
    owner_->contentChangedNow();
}

void ColumnHeader::setAlignment(int alignment) {
    alignment_ = alignment;
    owner_->contentChangedNow();
}

void ListSubItem::setText(std::string text) {
    text_ = std::move(text);
    owner_->contentChangedNow();
}

void ListSubItem::setForeColor(OleColor color) {
    foreColor_ = color;
    owner_->contentChangedNow();
}

void ListSubItem::setBold(bool bold) {
    bold_ = bold;
    owner_->contentChangedNow();
}

// Tool tips change nothing drawn, so there is no content notification.
void ListSubItem::setToolTipText(std::string text) { toolTip_ = std::move(text); }

void ListItem::setText(std::string text) {
    text_ = std::move(text);
    owner_->contentChangedNow();
}

void ListItem::setTag(std::string tag) { tag_ = std::move(tag); }

void ListItem::checkSubItem(int i) const {
    // Column 0 is the item's own text, so a valid sub-item index runs from 1 to the column count
    // minus 1. With three columns only 1 and 2 are valid; with zero or one column, none is.
    if (i < 1 || i >= owner_->columns_.Count()) throw vb::RuntimeError(380, "Invalid property value");
}

std::string ListItem::SubItems(int i) const {
    checkSubItem(i);
    const std::size_t at = static_cast<std::size_t>(i - 1);
    // Reading never creates sub-item objects.
    return at < subItems_.size() ? subItems_[at]->Text() : std::string();
}

void ListItem::setSubItems(int i, std::string text) {
    // The check runs first so a bad index raises 380 rather than the 35600 that ListSubItems
    // raises.
    checkSubItem(i);
    ListSubItems(i).setText(std::move(text));
}

ListSubItem& ListItem::ListSubItems(int i) {
    if (i < 1 || i >= owner_->columns_.Count()) indexOutOfBounds();
    // Sub-item objects are created on demand up to i: ListSubItems(3) on a fresh item creates
    // three of them, and subItemCount then reports 3.
    while (static_cast<int>(subItems_.size()) < i)
        subItems_.push_back(std::unique_ptr<ListSubItem>(new ListSubItem(*owner_)));
    return *subItems_[static_cast<std::size_t>(i - 1)];
}

// Used by sorting and by FindItem. A column with no sub-item object gives "".
const std::string& ListItem::columnText(int column) const {
    if (column == 0) return text_;
    const std::size_t at = static_cast<std::size_t>(column - 1);
    return at < subItems_.size() ? subItems_[at]->Text() : kEmpty;
}

void ListItem::setForeColor(OleColor color) {
    foreColor_ = color;
    owner_->contentChangedNow();
}

void ListItem::setBold(bool bold) {
    bold_ = bold;
    owner_->contentChangedNow();
}

void ListItem::setToolTipText(std::string text) { toolTip_ = std::move(text); }

// There is at most one selected item, identified by pointer.
bool ListItem::Selected() const { return owner_->selected_ == this; }

void ListItem::setSelected(bool selected) {
    // Deselecting an item that is not selected leaves the selection alone.
    if (selected) owner_->setSelectedItem(this);
    else if (Selected()) owner_->setSelectedItem(nullptr);
}

void ListItem::EnsureVisible() {
    ListView& lv = *owner_;
    const int visible = lv.visibleItemCount();
    int first = lv.s_.firstVisible;
    if (index_ < first) first = index_;
    else if (index_ >= first + visible) first = index_ - visible + 1;
    if (first == lv.s_.firstVisible) return;
    lv.s_.firstVisible = first;
    lv.notify("TopIndex");
}

// ---- collections --------------------------------------------------------------------------------

ColumnHeader& ColumnHeaderCollection::Add(std::string text, int width, int alignment, std::string key, int index) {
    const int count = Count();
    // index -1 or any other negative value appends; 1..count+1 inserts before that position; 0 or
    // anything past count+1 raises 35600.
    if (index > count + 1 || index == 0) indexOutOfBounds();
    auto column = std::unique_ptr<ColumnHeader>(new ColumnHeader(owner_, 0));
    column->text_ = std::move(text);
    column->width_ = width < 0 ? 1440 : width;
    column->alignment_ = alignment;
    column->key_ = std::move(key);
    ColumnHeader& ref = *column;
    if (index < 0) columns_.push_back(std::move(column));
    else columns_.insert(columns_.begin() + (index - 1), std::move(column));
    renumber();
    owner_.contentChangedNow();
    return ref;
}

ColumnHeader& ColumnHeaderCollection::Item(int index) const {
    if (index < 1 || index > Count()) indexOutOfBounds();
    return *columns_[static_cast<std::size_t>(index - 1)];
}

void ColumnHeaderCollection::Remove(int index) {
    if (index < 1 || index > Count()) indexOutOfBounds();
    columns_.erase(columns_.begin() + (index - 1));
    renumber();
    owner_.contentChangedNow();
}

void ColumnHeaderCollection::Clear() {
    columns_.clear();
    owner_.contentChangedNow();
}

void ColumnHeaderCollection::renumber() {
    for (std::size_t i = 0; i < columns_.size(); ++i) columns_[i]->index_ = static_cast<int>(i) + 1;
}

ListItem& ListItemCollection::Add(std::string text, std::string key, int index) {
    const int count = Count();
    if (index > count + 1 || index == 0) indexOutOfBounds();
    // An empty key skips both checks, so any number of items may have no key. A key of digits
    // only, such as "42", raises 35603.
    if (!key.empty()) {
        if (std::all_of(key.begin(), key.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); }))
            throw vb::RuntimeError(35603, "Invalid key");
        if (find(key)) throw vb::RuntimeError(35602, "Key is not unique in collection");
    }
    auto item = std::unique_ptr<ListItem>(new ListItem(owner_, std::move(text), std::move(key)));
    ListItem& ref = *item;
    // When the list is sorted, the index argument only passes the range check and does not set the
    // position. upper_bound puts the new item after its equals: adding "B" to a, b, b, c puts it
    // at position 3 (0-based).
    std::size_t at = index < 0 ? items_.size() : static_cast<std::size_t>(index - 1);
    if (owner_.s_.sorted) {
        // A sorted list places the item after its equals.
        at = static_cast<std::size_t>(
            std::upper_bound(items_.begin(), items_.end(), item,
                             [this](const std::unique_ptr<ListItem>& a, const std::unique_ptr<ListItem>& b) {
                                 return owner_.lessForSort(*a, *b);
                             }) -
            items_.begin());
    }
    items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
    // Items before the insertion point keep their indexes.
    renumber(static_cast<int>(at));
    owner_.contentChangedNow();
    // As the legacy list view does, the first item of an empty list becomes
    // the selected item: Enter and double click work without a Down first.
    if (!owner_.selected_ && items_.size() == 1) {
        owner_.selected_ = &ref;
        owner_.notify("SelectedItem");
    }
    return ref;
}

ListItem& ListItemCollection::Item(int index) const {
    if (index < 1 || index > Count()) indexOutOfBounds();
    return *items_[static_cast<std::size_t>(index - 1)];
}

// A linear, case-sensitive search on the exact key.
ListItem* ListItemCollection::find(std::string_view key) const {
    if (key.empty()) return nullptr;
    for (const auto& item : items_)
        if (item->Key() == key) return item.get();
    return nullptr;
}

void ListItemCollection::Remove(int index) {
    if (index < 1 || index > Count()) indexOutOfBounds();
    ListItem* item = items_[static_cast<std::size_t>(index - 1)].get();
    // The selection is cleared before the erase, so selected_ never points at a freed item.
    if (owner_.selected_ == item) {
        owner_.selected_ = nullptr;
        owner_.notify("SelectedItem");
    }
    items_.erase(items_.begin() + (index - 1));
    renumber(index - 1);
    // Keeps the top row within 1..Count, or 1 when the list is empty. With five items and the top
    // at 5, removing one makes the top 4.
    owner_.s_.firstVisible = std::clamp(owner_.s_.firstVisible, 1, std::max(1, Count()));
    owner_.contentChangedNow();
}

void ListItemCollection::Clear() {
    if (owner_.selected_) {
        owner_.selected_ = nullptr;
        owner_.notify("SelectedItem");
    }
    dropAll();
    owner_.s_.firstVisible = 1;
    owner_.contentChangedNow();
}

// Sends no notification; Clear and resetState do that themselves.
void ListItemCollection::dropAll() {
    items_.clear();
    ++revision_;
}

void ListItemCollection::renumber(int from) {
    // Increases on every renumber, including after a sort.
    ++revision_;
    for (std::size_t i = static_cast<std::size_t>(from); i < items_.size(); ++i)
        items_[i]->index_ = static_cast<int>(i) + 1;
}

// ---- ListView ----------------------------------------------------------------------------------------

ListView::ListView(Form& form, std::string name)
    : Control(form, std::move(name), ControlKind::ListView), columns_(*this), items_(*this) {
    setDefaultSize(4800, 3000);
}

ListView::~ListView() = default;

void ListView::resetState() {
    Control::resetState();
    // Cleared before dropAll so the pointer never outlives its item.
    selected_ = nullptr;
    items_.dropAll();
    columns_.columns_.clear();
    s_ = State{};
}

int ListView::View() const { touch(); return s_.view; }
void ListView::setView(int view) { touch(); s_.view = view; notify("View"); }
bool ListView::FullRowSelect() const { touch(); return s_.fullRowSelect; }
void ListView::setFullRowSelect(bool on) { touch(); s_.fullRowSelect = on; notify("FullRowSelect"); }
bool ListView::GridLines() const { touch(); return s_.gridLines; }
void ListView::setGridLines(bool on) { touch(); s_.gridLines = on; notify("GridLines"); }
bool ListView::HideSelection() const { touch(); return s_.hideSelection; }
void ListView::setHideSelection(bool on) { touch(); s_.hideSelection = on; notify("HideSelection"); }
bool ListView::HideColumnHeaders() const { touch(); return s_.hideColumnHeaders; }
void ListView::setHideColumnHeaders(bool on) { touch(); s_.hideColumnHeaders = on; notify("HideColumnHeaders"); }
bool ListView::MultiSelect() const { touch(); return s_.multiSelect; }
// MultiSelect and LabelEdit are only stored, so they send no notification.
void ListView::setMultiSelect(bool on) { touch(); s_.multiSelect = on; }
int ListView::LabelEdit() const { touch(); return s_.labelEdit; }
void ListView::setLabelEdit(int mode) { touch(); s_.labelEdit = mode; }

bool ListView::Sorted() const { touch(); return s_.sorted; }
void ListView::setSorted(bool sorted) {
    touch();
    s_.sorted = sorted;
    // Each of the three sort setters re-sorts at once. Turning Sorted off keeps the current order.
    applySort();
}
int ListView::SortKey() const { touch(); return s_.sortKey; }
void ListView::setSortKey(int column) {
    touch();
    s_.sortKey = std::max(0, column);
    applySort();
}
int ListView::SortOrder() const { touch(); return s_.sortOrder; }
void ListView::setSortOrder(int order) {
    touch();
    s_.sortOrder = order;
    applySort();
}

bool ListView::lessForSort(const ListItem& a, const ListItem& b) const {
    const int c = compareNoCase(a.columnText(s_.sortKey), b.columnText(s_.sortKey));
    // Equal texts are never "less" in either order, so they stay as they were.
    return s_.sortOrder == lvwDescending ? c > 0 : c < 0;
}

void ListView::applySort() {
    if (!s_.sorted || items_.items_.size() < 2) return;
    // Only the unique_ptrs move, not the ListItem objects, so selected_ still names the same item
    // after sorting.
    std::stable_sort(items_.items_.begin(), items_.items_.end(),
                     [this](const std::unique_ptr<ListItem>& a, const std::unique_ptr<ListItem>& b) {
                         return lessForSort(*a, *b);
                     });
    items_.renumber();
    notifyContent();
}

ListItem* ListView::SelectedItem() const { touch(); return selected_; }

void ListView::setSelectedItem(ListItem* item) {
    touch();
    // Setting the same item again raises no notification.
    if (item == selected_) return;
    selected_ = item;
    notify("SelectedItem");
}

ListItem* ListView::FindItem(std::string_view text, int where, int start, int match) const {
    touch();
    const int count = items_.Count();
    // An empty list returns before start is checked, so a bad start raises 35600 only when the
    // list has items.
    if (count == 0) return nullptr;
    if (start < 1 || start > count) indexOutOfBounds();
    for (int i = start; i <= count; ++i) {
        ListItem& item = items_.Item(i);
        if (where == lvwTag) {
            if (matches(item.Tag(), text, match)) return &item;
        } else if (where == lvwSubItem) {
            // Only sub-item objects that already exist are searched.
            for (int s = 1; s <= item.subItemCount(); ++s)
                if (matches(item.columnText(s), text, match)) return &item;
        } else if (matches(item.Text(), text, match)) {
            return &item;
        }
    }
    return nullptr;
}

int ListView::firstVisibleIndex() const { touch(); return s_.firstVisible; }

int ListView::visibleItemCount() const {
    // Subtracts the header and 60 twips, then counts whole rows: Height 3000 gives (3000 − 300 −
    // 60) / 255 = 10.
    const int height = Height() - (s_.hideColumnHeaders ? 0 : kHeaderHeight) - 60;
    return std::max(1, height / kItemHeight);
}

void ListView::selectByUser(ListItem* item) {
    // ItemClick fires even when the item was already selected. nullptr clears the selection with
    // no event.
    setSelectedItem(item);
    if (!item) return;
    item->EnsureVisible();
    ItemClick(*item);
}

void ListView::clickPoint(float& x, float& y) const {
    x = static_cast<float>(Width()) / 2;
    const int header = s_.hideColumnHeaders ? 0 : kHeaderHeight;
    const int row = selected_ ? selected_->Index() - s_.firstVisible : 0;
    // Aims at the middle of the selected item's row, or the first visible row when nothing is
    // selected. Item 3 with the top at 1 gives 300 + 2·255 + 127 = 937.
    y = static_cast<float>(header + row * kItemHeight + kItemHeight / 2);
}

void ListView::userClickItem(int index) {
    touch();
    // A bad index raises 35600 before any event fires.
    ListItem& item = items_.Item(index);
    if (canTakeFocus() && !hasFocus()) SetFocus();
    // Scrolls first, so y falls on a visible row.
    item.EnsureVisible();
    const float x = static_cast<float>(Width()) / 2;
    const int header = s_.hideColumnHeaders ? 0 : kHeaderHeight;
    const float y = static_cast<float>(header + (index - s_.firstVisible) * kItemHeight + kItemHeight / 2);
    MouseDown(vbLeftButton, 0, x, y);
    // An event handler may unload the form, so each later step checks that the form is still
    // loaded.
    if (!Parent().isLoaded()) return;
    selectByUser(&item);
    if (!Parent().isLoaded()) return;
    MouseUp(vbLeftButton, 0, x, y);
    if (!Parent().isLoaded()) return;
    Click();
}

void ListView::userClickColumn(int index) {
    touch();
    // Only raises ColumnClick; the items are not re-sorted here.
    ColumnClick(columns_.Item(index));
}

void ListView::defaultKeyDown(int keyCode, int) {
    const int count = items_.Count();
    if (count == 0) return;
    // With no selection index is 0, so Down and Up both go to item 1.
    int index = selected_ ? selected_->Index() : 0;
    const int page = visibleItemCount();
    switch (keyCode) {
        case vbKeyDown: index = index == 0 ? 1 : std::min(index + 1, count); break;
        case vbKeyUp: index = std::max(index - 1, 1); break;
        case vbKeyHome: index = 1; break;
        case vbKeyEnd: index = count; break;
        // A page is visibleItemCount rows: with 10 rows, PageDown from item 5 of 12 stops at 12.
        case vbKeyPageDown: index = std::min(index + page, count); break;
        case vbKeyPageUp: index = std::max(index - page, 1); break;
        default: return;
    }
    ListItem* item = &items_.Item(index);
    // Moving onto the item that is already selected raises no ItemClick.
    if (item == selected_) return;
    selectByUser(item);
}

}  // namespace forms
