// The session file as every experiment window offers it: saved where the student chooses, opened
// from a file chosen and checked whole before anything changes, and a session of another
// experiment sent to its own window.
#pragma once

#include "fichiers/recuperation.h"
#include "windows/contexte_fenetre.h"

#include <QString>

#include <optional>

class QWidget;

namespace melvorin {

// Asks where (a .melvorin file named after `titre`, in the folder last used), then writes the
// session through the safe whole-file write; on a failure a box says why, and that a file of
// that name is as it was. The path written, or nothing.
std::optional<QString> enregistrer_seance_de(QWidget* parent, const QString& titre,
                                             const EtatRecupere& etat);

// A session file chosen in an open dialog (starting in the folder last used) and read whole:
// its state, or nothing when the dialog was cancelled or the file refused (a box said why).
std::optional<EtatRecupere> choisir_seance(QWidget* parent);

// A session of another experiment than the window's: whether the student agreed to close this
// window and open it in its own (asked only where the main window can open it). Otherwise a box
// has named the window it belongs to, or said its experiment is unknown.
bool proposer_autre_fenetre(QWidget* parent, const ContexteFenetre& contexte,
                            const EtatRecupere& etat);

// Closes `fenetre` as its close button does (asking first when it has points); once it has gone,
// the main window opens the session in the window of its experiment.
void passer_a_sa_fenetre(QWidget* fenetre, const ContexteFenetre& contexte, EtatRecupere etat);

// The window's words for a session of an experiment this version does not know.
QString texte_experience_inconnue(const EtatRecupere& etat);

} // namespace melvorin
