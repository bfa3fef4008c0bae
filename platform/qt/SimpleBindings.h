#pragma once
// Bindings of the simple controls: text box, combo box, list box, command
// button, option button, check box, label, frame and image.

#include <QComboBox>
#include <QGroupBox>
#include <functional>

#include "platform/qt/ControlBinding.h"

class QLineEdit;
class QPlainTextEdit;
class QListWidget;

namespace forms {
class TextBox;
class ComboBox;
class ListBox;
class CommandButton;
class OptionButton;
class CheckBox;
class Label;
class Frame;
class Image;
}  // namespace forms

namespace qtfront {

class TextBoxBinding : public ControlBinding {
    Q_OBJECT
public:
    TextBoxBinding(FormWindow& window, forms::TextBox& box);
    void refresh(const Changes& changes) override;

private:
    void createEditor(bool multiLine);
    void selectionFromWidget();
    forms::TextBox& box_;
    QLineEdit* line_ = nullptr;
    QPlainTextEdit* multi_ = nullptr;
};

/// A combo box that tells the model before its list drops down, so that a
/// DropDown handler can fill the list first.
class ComboWidget : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;
    std::function<void()> beforePopup;
    void showPopup() override;
    /// Drops the list down without asking the model (it already knows).
    void showPopupQuietly() { QComboBox::showPopup(); }
};

class ComboBoxBinding : public ControlBinding {
    Q_OBJECT
public:
    ComboBoxBinding(FormWindow& window, forms::ComboBox& combo);
    void refresh(const Changes& changes) override;
    QWidget* focusTarget() const override;

private:
    void selectionFromWidget();
    forms::ComboBox& combo_;
    ComboWidget* box_;
};

class ListBoxBinding : public ControlBinding {
    Q_OBJECT
public:
    ListBoxBinding(FormWindow& window, forms::ListBox& list);
    void refresh(const Changes& changes) override;

protected:
    bool mousePress(QObject* watched, QMouseEvent* event) override;

private:
    forms::ListBox& list_;
    QListWidget* view_;
};

class CommandButtonBinding : public ControlBinding {
    Q_OBJECT
public:
    CommandButtonBinding(FormWindow& window, forms::CommandButton& button);
    void refresh(const Changes& changes) override;

private:
    forms::CommandButton& button_;
};

class OptionButtonBinding : public ControlBinding {
    Q_OBJECT
public:
    OptionButtonBinding(FormWindow& window, forms::OptionButton& option);
    void refresh(const Changes& changes) override;

private:
    forms::OptionButton& option_;
};

class CheckBoxBinding : public ControlBinding {
    Q_OBJECT
public:
    CheckBoxBinding(FormWindow& window, forms::CheckBox& check);
    void refresh(const Changes& changes) override;

private:
    forms::CheckBox& check_;
};

class LabelBinding : public ControlBinding {
    Q_OBJECT
public:
    LabelBinding(FormWindow& window, forms::Label& label);
    void refresh(const Changes& changes) override;

protected:
    void applyColors() override;

private:
    forms::Label& label_;
};

/// A frame as the legacy toolkit draws it: a line around the controls with
/// the caption on its top border (styles such as Fusion put the caption
/// above the line instead).
class FrameBox : public QGroupBox {
    Q_OBJECT
public:
    using QGroupBox::QGroupBox;
    /// Where the caption is drawn, its background cleared behind it.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

class FrameBinding : public ControlBinding {
    Q_OBJECT
public:
    FrameBinding(FormWindow& window, forms::Frame& frame);
    void refresh(const Changes& changes) override;

private:
    forms::Frame& frame_;
};

class ImageBinding : public ControlBinding {
    Q_OBJECT
public:
    ImageBinding(FormWindow& window, forms::Image& image);
    void refresh(const Changes& changes) override;

private:
    forms::Image& image_;
};

/// The file a Picture property names: the path itself, or relative to the module's folder.
QString picturePath(const std::string& picture);

}  // namespace qtfront
