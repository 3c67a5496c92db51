// Windows kept above the window that opened them.
#pragma once

class QWidget;

namespace melvorin {

// Makes `fenetre` a window kept above `proprietaire`'s window: a dialog-type window, transient
// for the owner. Both matter: X11 window managers only honour WM_TRANSIENT_FOR, which Qt writes
// for dialog-type windows only, and Windows makes a transient window an owned window, which
// always stays above its owner. Call it before the window is first shown.
void rendre_transitoire(QWidget* fenetre, QWidget* proprietaire);

} // namespace melvorin
