#include "experience/dossier_classe.h"

#include <algorithm>
#include <cctype>
#include <utility>

namespace melvorin {
namespace {

bool finit_par(std::string_view nom, std::string_view fin) {
    if (nom.size() < fin.size()) {
        return false;
    }
    return std::equal(fin.begin(), fin.end(), nom.end() - std::ptrdiff_t(fin.size()),
                      [](char a, char b) {
                          return std::tolower(static_cast<unsigned char>(a)) ==
                                 std::tolower(static_cast<unsigned char>(b));
                      });
}

bool memes_points(const std::vector<PointMesure>& a, const std::vector<PointMesure>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const PointMesure& p, const PointMesure& q) {
                          return p.abscisse == q.abscisse && p.ordonnee == q.ordonnee;
                      });
}

bool meme_lecture(const LectureFichierClasse& a, const LectureFichierClasse& b) {
    return a.issue == b.issue && a.raison == b.raison && memes_points(a.points, b.points);
}

bool montre(const LectureFichierClasse& lecture) {
    using I = LectureFichierClasse::Issue;
    return lecture.issue == I::points || lecture.issue == I::illisible ||
           lecture.issue == I::inaccessible;
}

std::string pluriel(std::size_t nombre, const std::string& singulier, const std::string& pluriel) {
    return std::to_string(nombre) + " " + (nombre == 1 ? singulier : pluriel);
}

} // namespace

SorteFichierClasse sorte_fichier_classe(std::string_view nom) {
    // Hidden and temporary files, and the lock file an office program puts beside a file it has
    // open ("~$binome.csv").
    if (nom.empty() || nom.front() == '.' || nom.starts_with("~$")) {
        return SorteFichierClasse::autre;
    }
    if (finit_par(nom, ".csv")) {
        return SorteFichierClasse::points;
    }
    if (finit_par(nom, ".melvorin")) {
        return SorteFichierClasse::seance;
    }
    return SorteFichierClasse::autre;
}

std::optional<std::string> experience_de_seance(std::string_view debut) {
    constexpr std::string_view entete = "melvorin-seance ";
    constexpr std::string_view cle = "experience ";
    if (!debut.starts_with(entete)) {
        return std::nullopt;
    }
    const std::size_t fin_entete = debut.find('\n');
    if (fin_entete == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view ligne = debut.substr(fin_entete + 1);
    ligne = ligne.substr(0, ligne.find('\n'));
    if (!ligne.empty() && ligne.back() == '\r') {
        ligne.remove_suffix(1);
    }
    if (!ligne.starts_with(cle) || ligne.size() == cle.size()) {
        return std::nullopt;
    }
    return std::string(ligne.substr(cle.size()));
}

std::vector<EntreeDossier> DossierClasse::a_lire(const std::vector<EntreeDossier>& liste) {
    if (inaccessible_depuis_) {
        inaccessible_depuis_.reset();
        change_ = true;
    }
    std::map<std::string, Connu> encore;
    std::vector<EntreeDossier> a_lire;
    for (const EntreeDossier& entree : liste) {
        const auto connu = connus_.find(entree.nom);
        if (connu == connus_.end()) {
            a_lire.push_back(entree);
            continue;
        }
        if (!(connu->second.entree == entree) ||
            connu->second.lecture.issue == LectureFichierClasse::Issue::inaccessible) {
            a_lire.push_back(entree);
        }
        encore.insert(connus_.extract(connu));
    }
    // What is left was not listed: gone.
    for (const auto& [nom, connu] : connus_) {
        change_ = change_ || montre(connu.lecture) ||
                  connu.lecture.issue == LectureFichierClasse::Issue::autre_pratique;
    }
    connus_ = std::move(encore);
    std::sort(a_lire.begin(), a_lire.end(),
              [](const EntreeDossier& a, const EntreeDossier& b) { return a.nom < b.nom; });
    return a_lire;
}

void DossierClasse::noter(const EntreeDossier& entree, LectureFichierClasse lecture) {
    const auto connu = connus_.find(entree.nom);
    if (connu == connus_.end()) {
        change_ = change_ || lecture.issue != LectureFichierClasse::Issue::compagnon;
        connus_.emplace(entree.nom, Connu{entree, std::move(lecture)});
        return;
    }
    // A file replaced by the same points (a pair dropping again) changes nothing shown, except
    // the moment of the last drop.
    change_ = change_ || !meme_lecture(connu->second.lecture, lecture) ||
              (montre(lecture) && connu->second.entree.modifie_ms != entree.modifie_ms);
    connu->second = Connu{entree, std::move(lecture)};
}

void DossierClasse::noter_inaccessible(std::int64_t moment_ms) {
    if (!inaccessible_depuis_) {
        inaccessible_depuis_ = moment_ms;
        change_ = true;
    }
}

bool DossierClasse::prendre_changements() {
    return std::exchange(change_, false);
}

ReleveDossierClasse DossierClasse::releve() const {
    ReleveDossierClasse releve;
    releve.accessible = !inaccessible_depuis_;
    releve.inaccessible_depuis_ms = inaccessible_depuis_;
    for (const auto& [nom, connu] : connus_) {
        const LectureFichierClasse& lecture = connu.lecture;
        if (lecture.issue == LectureFichierClasse::Issue::autre_pratique) {
            ++releve.autres_pratiques;
        }
        if (!montre(lecture)) {
            continue;
        }
        FichierSuivi fichier{nom, connu.entree.modifie_ms, lecture.raison};
        if (lecture.issue == LectureFichierClasse::Issue::points) {
            fichier.lecture = lecture.points;
        }
        releve.dernier_depot_ms =
            std::max(releve.dernier_depot_ms.value_or(fichier.modifie_ms), fichier.modifie_ms);
        releve.fichiers.push_back(std::move(fichier));
    }
    return releve;
}

std::string texte_releve_classe(const ReleveDossierClasse& releve,
                                const std::function<std::string(std::int64_t)>& heure) {
    std::string texte;
    if (!releve.accessible && releve.inaccessible_depuis_ms) {
        texte = "Dossier de la classe inaccessible depuis " +
                heure(*releve.inaccessible_depuis_ms) + " ; ";
    }
    if (releve.fichiers.empty()) {
        texte += "aucun dépôt pour l'instant";
    } else {
        texte += pluriel(releve.fichiers.size(), "binôme", "binômes");
        if (releve.dernier_depot_ms) {
            texte += ", dernier dépôt à " + heure(*releve.dernier_depot_ms);
        }
    }
    const auto illisibles =
        std::count_if(releve.fichiers.begin(), releve.fichiers.end(), [](const FichierSuivi& f) {
            return std::holds_alternative<std::string>(f.lecture);
        });
    if (illisibles > 0) {
        texte +=
            " ; " + pluriel(std::size_t(illisibles), "fichier illisible", "fichiers illisibles");
    }
    if (releve.autres_pratiques > 0) {
        texte += " ; " + pluriel(releve.autres_pratiques, "fichier d'une autre pratique ignoré",
                                 "fichiers d'autres pratiques ignorés");
    }
    texte[0] = char(std::toupper(static_cast<unsigned char>(texte[0])));
    return texte;
}

} // namespace melvorin
