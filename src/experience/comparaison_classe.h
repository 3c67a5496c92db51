// The class's results: each exported file of the same experiment analysed by the window's own
// method and settings (K for the calibration, V_E for the titrations, the dilution correction
// included), beside the window's own result, and the statistics of them all. No Qt.
#pragma once

#include "analyse/incertitude_equivalence.h"
#include "analyse/lectures_saturees.h"
#include "analyse/statistiques_classe.h"
#include "experience/experience.h"

#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace melvorin {

// The value by the window's method, or why the method refuses these points.
using ResultatSerie = std::variant<double, std::string>;

// `points`: those the experiment's analysis works on (experience/points_analyses.h).
ResultatSerie resultat_par_methode(const Experience& experience,
                                   const std::vector<PointMesure>& points);

struct LigneClasse {
    std::string nom; // the file's name, or the window's
    ResultatSerie resultat;
    std::optional<double> u = {}; // its standard uncertainty, when asked and found
};

struct TableauClasse {
    std::string grandeur;            // "K" or "V_E"
    std::string unite;               // "mS⋅cm⁻¹⋅L⋅mol⁻¹" or "mL"
    std::string methode;             // "intersection des deux droites"
    std::vector<LigneClasse> lignes; // the window's own first, then the files
    // Whether the window's own result enters the statistics: the teacher's window often holds no
    // pair's measurements, and twelve pairs must give N = 12.
    bool fenetre_comptee = true;
    std::optional<StatistiquesClasse> statistiques; // of the values found and counted
    // The files chosen that could not be read, by name, with the reason.
    std::vector<std::pair<std::string, std::string>> non_lus = {};
    // The statistics again, with or without the window's own result.
    void compter_fenetre(bool comptee);
    // "N = 12 ; moyenne : V_E = 10.03 mL ; u(V_E) = 0.021 mL ; s = 0.072 mL", or why none.
    std::string texte_statistiques() const;
};

struct SerieNommee {
    std::string nom;
    std::vector<PointMesure> points;
    // The readings known to be saturated: the window's own; an exported file's are not marked.
    LecturesSaturees saturees = {};
};

// What each result's standard uncertainty is computed from: each point's, from the window's
// inputs, and the draws for V_E by the window's method (each file's seeded by its own points,
// so that a file gives the same u each time). K's is the fit's, s/√Σx².
struct IncertitudesClasse {
    IncertitudesPoints points;
    std::size_t tirages;
};

// The window's own series first, under its name, then the others in their order, each seen as the
// window's analysis sees its points; the window's result counted in the statistics when
// `fenetre_comptee`; each result's u when `incertitudes` are given.
TableauClasse tableau_classe(const Experience& experience, const SerieNommee& fenetre,
                             const std::vector<SerieNommee>& autres,
                             std::optional<double> volume_initial, bool fenetre_comptee = true,
                             const std::optional<IncertitudesClasse>& incertitudes = std::nullopt);

// The table for a spreadsheet, with the export's conventions (semicolons, decimal commas, every
// digit): "Fichier;V_E (mL);u(V_E) (mL);Méthode", a row a file (its refusal in place of the
// value), then N, the mean, s and u_A of the results counted, then under "Fichiers non lus" each
// file that could not be read with its reason.
std::string csv_tableau_classe(const TableauClasse& tableau);

} // namespace melvorin
