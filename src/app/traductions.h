// Qt's own texts (message box buttons, file dialogs) in French.
#pragma once

class QCoreApplication;

namespace melvorin {

// Loads Qt's French translations, from the installed package when the program runs from it,
// otherwise from Qt's own translations directory. Missing translations leave Qt's texts in
// English; nothing is reported.
void installer_traductions_qt(QCoreApplication& application);

} // namespace melvorin
