#include "fichiers/enregistrements_csv.h"

#include "common/texte_nombre.h"
#include "fichiers/encodage_texte.h"

#include <algorithm>
#include <array>

namespace melvorin {
namespace {

// Writes the number's CSV text at `sortie`, with its decimal comma, and gives its end. A number
// never holds a separator, a quote or a line break, so it is never quoted.
char* ecrire_nombre_csv(double valeur, char* sortie) {
    return ecrire_texte_nombre(valeur, sortie, ',');
}

} // namespace

std::string champ_csv(std::string_view champ) {
    if (champ.find_first_of(";\"\r\n") == std::string_view::npos) {
        return std::string(champ);
    }
    std::string entoure = "\"";
    for (char c : champ) {
        entoure += c;
        if (c == '"') {
            entoure += '"';
        }
    }
    entoure += '"';
    return entoure;
}

std::string nombre_csv(double valeur) {
    std::array<char, longueur_max_texte_nombre> texte;
    return std::string(texte.data(), ecrire_nombre_csv(valeur, texte.data()));
}

namespace {

std::string ligne_entete(std::string_view xlabel, std::string_view ylabel) {
    return champ_csv(xlabel) + ';' + champ_csv(ylabel) + "\r\n";
}

// Writes the records from `debut` on into `tranche` until it is nearly full; gives the first
// point not written. The room is opened once and reused, so that no byte of it faults twice.
std::vector<PointMesure>::const_iterator
remplir_tranche(std::vector<PointMesure>::const_iterator debut,
                std::vector<PointMesure>::const_iterator fin, std::string& tranche) {
    constexpr std::size_t place_enregistrement = 2 * longueur_max_texte_nombre + 3;
    char* const origine = tranche.data();
    char* const limite = origine + tranche.size() - place_enregistrement;
    char* ecriture = origine;
    for (; debut != fin && ecriture <= limite; ++debut) {
        ecriture = ecrire_nombre_csv(debut->abscisse, ecriture);
        *ecriture++ = ';';
        ecriture = ecrire_nombre_csv(debut->ordonnee, ecriture);
        *ecriture++ = '\r';
        *ecriture++ = '\n';
    }
    tranche.resize(std::size_t(ecriture - origine));
    return debut;
}

constexpr std::size_t taille_tranche = 64 * 1024;

bool pour_chaque_tranche(const std::vector<PointMesure>& donnees,
                         const std::function<bool(std::string_view)>& sortie) {
    std::string tranche;
    for (auto suivant = donnees.begin(); suivant != donnees.end();) {
        tranche.resize(taille_tranche);
        suivant = remplir_tranche(suivant, donnees.end(), tranche);
        if (!sortie(tranche)) {
            return false;
        }
    }
    return true;
}

} // namespace

std::string ecrire_enregistrements(std::string_view xlabel, std::string_view ylabel,
                                   const std::vector<PointMesure>& donnees) {
    std::string texte = ligne_entete(xlabel, ylabel);
    pour_chaque_tranche(donnees, [&texte](std::string_view tranche) {
        texte.append(tranche);
        return true;
    });
    return texte;
}

std::variant<std::string, EchecEncodage>
entete_encodee(std::string_view xlabel, std::string_view ylabel, const std::string& encodage) {
    return encoder_texte(ligne_entete(xlabel, ylabel), encodage);
}

bool ecrire_enregistrements_par_tranches(const std::vector<PointMesure>& donnees,
                                         const std::string& encodage,
                                         const std::function<bool(std::string_view)>& sortie) {
    if (garde_l_ascii(encodage)) {
        return pour_chaque_tranche(donnees, sortie);
    }
    // An encoding that changes even ASCII (none a system writes files in, but the name comes
    // from the system): each piece converted, which for ASCII never fails.
    return pour_chaque_tranche(donnees, [&](std::string_view tranche) {
        const auto encodee = encoder_texte(tranche, encodage);
        const auto* octets = std::get_if<std::string>(&encodee);
        return octets && sortie(*octets);
    });
}

} // namespace melvorin
