#include "stockage/taille_excessive.h"

namespace melvorin {

QString texte_taille_excessive(std::int64_t taille, std::int64_t limite) {
    constexpr std::int64_t mo = 1024 * 1024;
    const std::int64_t entiers = taille / mo;
    if (entiers * mo <= limite) {
        return QStringLiteral("plus de %1 Mo").arg(limite / mo);
    }
    return QStringLiteral("%1 Mo").arg(entiers);
}

} // namespace melvorin
