// A measurement window opened over a fake board answering 1.21 V, for the tests of the tools
// reached from its plot: its menu read and chosen from, shortcuts typed, the pointer moved over
// the plot, and titration readings computed from the chemistry.
#pragma once

#include "analyse/chimie.h"
#include "support/boites_modales.h"
#include "support/carte_simulee.h"
#include "support/choix_menu.h"
#include "support/dossier_assets.h"
#include "support/principale_simulee.h"
#include "windows/fenetre_mesures.h"

#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace melvorin::test {

struct Banc {
    DossierAssets dossier;
    CarteSimulee carte{repondant("1.21\r\n")};
    PrincipaleSimulee principale;
    QPointer<FenetreMesures> fenetre;

    // `attendre_active`: false when a box is expected over the window as it opens (it then takes
    // the activation).
    explicit Banc(const Experience& experience, bool attendre_active = true) {
        principale.port = carte.chemin();
        fenetre = FenetreMesures::ouvrir_experience(principale.contexte(), experience);
        // Active, for the shortcuts; laid out, so that the plot area is final.
        if (!attendre_active) {
            QVERIFY(QTest::qWaitForWindowExposed(fenetre));
            return;
        }
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
    }
    ~Banc() {
        if (fenetre) {
            RepondeurBoite oui(QMessageBox::Yes);
            fenetre->close();
            traiter_suppressions();
        }
    }
    void enregistrer(const std::vector<PointMesure>& points) {
        for (const PointMesure& point : points) {
            fenetre->enregistrer_point(point);
        }
    }
    // Every entry of the plot's menu, in order, "—" for a separator and "(inactive)" after an
    // entry that is disabled.
    QStringList menu_complet(std::optional<std::size_t> point = std::nullopt) {
        QStringList textes;
        const std::unique_ptr<QMenu> menu = fenetre->menu_graphe(point);
        for (const QAction* action : menu->actions()) {
            textes.append(action->isSeparator() ? QStringLiteral("—")
                          : action->isEnabled() ? action->text()
                                                : action->text() + QStringLiteral(" (inactive)"));
        }
        return textes;
    }
    // The menu's entries that can be chosen now, but those that always can (how readings are
    // taken, copy, save, open, compare and the full-screen view).
    QStringList entrees_du_menu(std::optional<std::size_t> point = std::nullopt) {
        QStringList textes;
        const std::unique_ptr<QMenu> menu = fenetre->menu_graphe(point);
        for (const QAction* action : menu->actions()) {
            if (!action->isSeparator() && action->isEnabled()) {
                textes.append(action->text());
            }
        }
        // A titration's advice, always offered where there is one.
        textes.removeOne(QStringLiteral("Conseils pendant le titrage"));
        const QStringList toujours = {QStringLiteral("Lecture stabilisée"),
                                      QStringLiteral("Critère de stabilité…"),
                                      QStringLiteral("Étalonner la chaîne de mesure…"),
                                      QStringLiteral("Copier le graphique"),
                                      QStringLiteral("Enregistrer le graphique…"),
                                      QStringLiteral("Enregistrer le compte rendu (PDF)…"),
                                      QStringLiteral("Imprimer…"),
                                      QStringLiteral("Enregistrer la séance…"),
                                      QStringLiteral("Ouvrir une séance…"),
                                      QStringLiteral("Exporter pour la modélisation…"),
                                      QStringLiteral("Ouvrir des points…"),
                                      QStringLiteral("Déposer dans le dossier de la classe"),
                                      QStringLiteral("Comparer avec d'autres fichiers…"),
                                      QStringLiteral("Suivre le dossier de la classe"),
                                      QStringLiteral("Dossier de la classe…"),
                                      QStringLiteral("Afficher en grand")};
        for (const QString& entree : toujours) {
            if (!textes.removeOne(entree)) {
                return {QStringLiteral("(entrées toujours présentes absentes)")};
            }
        }
        return textes;
    }
    // Runs the menu entry whose text begins with `debut`; false when there is none that can be
    // chosen.
    bool choisir(const QString& debut, std::optional<std::size_t> point = std::nullopt) {
        return choisir_dans_le_menu(*fenetre, debut, point);
    }
    // A shortcut typed in the window, once it is active again (a box that closes leaves the
    // activation to the window system).
    void taper(Qt::Key touche, Qt::KeyboardModifiers modificateurs) {
        fenetre->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(fenetre));
        QTest::keyClick(fenetre, touche, modificateurs);
    }
    int lignes_du_tableau() const {
        return fenetre->findChild<QTableView*>(QStringLiteral("tableau"))->model()->rowCount();
    }
};

inline void pointer(GrapheMesures* graphe, QPoint position) {
    QMouseEvent evenement(QEvent::MouseMove, position, graphe->viewport()->mapToGlobal(position),
                          Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(graphe->viewport(), &evenement);
}

inline std::vector<PointMesure> titrage_ph(double pka, unsigned graine) {
    const Titrage titrage{0.1, 10, 10, 0.1, pka};
    return releves(
        volumes(10, 20, 1.0, 0.2, 1.5), [&](double v) { return ph(titrage, v); }, 0.02, 0, graine);
}

inline std::vector<PointMesure> titrage_conductimetrique(unsigned graine) {
    const Titrage titrage{0.1, 10, 190, 0.1, -1};
    return releves(
        volumes(10, 20, 1.0, 1.0, 1.0), [&](double v) { return conductivite(titrage, v); }, 0,
        0.007, graine);
}

inline bool memes_donnees(const std::vector<PointMesure>& a, const std::vector<PointMesure>& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](auto p, auto q) {
               return p.abscisse == q.abscisse && p.ordonnee == q.ordonnee;
           });
}

} // namespace melvorin::test
