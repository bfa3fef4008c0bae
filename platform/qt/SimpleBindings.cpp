/*
 * Connects each simple form control in the model to a Qt widget and keeps the two in step in both
 * directions. Each binding builds its widget in its constructor and hands it to setWidget. refresh
 * copies model properties into the widget while updating_ is held, and every widget handler checks
 * updating_ and detached_ first, so the copying never comes back as user input. User actions
 * travel the other way: widget signals or mouse events become closures passed to input, which
 * change the model through calls such as userClick, userChooseIndex or setSelStart. Text and combo
 * boxes convert selections between model byte offsets and editor positions with the TextPositions
 * helpers.
 */
#include "platform/qt/SimpleBindings.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <qdrawutil.h>
#include <QTextBlock>

#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "platform/forms/Platform.h"
#include "platform/qt/FormWindow.h"
#include "platform/qt/KeyMapping.h"
#include "platform/qt/TextPositions.h"

namespace qtfront {

namespace {

// Any value other than right-justify or center, including one this switch does not know, gives
// left alignment.
Qt::Alignment horizontalAlignment(int vbAlignment) {
    switch (vbAlignment) {
        case forms::vbRightJustify: return Qt::AlignRight;
        case forms::vbCenter: return Qt::AlignHCenter;
        default: return Qt::AlignLeft;
    }
}

/// A line editor's selection as (start, end); both the caret when nothing is selected.
std::pair<int, int> lineSelection(const QLineEdit& edit) {
    // QLineEdit reports selectionStart as -1 when nothing is selected, so the caret stands for
    // both ends instead.
    if (!edit.hasSelectedText()) return {edit.cursorPosition(), edit.cursorPosition()};
    return {edit.selectionStart(), edit.selectionEnd()};
}

/// Shows a model text and selection in a line editor, touching only what differs
/// (resetting an equal selection would turn a selection the user drags around).
void showInLineEdit(QLineEdit& edit, const std::string& text, int selStart, int selLength) {
    // The text is replaced only when it differs, because setText moves the caret and drops any
    // selection the user is making.
    const QString shown = displayText(text, false);
    if (edit.text() != shown) edit.setText(shown);
    // Both ends are converted separately: for the model text "é" (two bytes) with selStart 2 and
    // selLength 0, start and end are both 1.
    const int start = displayPosition(text, selStart, false);
    const int end = displayPosition(text, selStart + selLength, false);
    if (lineSelection(edit) == std::make_pair(start, end)) return;
    // An empty range only moves the caret; setSelection takes a start and a length, so start 1 and
    // end 4 selects three units.
    if (start == end) edit.setCursorPosition(start);
    else edit.setSelection(start, end - start);
}

/// The model selection (byte start, byte length) of a line editor.
std::pair<int, int> modelSelection(const QLineEdit& edit, const std::string& text) {
    // Subtracting the converted ends gives the length in bytes: in "aé" with units 1 to 2
    // selected, s is 1 and the end is 3, so the length is 2.
    const auto [start, end] = lineSelection(edit);
    const int s = modelPosition(text, start, false);
    return {s, modelPosition(text, end, false) - s};
}

/// Option buttons and check boxes answer clicks anywhere on the control, as
/// the legacy ones do, not only on their box and caption.
template <class Button>
class WholeAreaButton : public Button {
public:
    using Button::Button;

protected:
    // Any point inside the widget's rectangle counts as a hit.
    bool hitButton(const QPoint& pos) const override { return this->rect().contains(pos); }
};

}  // namespace

// An empty name gives an empty path, which callers treat as no picture. The name is first tried as
// given, then beside the module folder; when neither file exists the result is empty.
QString picturePath(const std::string& picture) {
    if (picture.empty()) return {};
    const QString path = QString::fromStdString(picture);
    if (QFileInfo::exists(path)) return path;
    // With no current platform only the first test applies.
    if (forms::Platform* p = forms::currentPlatform()) {
        const QString beside = QString::fromStdString(p->ModuleFolder()) + QLatin1Char('/') + path;
        if (QFileInfo::exists(beside)) return beside;
    }
    return {};
}

// ---- text box --------------------------------------------------------------------------------

TextBoxBinding::TextBoxBinding(FormWindow& window, forms::TextBox& box) : ControlBinding(window, box), box_(box) {
    // The editor kind follows MultiLine at construction; refresh swaps it later when MultiLine
    // changes.
    createEditor(box_.MultiLine());
}

void TextBoxBinding::createEditor(bool multiLine) {
    // Returns early when an editor of the requested kind already exists, so calling it again
    // changes nothing; with no widget yet it always builds one.
    if (widget_ && (multi_ != nullptr) == multiLine) return;
    // The old editor is kept aside and retired only after setWidget has installed the new one.
    QWidget* old = widget_;
    // Both pointers are cleared so that afterwards exactly one is set; selectionFromWidget and
    // refresh choose the editor by which one is non-null.
    line_ = nullptr;
    multi_ = nullptr;
    if (multiLine) {
        multi_ = new QPlainTextEdit;
        // Tab moves focus to the next control instead of inserting a tab character.
        multi_->setTabChangesFocus(true);
        multi_->setAcceptDrops(false);
        // Caret moves and selection changes both report back, so the model's SelStart and
        // SelLength follow what the user does.
        connect(multi_, &QPlainTextEdit::cursorPositionChanged, this, &TextBoxBinding::selectionFromWidget);
        connect(multi_, &QPlainTextEdit::selectionChanged, this, &TextBoxBinding::selectionFromWidget);
        setWidget(multi_);
    } else {
        line_ = new QLineEdit;
        line_->setDragEnabled(false);
        line_->setAcceptDrops(false);
        line_->setFrame(true);
        connect(line_, &QLineEdit::cursorPositionChanged, this, &TextBoxBinding::selectionFromWidget);
        connect(line_, &QLineEdit::selectionChanged, this, &TextBoxBinding::selectionFromWidget);
        setWidget(line_);
    }
    widget_->setFocusPolicy(Qt::StrongFocus);
    widget_->setContextMenuPolicy(Qt::NoContextMenu);
    widget_->setMouseTracking(true);
    // deleteLater defers destruction to the event loop, so the old editor is not destroyed while
    // one of its own calls may still be running; the replacement then goes through place().
    if (old) {
        old->hide();
        old->deleteLater();
        place();
    }
}

void TextBoxBinding::selectionFromWidget() {
    // Signals raised while refresh writes into the editor (updating_), or after the binding is
    // detached, are ignored, so a refresh never returns as input.
    if (updating_ || detached_) return;
    const std::string& text = box_.Text();
    int start = 0, length = 0;
    if (line_) {
        std::tie(start, length) = modelSelection(*line_, text);
    } else {
        const QTextCursor cursor = multi_->textCursor();
        // In a multi-line box each "\r\n" in the model is one position in the editor.
        start = modelPosition(text, cursor.selectionStart(), true);
        length = modelPosition(text, cursor.selectionEnd(), true) - start;
    }
    // One user action can emit both cursorPositionChanged and selectionChanged; the second call
    // finds the model already equal and sends nothing.
    if (start == box_.SelStart() && length == box_.SelLength()) return;
    input([this, start, length] {
        box_.setSelStart(start);
        box_.setSelLength(length);
    });
}

void TextBoxBinding::refresh(const Changes& changes) {
    if (detached_) return;
    // A MultiLine change swaps the editor, and the new widget has none of the old one's
    // properties, so the base refresh is told that everything changed.
    if (changes.has("MultiLine") && box_.MultiLine() != (multi_ != nullptr)) {
        createEditor(box_.MultiLine());
        ControlBinding::refresh(Changes::everything());
    } else {
        ControlBinding::refresh(changes);
    }
    // updating_ is held for the rest of refresh, so the setText and setTextCursor calls below do
    // not reach selectionFromWidget as input.
    UpdatingScope scope(updating_);
    const std::string& text = box_.Text();
    if (line_) {
        showInLineEdit(*line_, text, box_.SelStart(), box_.SelLength());
        // Only whether PasswordChar is empty matters; Qt draws its own mask character.
        line_->setEchoMode(box_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
        line_->setAlignment(horizontalAlignment(box_.Alignment()) | Qt::AlignVCenter);
    } else {
        const QString shown = displayText(text, true);
        // The text is compared first, because setPlainText resets the cursor and the undo history.
        if (multi_->toPlainText() != shown) multi_->setPlainText(shown);
        const int start = displayPosition(text, box_.SelStart(), true);
        const int end = displayPosition(text, box_.SelStart() + box_.SelLength(), true);
        QTextCursor cursor = multi_->textCursor();
        // The cursor moves only when either end differs; setting start and then end with
        // KeepAnchor leaves start as the anchor.
        if (cursor.selectionStart() != start || cursor.selectionEnd() != end) {
            cursor.setPosition(start);
            cursor.setPosition(end, QTextCursor::KeepAnchor);
            multi_->setTextCursor(cursor);
        }
    }
}

// ---- combo box -------------------------------------------------------------------------------

void ComboWidget::showPopup() {
    // The callback runs before the list is shown, so DropDown can fill it; showPopupQuietly skips
    // this step.
    if (beforePopup) beforePopup();
    QComboBox::showPopup();
}

ComboBoxBinding::ComboBoxBinding(FormWindow& window, forms::ComboBox& combo)
    : ControlBinding(window, combo), combo_(combo), box_(new ComboWidget) {
    clickOnRelease_ = false;  // a combo box raises Click when an entry is chosen
    box_->setInsertPolicy(QComboBox::NoInsert);
    box_->setFocusPolicy(Qt::StrongFocus);
    box_->setMaxVisibleItems(12);
    box_->setMouseTracking(true);
    setWidget(box_);
    box_->beforePopup = [this] {
        // While refresh is running or after detaching, the list opens without raising DropDown.
        if (updating_ || detached_) return;
        input([this] { combo_.DropDown(); });
        // A DropDown handler may have filled the list: show it before it drops down.
        window_.flush();
    };
    // activated is emitted only for the user's choices, not for setCurrentIndex in refresh, so
    // only a real choice reaches userChooseIndex.
    connect(box_, &QComboBox::activated, this, [this](int index) {
        if (updating_ || detached_) return;
        input([this, index] { combo_.userChooseIndex(index); });
    });
}

QWidget* ComboBoxBinding::focusTarget() const { return box_; }

void ComboBoxBinding::selectionFromWidget() {
    // Only editable styles have a line edit; a dropdown list has no text selection to report.
    if (updating_ || detached_ || !box_->lineEdit()) return;
    const auto [start, length] = modelSelection(*box_->lineEdit(), combo_.Text());
    if (start == combo_.SelStart() && length == combo_.SelLength()) return;
    // Structured bindings cannot be captured by a lambda in C++17, so they are copied into
    // init-captures.
    input([this, start = start, length = length] {
        combo_.setSelStart(start);
        combo_.setSelLength(length);
    });
}

void ComboBoxBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    // Blocking the combo's signals keeps clear, addItem and setCurrentIndex from emitting anything
    // while the model is copied in.
    const QSignalBlocker blocker(box_);
    // vbComboDropdownList is the only style without editing; switching editable makes Qt create or
    // drop its line edit.
    const bool editable = combo_.Style() != forms::vbComboDropdownList;
    if (box_->isEditable() != editable) {
        box_->setEditable(editable);
        // A line edit is new each time editing is switched on, so it is set up and connected
        // again: no completer, context menu or dragging, passed to watch, and its selection
        // signals wired to selectionFromWidget.
        if (QLineEdit* edit = box_->lineEdit()) {
            box_->setCompleter(nullptr);
            edit->setContextMenuPolicy(Qt::NoContextMenu);
            edit->setDragEnabled(false);
            edit->setAcceptDrops(false);
            watch(edit, true);
            connect(edit, &QLineEdit::cursorPositionChanged, this, &ComboBoxBinding::selectionFromWidget);
            connect(edit, &QLineEdit::selectionChanged, this, &ComboBoxBinding::selectionFromWidget);
        }
    }
    // The whole list is rebuilt only when the content changed.
    if (changes.content) {
        box_->clear();
        const int count = combo_.ListCount();
        for (int i = 0; i < count; ++i) box_->addItem(QString::fromStdString(combo_.List(i)));
    }
    // This runs after any rebuild, because clear leaves the current index at -1.
    if (box_->currentIndex() != combo_.ListIndex()) box_->setCurrentIndex(combo_.ListIndex());
    if (QLineEdit* edit = box_->lineEdit()) {
        // The combo's blocker does not cover its line edit's own signals, so a second blocker
        // stops showInLineEdit from echoing the selection back.
        const QSignalBlocker editBlocker(edit);
        showInLineEdit(*edit, combo_.Text(), combo_.SelStart(), combo_.SelLength());
    }
    // F4 / Alt+Down in the model: the list drops down (or, when open, closes).
    if (!changes.all && changes.has("DroppedDown")) {
        // The toggle is skipped on a full refresh, so redrawing everything never opens the list;
        // the model's own DropDown uses showPopupQuietly because the model raised it already.
        if (box_->view()->isVisible()) box_->hidePopup();
        else box_->showPopupQuietly();
    }
}

// ---- list box --------------------------------------------------------------------------------

ListBoxBinding::ListBoxBinding(FormWindow& window, forms::ListBox& list)
    : ControlBinding(window, list), list_(list), view_(new QListWidget) {
    clickOnRelease_ = false;  // a list box raises Click when an entry is chosen
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setFocusPolicy(Qt::StrongFocus);
    view_->setUniformItemSizes(true);
    view_->setMouseTracking(true);
    view_->viewport()->setMouseTracking(true);
    // Scrolling a whole item per step makes the scroll bar's value a row number, which the handler
    // below passes straight on as TopIndex.
    view_->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setWidget(view_);
    connect(view_->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int top) {
        if (updating_ || detached_) return;
        input([this, top] { list_.setTopIndex(top); }, false);
    });
}

bool ListBoxBinding::mousePress(QObject* watched, QMouseEvent* event) {
    // Only left presses on the viewport are handled here; other buttons and presses on the scroll
    // bars go to the base binding.
    if (event->button() != Qt::LeftButton || watched != view_->viewport())
        return ControlBinding::mousePress(watched, event);
    const TwipsPoint at = twipsAt(watched, event->position());
    const int shift = shiftMask(event->modifiers());
    // indexAt gives row -1 below the last entry, so a press in empty space raises MouseDown but
    // chooses nothing.
    const int row = view_->indexAt(event->position().toPoint()).row();
    input([this, at, shift, row] {
        list_.userMouseDown(forms::vbLeftButton, shift, at.x, at.y);
        if (row >= 0) list_.userChooseIndex(row);
    });
    // Returning true consumes the press, so QListWidget does not select the row on its own.
    return true;  // the model chooses the entry; the view only shows it
}

void ListBoxBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    // Blocking the view's signals keeps clear, addItem and setCurrentRow from emitting anything
    // while the model is copied in.
    const QSignalBlocker blocker(view_);
    if (changes.content) {
        view_->clear();
        const int count = list_.ListCount();
        for (int i = 0; i < count; ++i) view_->addItem(QString::fromStdString(list_.List(i)));
    }
    const int index = list_.ListIndex();
    // A model index of -1 also needs clearing when currentRow is already -1 but an item still
    // shows as selected.
    if (view_->currentRow() != index || (index < 0 && !view_->selectedItems().isEmpty())) {
        if (index < 0) {
            view_->setCurrentRow(-1);
            view_->clearSelection();
        } else {
            view_->setCurrentRow(index);
        }
    }
    // A TopIndex at or past the item count is ignored.
    if (changes.has("TopIndex") && list_.TopIndex() < view_->count())
        view_->scrollToItem(view_->item(list_.TopIndex()), QAbstractItemView::PositionAtTop);
}

// ---- buttons -----------------------------------------------------------------------------------

CommandButtonBinding::CommandButtonBinding(FormWindow& window, forms::CommandButton& button)
    : ControlBinding(window, button), button_(button) {
    clicksBySignal_ = true;
    auto* push = new QPushButton;
    // Without auto-default, gaining focus does not make the button the default one; only the
    // model's Default does that, below.
    push->setAutoDefault(false);
    push->setFocusPolicy(Qt::StrongFocus);
    setWidget(push);
    connect(push, &QPushButton::clicked, this, [this] {
        if (updating_ || detached_) return;
        input([this] { button_.userClick(); });
    });
}

void CommandButtonBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    auto* push = static_cast<QPushButton*>(widget_);
    push->setText(QString::fromStdString(button_.Caption()));
    push->setDefault(button_.Default());
    // The picture is reloaded only when it changed; caption and Default are set on every refresh.
    if (changes.has("Picture")) {
        const QString picture = picturePath(button_.Picture());
        // A missing file gives an empty icon, clearing any earlier picture.
        push->setIcon(picture.isEmpty() ? QIcon() : QIcon(picture));
    }
}

OptionButtonBinding::OptionButtonBinding(FormWindow& window, forms::OptionButton& option)
    : ControlBinding(window, option), option_(option) {
    clicksBySignal_ = true;
    auto* radio = new WholeAreaButton<QRadioButton>;
    // The model keeps the group: one chosen option per container.
    radio->setAutoExclusive(false);
    radio->setFocusPolicy(Qt::StrongFocus);
    setWidget(radio);
    // clicked is not emitted by setChecked, so refresh does not loop back here; whatever check
    // state a click leaves behind is overwritten by the model's Value at the next refresh.
    connect(radio, &QRadioButton::clicked, this, [this] {
        if (updating_ || detached_) return;
        input([this] { option_.userClick(); });
    });
}

void OptionButtonBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    auto* radio = static_cast<QRadioButton*>(widget_);
    radio->setText(QString::fromStdString(option_.Caption()));
    radio->setChecked(option_.Value());
}

CheckBoxBinding::CheckBoxBinding(FormWindow& window, forms::CheckBox& check)
    : ControlBinding(window, check), check_(check) {
    clicksBySignal_ = true;
    auto* box = new WholeAreaButton<QCheckBox>;
    box->setFocusPolicy(Qt::StrongFocus);
    setWidget(box);
    connect(box, &QCheckBox::clicked, this, [this] {
        if (updating_ || detached_) return;
        input([this] { check_.userClick(); });
    });
}

void CheckBoxBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    auto* box = static_cast<QCheckBox*>(widget_);
    box->setText(QString::fromStdString(check_.Caption()));
    const int value = check_.Value();
    // A third state is offered only while the model holds grayed, so otherwise a click switches
    // only between checked and unchecked.
    box->setTristate(value == forms::vbGrayed);
    // Any value other than checked or grayed shows as unchecked.
    box->setCheckState(value == forms::vbChecked  ? Qt::Checked
                       : value == forms::vbGrayed ? Qt::PartiallyChecked
                                                  : Qt::Unchecked);
}

// ---- static controls ---------------------------------------------------------------------------

LabelBinding::LabelBinding(FormWindow& window, forms::Label& label) : ControlBinding(window, label), label_(label) {
    auto* text = new QLabel;
    text->setFocusPolicy(Qt::NoFocus);
    text->setMouseTracking(true);
    setWidget(text);
}

void LabelBinding::applyColors() {
    appliedFore_ = appliedBack_ = 0xFFFFFFFFu;  // BackStyle changes what the same colours mean
    ControlBinding::applyColors();
    // With BackStyle 0 the label paints no background of its own, whatever the base call set.
    if (label_.BackStyle() == 0) widget_->setAutoFillBackground(false);
}

void LabelBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    auto* text = static_cast<QLabel*>(widget_);
    const std::string& caption = label_.Caption();
    // Only a caption with "&" becomes rich text, so that its access key can be underlined; the
    // pre-wrap span keeps runs of spaces that HTML would collapse. Other captions stay plain text,
    // so no character in them is read as markup.
    if (caption.find('&') != std::string::npos) {
        text->setTextFormat(Qt::RichText);
        text->setText(QStringLiteral("<span style=\"white-space:pre-wrap\">") + accessKeyRichText(caption) +
                      QStringLiteral("</span>"));
    } else {
        text->setTextFormat(Qt::PlainText);
        text->setText(QString::fromStdString(caption));
    }
    // The caption sits at the top of the label whatever the label's height.
    text->setAlignment(horizontalAlignment(label_.Alignment()) | Qt::AlignTop);
    // A label wraps its caption at its width; an auto-sized one grows instead.
    if (label_.AutoSize()) {
        text->setWordWrap(label_.WordWrap());
        text->adjustSize();
    } else {
        text->setWordWrap(true);
    }
    // A BackStyle change on its own leaves the colour values the same but changes what they mean,
    // so the colours are applied again here.
    if (changes.has("BackStyle") && !changes.has("BackColor")) applyColors();
}

QRect FrameBox::captionRect() const {
    const QString caption = title();
    if (caption.isEmpty()) return {};
    const QFontMetrics metrics = fontMetrics();
    constexpr int kIndent = 6, kPadding = 2;  // pixels: from the left edge, and around the text
    // TextShowMnemonic measures the text as it is drawn, with a mnemonic "&" not counted; a
    // caption 40 pixels wide with a font 16 high gives the rectangle (6, 0, 44, 16).
    return {kIndent, 0, metrics.size(Qt::TextShowMnemonic, caption).width() + 2 * kPadding, metrics.height()};
}

void FrameBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // An etched line, as the legacy frame has, through the middle of the
    // caption's line (the style's group-box frame would start below the caption).
    const QRect border = rect().adjusted(0, fontMetrics().height() / 2, 0, 0);
    // A sunken shade rectangle with a line width of 1 and no mid line draws the etched border.
    qDrawShadeRect(&painter, border, palette(), true, 1, 0);
    const QRect caption = captionRect();
    if (caption.isEmpty()) return;
    // The caption's rectangle is filled with the background first, so the border line does not
    // show through the text.
    painter.fillRect(caption, palette().brush(backgroundRole()));
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(), isEnabled(), title(),
                          foregroundRole());
}

FrameBinding::FrameBinding(FormWindow& window, forms::Frame& frame) : ControlBinding(window, frame), frame_(frame) {
    auto* box = new FrameBox;
    box->setFocusPolicy(Qt::NoFocus);
    box->setMouseTracking(true);
    setWidget(box);
}

void FrameBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    // The cast holds because widget_ is the FrameBox built in the constructor.
    static_cast<QGroupBox*>(widget_)->setTitle(QString::fromStdString(frame_.Caption()));
}

ImageBinding::ImageBinding(FormWindow& window, forms::Image& image) : ControlBinding(window, image), image_(image) {
    auto* picture = new QLabel;
    picture->setFocusPolicy(Qt::NoFocus);
    picture->setMouseTracking(true);
    setWidget(picture);
}

void ImageBinding::refresh(const Changes& changes) {
    if (detached_) return;
    ControlBinding::refresh(changes);
    UpdatingScope scope(updating_);
    auto* picture = static_cast<QLabel*>(widget_);
    // The pixmap is reloaded only when Picture changed; a missing file clears it.
    if (changes.has("Picture")) {
        const QString path = picturePath(image_.Picture());
        picture->setPixmap(path.isEmpty() ? QPixmap() : QPixmap(path));
    }
    // Stretch scales the pixmap to the label's size; otherwise it is shown at its own size.
    picture->setScaledContents(image_.Stretch());
}

}  // namespace qtfront
