// The size of a file refused for being too large, as the refusal says it: in whole megabytes
// (MiB), or "plus de 100 Mo" when the whole megabytes would read as the limit itself (a file of
// 100 Mo and 1 byte does not "fait 100 Mo" against "au plus 100 Mo").
#pragma once

#include <QString>

#include <cstdint>

namespace melvorin {

// `taille` above `limite`, both in bytes.
QString texte_taille_excessive(std::int64_t taille, std::int64_t limite);

} // namespace melvorin
