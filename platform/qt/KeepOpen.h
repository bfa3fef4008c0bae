#pragma once
// A window opened over a modal window that closes before it (the print
// dialog under a report preview or under the "To Screen" text viewer).

class QWidget;

namespace qtfront {

/// Keeps window open and usable when its parent window hides or closes: it
/// moves to the window under that parent (the modal window the parent was
/// opened over, so that the modality of that window does not block it), or
/// becomes a window of its own when there is none, and goes on doing so as
/// those windows close in their turn.
void keepOpenPastParent(QWidget* window);

}  // namespace qtfront
