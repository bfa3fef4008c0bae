#pragma once
// A read-only window showing a plain-text file in a fixed-pitch font, for the
// despatch note printed "To Screen".

#include <QDialog>

class QPlainTextEdit;

namespace qtfront {

class TextViewer : public QDialog {
    Q_OBJECT
public:
    /// Loads path (text that is not UTF-8 is read as Latin-1, as the legacy printer file is).
    explicit TextViewer(const QString& path, QWidget* parent = nullptr);
    /// The text shown.
    QString text() const;

private:
    QPlainTextEdit* edit_;
};

}  // namespace qtfront
