// The class's shared folder followed from a thread of its own: polled at a steady period (a network
// share delivers no reliable change notice), the system's notice of a change calling a poll
// sooner; each file new or changed read by the comparison's reader, off the interface's thread,
// so that a slow or vanished share never freezes the window. What the window shows is handed back
// on its own thread whenever it changed.
#pragma once

#include "experience/dossier_classe.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <string>

class QThread;

namespace melvorin {

// A file that appears, changes or goes is seen within this, and at most this often the folder is
// listed: a few stat calls a second, nothing on a core.
inline constexpr std::chrono::milliseconds periode_dossier_classe{1000};
// The files of a folder looked at, in name order: a folder filled by mistake with thousands of
// files costs no more than this many.
inline constexpr std::size_t fichiers_max_dossier_classe = 400;

class LecteurDossierClasse;

// Whether the system's notices of a change call a poll sooner. A network share may send none: the
// benchmark measures the poll alone that way.
enum class AvisSysteme { ecoutes, ignores };

class SurveillanceDossierClasse : public QObject {
    Q_OBJECT
public:
    // The files of `dossier` read under the window's header `xlabel`;`ylabel`, its session files
    // told by `experience`; the first poll at once.
    SurveillanceDossierClasse(const QString& dossier, const QString& xlabel, const QString& ylabel,
                              const std::string& experience,
                              std::chrono::milliseconds periode = periode_dossier_classe,
                              AvisSysteme avis = AvisSysteme::ecoutes, QObject* parent = nullptr);
    // The thread stopped between two files, and waited for.
    ~SurveillanceDossierClasse() override;

    const QString& dossier() const { return dossier_; }

signals:
    // On the thread this object lives in.
    void releve_change(const melvorin::ReleveDossierClasse& releve);

private:
    QString dossier_;
    QThread* fil_ = nullptr;
    LecteurDossierClasse* lecteur_ = nullptr;
};

} // namespace melvorin
