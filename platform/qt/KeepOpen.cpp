/*
 * Moves a window to a new parent each time the window it is parented to hides or closes: it goes
 * under that parent's own parent window, keeping its geometry and maximised state. The filter is a
 * child of the window, so it follows it through each move and watches one parent window at a time.
 */
#include "platform/qt/KeepOpen.h"

#include <QEvent>
#include <QPointer>
#include <QWidget>

namespace qtfront {

namespace {

class KeepOpen : public QObject {
public:
    explicit KeepOpen(QWidget* window) : QObject(window), window_(window) { watchParent(); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The event is never consumed, so the parent still hides or closes; setParent hides the
        // moved window, hence the show after its geometry is restored.
        if (watched != watched_ || (event->type() != QEvent::Hide && event->type() != QEvent::Close)) return false;
        watched_->removeEventFilter(this);
        QWidget* under = watched_->parentWidget() ? watched_->parentWidget()->window() : nullptr;
        const QRect geometry = window_->geometry();
        const bool maximised = window_->isMaximized();
        window_->setParent(under, window_->windowFlags());
        window_->setGeometry(geometry);
        if (maximised) window_->showMaximized();
        else window_->show();
        watchParent();
        return false;
    }

private:
    void watchParent() {
        watched_ = window_->parentWidget() ? window_->parentWidget()->window() : nullptr;
        if (watched_) watched_->installEventFilter(this);
    }

    QWidget* window_;
    QPointer<QWidget> watched_;
};

}  // namespace

void keepOpenPastParent(QWidget* window) {
    if (window) new KeepOpen(window);
}

}  // namespace qtfront
