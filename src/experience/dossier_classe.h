// Following the class's shared folder: what each file of it gave when it was last read, which files
// a new listing asks to read again, and what the teacher's window shows of them. The folder is
// polled (a network share delivers no reliable change notice); a pair's file is written under a
// temporary name and renamed into place, so a name listed is a whole file. No Qt: the listing and
// the reading are the caller's.
#pragma once

#include "common/donnees_mesure.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace melvorin {

// One file of a listing, with what says that it changed: a file renamed into place has a new
// metadata change time even when its size and modification time are the old one's.
struct EntreeDossier {
    std::string nom;
    std::int64_t taille = 0;
    std::int64_t modifie_ms = 0;
    std::int64_t change_ms = 0;
    bool operator==(const EntreeDossier&) const = default;
};

// Exported points (read), a session file (looked at for its practical), or anything else: a
// temporary or hidden file, an office program's lock file, another program's file.
enum class SorteFichierClasse { points, seance, autre };
SorteFichierClasse sorte_fichier_classe(std::string_view nom);

// The experiment a session file's first lines name ("melvorin-seance 5\nexperience dosage_ph"),
// or none when they are not a session's.
std::optional<std::string> experience_de_seance(std::string_view debut);

// What reading one file gave. `compagnon`: a session file of this practical, beside its pair's
// points; `inaccessible`: the file could not be opened (locked by another program), tried again
// at each listing since its freeing changes nothing of it.
struct LectureFichierClasse {
    enum class Issue { points, compagnon, autre_pratique, illisible, inaccessible };
    Issue issue = Issue::illisible;
    std::vector<PointMesure> points = {};
    std::string raison = {};
};

// A pair's file as the window shows it: its points, or why it could not be read.
struct FichierSuivi {
    std::string nom;
    std::int64_t modifie_ms = 0;
    std::variant<std::vector<PointMesure>, std::string> lecture;
};

// What the teacher's window shows of the folder.
struct ReleveDossierClasse {
    bool accessible = true;
    std::optional<std::int64_t> inaccessible_depuis_ms;
    std::vector<FichierSuivi> fichiers; // by name
    std::size_t autres_pratiques = 0;
    std::optional<std::int64_t> dernier_depot_ms;
};

class DossierClasse {
public:
    // A listing of the folder: the files gone are forgotten; those to read now are
    // returned in name order: new, changed, or not opened last time.
    std::vector<EntreeDossier> a_lire(const std::vector<EntreeDossier>& liste);
    void noter(const EntreeDossier& entree, LectureFichierClasse lecture);
    // The folder could not be listed at `moment_ms`: what was read stays shown.
    void noter_inaccessible(std::int64_t moment_ms);
    // Whether what the window shows changed since the last call.
    bool prendre_changements();
    ReleveDossierClasse releve() const;

private:
    struct Connu {
        EntreeDossier entree;
        LectureFichierClasse lecture;
    };
    std::map<std::string, Connu> connus_;
    std::optional<std::int64_t> inaccessible_depuis_;
    // The first listing is shown even when the folder is empty.
    bool change_ = true;
};

// "12 binômes, dernier dépôt à 10 h 42 ; 3 fichiers d'autres pratiques ignorés", with the folder
// gone said first; `heure` writes a moment as "10 h 42".
std::string texte_releve_classe(const ReleveDossierClasse& releve,
                                const std::function<std::string(std::int64_t)>& heure);

} // namespace melvorin
