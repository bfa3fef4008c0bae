#pragma once
// The list view in report view: column headers, items with sub-items, tags,
// per-sub-item colour, boldness and tool tip, selection, sorting and search.
// Items, sub-items and columns are 1-based, as in the legacy control; sub-item
// i is column i (column 0 is the item's own text).

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/forms/Control.h"

namespace forms {

class ListView;

class ColumnHeader {
public:
    int Index() const { return index_; }
    /// The sub-item shown in this column (Index - 1).
    int SubItemIndex() const { return index_ - 1; }
    const std::string& Text() const { return text_; }
    void setText(std::string text);
    /// Width in twips.
    int Width() const { return width_; }
    void setWidth(int twips);
    /// lvwColumnLeft, lvwColumnRight or lvwColumnCenter.
    int Alignment() const { return alignment_; }
    void setAlignment(int alignment);
    const std::string& Key() const { return key_; }
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

private:
    friend class ListView;
    friend class ColumnHeaderCollection;
    ColumnHeader(ListView& owner, int index) : owner_(&owner), index_(index) {}
    ListView* owner_;
    int index_;
    std::string text_, key_, tag_;
    int width_ = 1440;
    int alignment_ = lvwColumnLeft;
};

class ListSubItem {
public:
    const std::string& Text() const { return text_; }
    void setText(std::string text);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor color);
    bool Bold() const { return bold_; }
    void setBold(bool bold);
    const std::string& ToolTipText() const { return toolTip_; }
    void setToolTipText(std::string text);
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }

private:
    friend class ListItem;
    explicit ListSubItem(ListView& owner) : owner_(&owner) {}
    ListView* owner_;
    std::string text_, toolTip_, tag_;
    OleColor foreColor_ = vbWindowText;
    bool bold_ = false;
};

class ListItem {
public:
    /// Position in the list, 1-based (changes when the list is sorted).
    int Index() const { return index_; }
    const std::string& Text() const { return text_; }
    void setText(std::string text);
    const std::string& Key() const { return key_; }
    const std::string& Tag() const { return tag_; }
    void setTag(std::string tag);
    /// Text of sub-item i (1 to column count - 1); "" when never set.
    /// RuntimeError 380 outside that range.
    std::string SubItems(int i) const;
    void setSubItems(int i, std::string text);
    /// The sub-item object, for its colour, boldness and tool tip.
    ListSubItem& ListSubItems(int i);
    OleColor ForeColor() const { return foreColor_; }
    void setForeColor(OleColor color);
    bool Bold() const { return bold_; }
    void setBold(bool bold);
    const std::string& ToolTipText() const { return toolTip_; }
    void setToolTipText(std::string text);
    bool Selected() const;
    /// Selecting an item makes it the list's SelectedItem (no ItemClick).
    void setSelected(bool selected);
    /// Scrolls the list so that the item is shown.
    void EnsureVisible();
    ListView& owner() const { return *owner_; }
    /// Number of sub-item objects the item holds (for the front end).
    int subItemCount() const { return static_cast<int>(subItems_.size()); }

private:
    friend class ListView;
    friend class ListItemCollection;
    ListItem(ListView& owner, std::string text, std::string key)
        : owner_(&owner), text_(std::move(text)), key_(std::move(key)) {}
    void checkSubItem(int i) const;
    const std::string& columnText(int column) const;

    ListView* owner_;
    int index_ = 0;
    std::string text_, key_, tag_, toolTip_;
    std::vector<std::unique_ptr<ListSubItem>> subItems_;  // [0] is sub-item 1
    OleColor foreColor_ = vbWindowText;
    bool bold_ = false;
};

class ColumnHeaderCollection {
public:
    /// Adds a column at the end (or before index, 1-based). Width -1 gives the default 1440.
    ColumnHeader& Add(std::string text = {}, int width = -1, int alignment = lvwColumnLeft,
                      std::string key = {}, int index = -1);
    int Count() const { return static_cast<int>(columns_.size()); }
    /// 1-based; RuntimeError 35600 ("Index out of bounds") outside.
    ColumnHeader& Item(int index) const;
    ColumnHeader& operator()(int index) const { return Item(index); }
    void Remove(int index);
    void Clear();

private:
    friend class ListView;
    explicit ColumnHeaderCollection(ListView& owner) : owner_(owner) {}
    void renumber();
    ListView& owner_;
    std::vector<std::unique_ptr<ColumnHeader>> columns_;
};

class ListItemCollection {
public:
    /// Adds an item at the end (or before index, 1-based; in sort order when
    /// the list is Sorted). A key must be unique and not a number (RuntimeError
    /// 35602 / 35603); an empty key means none. The first item added to an
    /// empty list without a selection becomes the selected item (no ItemClick);
    /// the selection then stays with that item when the list is sorted.
    ListItem& Add(std::string text = {}, std::string key = {}, int index = -1);
    int Count() const { return static_cast<int>(items_.size()); }
    /// 1-based; RuntimeError 35600 ("Index out of bounds") outside.
    ListItem& Item(int index) const;
    ListItem& operator()(int index) const { return Item(index); }
    /// The item with this key, nullptr when none.
    ListItem* find(std::string_view key) const;
    void Remove(int index);
    void Clear();
    /// Changes whenever items are added, removed or put in another order (not
    /// when their texts change): whoever keeps an index of the items tells by
    /// it that the index must be made again.
    std::uint64_t revision() const { return revision_; }

private:
    friend class ListView;
    explicit ListItemCollection(ListView& owner) : owner_(owner) {}
    void renumber(int from = 0);
    void dropAll();
    ListView& owner_;
    std::vector<std::unique_ptr<ListItem>> items_;
    std::uint64_t revision_ = 1;
};

class ListView : public Control {
public:
    ListView(Form& form, std::string name);
    ~ListView() override;

    ColumnHeaderCollection& ColumnHeaders() { touch(); return columns_; }
    const ColumnHeaderCollection& ColumnHeaders() const { touch(); return columns_; }
    ListItemCollection& ListItems() { touch(); return items_; }
    const ListItemCollection& ListItems() const { touch(); return items_; }

    /// lvwIcon .. lvwReport (only the report view is drawn).
    int View() const;
    void setView(int view);
    bool FullRowSelect() const;
    void setFullRowSelect(bool on);
    bool GridLines() const;
    void setGridLines(bool on);
    bool HideSelection() const;
    void setHideSelection(bool on);
    bool HideColumnHeaders() const;
    void setHideColumnHeaders(bool on);
    bool MultiSelect() const;
    void setMultiSelect(bool on);
    /// 0 automatic, 1 manual (label editing; stored for the front end).
    int LabelEdit() const;
    void setLabelEdit(int mode);

    /// When Sorted, the items are kept in order of column SortKey (0 = item
    /// text), compared as text without regard to case; equal items keep their order.
    bool Sorted() const;
    void setSorted(bool sorted);
    int SortKey() const;
    void setSortKey(int column);
    int SortOrder() const;
    void setSortOrder(int order);

    /// The selected item, nullptr when none.
    ListItem* SelectedItem() const;
    /// Selects an item (nullptr clears) without raising ItemClick.
    void setSelectedItem(ListItem* item);
    /// The first item, from item start (1-based), whose text (lvwText), any
    /// sub-item (lvwSubItem) or tag (lvwTag) equals text (lvwWholeWord) or
    /// starts with it (lvwPartial), without regard to case; nullptr when none.
    ListItem* FindItem(std::string_view text, int where = lvwText, int start = 1,
                       int match = lvwWholeWord) const;
    /// Index of the first item shown (scroll position), 1-based.
    int firstVisibleIndex() const;
    /// Number of items that fit in the list's height (at least 1).
    int visibleItemCount() const;

    Event<void(ListItem& Item)> ItemClick;
    Event<void(ColumnHeader& Column)> ColumnClick;

    /// A left click on item index (1-based): focus, MouseDown, selection,
    /// ItemClick, MouseUp, Click.
    void userClickItem(int index);
    /// A click on a column header (1-based): ColumnClick.
    void userClickColumn(int index);

    bool isFocusableKind() const override { return true; }

protected:
    void resetState() override;
    void defaultKeyDown(int keyCode, int shift) override;
    void clickPoint(float& x, float& y) const override;

private:
    friend class ListItem;
    friend class ListSubItem;
    friend class ColumnHeader;
    friend class ListItemCollection;
    friend class ColumnHeaderCollection;
    void contentChangedNow() { notifyContent(); }
    void applySort();
    bool lessForSort(const ListItem& a, const ListItem& b) const;
    void selectByUser(ListItem* item);

    ColumnHeaderCollection columns_;
    ListItemCollection items_;
    ListItem* selected_ = nullptr;
    struct State {
        int view = lvwReport;
        bool fullRowSelect = false, gridLines = false, hideSelection = true;
        bool hideColumnHeaders = false, multiSelect = false;
        int labelEdit = 0;
        bool sorted = false;
        int sortKey = 0;
        int sortOrder = lvwAscending;
        int firstVisible = 1;
    } s_;
};

}  // namespace forms
