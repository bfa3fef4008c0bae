/*
 * A dialog that loads a text file into a read-only, unwrapped plain-text editor in the system's
 * fixed-pitch font. The file is decoded as UTF-8, or as Latin-1 when that fails; page breaks
 * become line breaks and other control characters are removed before the text is shown. text()
 * returns what the editor holds.
 */
#include "platform/qt/TextViewer.h"

#include <QFile>
#include <QFontDatabase>
#include <QPlainTextEdit>
#include <QStringDecoder>
#include <QVBoxLayout>

namespace qtfront {

TextViewer::TextViewer(const QString& path, QWidget* parent) : QDialog(parent), edit_(new QPlainTextEdit(this)) {
    setWindowTitle(path);
    // The dialog deletes itself on close, so callers must not keep its pointer after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint | Qt::WindowMinimizeButtonHint);
    edit_->setReadOnly(true);
    edit_->setLineWrapMode(QPlainTextEdit::NoWrap);
    edit_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit_);

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        // When the file cannot be opened, the error is shown in the editor instead; the dialog
        // still opens.
        edit_->setPlainText(tr("Cannot open %1: %2").arg(path, file.errorString()));
    } else {
        const QByteArray bytes = file.readAll();
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        // A single invalid UTF-8 sequence makes the whole file be read as Latin-1, which decodes
        // every byte.
        if (utf8.hasError()) text = QString::fromLatin1(bytes);
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text.replace(QLatin1Char('\f'), QLatin1Char('\n'));  // page breaks of the printer file
        // The printer's other control codes (14 and 15 before the company name) have no picture on screen.
        text.removeIf([](QChar c) { return c.category() == QChar::Other_Control && c != u'\n' && c != u'\t'; });
        edit_->setPlainText(text);
    }
    resize(820, 640);
}

QString TextViewer::text() const { return edit_->toPlainText(); }

}  // namespace qtfront
