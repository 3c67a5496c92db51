// One experiment's series: its points, kept sorted, their undo history, the readings known to be
// saturated, the calibre the next readings are taken on, the calibration line fitted to the points,
// the equivalence found on them and the uncertainties of the results. The one rule
// that ties them: when the points change, the line and the equivalence no longer describe them
// and are cleared. Every change of the points goes through here. No Qt.
#pragma once

#include "analyse/equivalence_derivee.h"
#include "analyse/equivalence_deux_droites.h"
#include "analyse/equivalence_tangentes.h"
#include "analyse/historique_donnees.h"
#include "analyse/lectures_saturees.h"
#include "analyse/methode_equivalence.h"
#include "analyse/regression.h"
#include "common/donnees_mesure.h"
#include "experience/bilan_incertitudes.h"
#include "experience/etalonnage_applique.h"
#include "experience/experience.h"
#include "experience/points_analyses.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace melvorin {

// A conductivity read on the calibration line, and the concentration the line gave for it.
struct InterpolationFaite {
    double conductivite;
    double concentration;
};

class SerieMesures {
public:
    const std::vector<PointMesure>& donnees() const { return donnees_; }
    const std::optional<ModeleRegression>& modele_regression() const { return modele_regression_; }
    const std::optional<ResultatEquivalence>& equivalence() const { return equivalence_; }
    const LecturesSaturees& lectures_saturees() const { return lectures_saturees_; }
    // The readings taken before they had settled (the student took the value at the maximum
    // wait): values, but less sure ones. The plot, the report and the files mark them.
    const LecturesNotees& lectures_non_stabilisees() const { return lectures_non_stabilisees_; }
    std::vector<PointMesure> mesures_non_stabilisees() const;
    // Those of a session or a recovery file, after remplacer().
    void noter_non_stabilisees(const std::vector<PointMesure>& points);
    // The points of the data set that are saturated readings, in data-set order.
    std::vector<PointMesure> mesures_saturees() const;
    // The calibre of the conductivity readings to come; the points taken keep their values.
    Calibre calibre() const { return calibre_; }
    void choisir_calibre(Calibre calibre) { calibre_ = calibre; }
    // The calibration of the measuring chain the points were last read through (or that a
    // session's points were), kept with them in the files; none for the conversion as specified.
    const std::optional<EtalonnageApplique>& etalonnage() const { return etalonnage_; }
    void noter_etalonnage(std::optional<EtalonnageApplique> etalonnage) {
        etalonnage_ = std::move(etalonnage);
    }
    // The points `analyse` works on (experience/points_analyses.h says which, and why), and the
    // saturated readings it left out.
    LecturesSaturees::SansSaturees points_pour(Analyse analyse) const {
        return melvorin::points_pour(analyse, donnees_, lectures_saturees_, volume_initial_);
    }
    // The dilution correction: V₀, the volume in the beaker before titrating (mL), or nothing.
    // Setting or removing it changes what the analyses see, so it clears their results; the
    // points themselves, the table and the export keep the measured values. Each change of it is
    // one step of the history.
    const std::optional<double>& volume_initial() const { return volume_initial_; }
    void corriger_dilution(std::optional<double> volume_initial);
    // The correction as a restored session had it: part of bringing the session back, which is
    // one step of the history with its points, not a change of its own.
    void restaurer_correction(std::optional<double> volume_initial) {
        volume_initial_ = volume_initial;
        donnees_changees();
    }

    // The changes of the points, each one step of the history; each gives the place of the point
    // it touched where that helps. `saturee`: the reading was at the top of the scale;
    // `non_stabilisee`: it was taken before it had settled.
    std::size_t ajouter(PointMesure point, bool saturee, bool non_stabilisee = false);
    void supprimer(std::size_t indice);
    std::size_t modifier_abscisse(std::size_t indice, double abscisse);
    void effacer();
    // Points opened from a file; `saturees`: those known to be saturated readings; `marque`: the
    // step's name for the caller (see HistoriqueDonnees::remplacer).
    void remplacer(std::vector<PointMesure> points, const std::vector<PointMesure>& saturees,
                   std::uint64_t marque = 0);
    bool annuler();
    bool retablir();
    std::optional<std::string> ce_qu_annuler() const { return historique_.ce_qu_annuler(); }
    std::optional<std::string> ce_que_retablir() const { return historique_.ce_que_retablir(); }
    std::uint64_t marque_a_annuler() const { return historique_.marque_a_annuler(); }
    std::uint64_t marque_a_retablir() const { return historique_.marque_a_retablir(); }

    // The results, stored for the points as they are now. A different line clears the
    // interpolations read on the one before.
    void stocker_regression(ModeleRegression modele) {
        if (!modele_regression_ || modele_regression_->K != modele.K) {
            interpolations_.clear();
        }
        modele_regression_ = modele;
    }
    void effacer_regression() {
        modele_regression_.reset();
        interpolations_.clear();
    }
    // The unknown solutions read on the line, in the order they were read.
    const std::vector<InterpolationFaite>& interpolations() const { return interpolations_; }
    void stocker_interpolation(InterpolationFaite interpolation) {
        interpolations_.push_back(interpolation);
    }
    void stocker_equivalence(ResultatEquivalence equivalence) { equivalence_ = equivalence; }
    // Clears the parallel tangents' construction too.
    void effacer_equivalence() {
        equivalence_.reset();
        tangentes_.reset();
        tangente_seule_.reset();
    }
    // The parallel tangents' construction, beside the window's own method; or, while the student
    // holds a point of contact where the other side has no tangent as flat, that tangent alone
    // (no V_E). Either replaces the other.
    const std::optional<EquivalenceTangentes>& tangentes() const { return tangentes_; }
    void stocker_tangentes(EquivalenceTangentes tangentes) {
        tangentes_ = tangentes;
        tangente_seule_.reset();
    }
    const std::optional<TangenteSansParallele>& tangente_seule() const { return tangente_seule_; }
    void stocker_tangente_seule(TangenteSansParallele tangente) {
        tangente_seule_ = tangente;
        tangentes_.reset();
    }
    // The uncertainties' inputs stay as typed for the window's life; their results, computed on
    // the points as they are now, go with the other results.
    const ReglagesIncertitudes& reglages_incertitudes() const { return reglages_incertitudes_; }
    void definir_reglages_incertitudes(const ReglagesIncertitudes& reglages) {
        reglages_incertitudes_ = reglages;
    }
    const std::optional<BilanIncertitudes>& incertitudes() const { return incertitudes_; }
    void stocker_incertitudes(BilanIncertitudes bilan) { incertitudes_ = std::move(bilan); }

private:
    // The points changed: no result describes them any more.
    void donnees_changees();

    std::vector<PointMesure> donnees_;
    HistoriqueDonnees historique_;
    LecturesSaturees lectures_saturees_;
    LecturesNotees lectures_non_stabilisees_;
    Calibre calibre_ = Calibre::calibre_2;
    std::optional<EtalonnageApplique> etalonnage_;
    std::optional<ModeleRegression> modele_regression_;
    std::vector<InterpolationFaite> interpolations_;
    std::optional<ResultatEquivalence> equivalence_;
    std::optional<EquivalenceTangentes> tangentes_;
    std::optional<TangenteSansParallele> tangente_seule_;
    std::optional<double> volume_initial_;
    ReglagesIncertitudes reglages_incertitudes_;
    std::optional<BilanIncertitudes> incertitudes_;
};

} // namespace melvorin
