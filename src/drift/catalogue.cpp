// The catalogue's one table: the only place that names a model's ages; its plates are in its
// data alone.

#include "catalogue.h"

#include <array>

// Marks the titles the shells translate, under the name the translation tools look for.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace drift {

namespace {

constexpr std::array<CatalogueEntry, 3> kCatalogue{{
    {"matthews2016",
     QT_TRANSLATE_NOOP("Catalogue", "Matthews et al. 2016: late Paleozoic to today"),
     "Matthews, K. J., Maloney, K. T., Zahirovic, S., Williams, S. E., Seton, M., and "
     "M\u00fcller, R. D. (2016). Global plate boundary evolution and kinematics since the late "
     "Paleozoic. Global and Planetary Change 146, 226\u2013250. "
     "doi:10.1016/j.gloplacha.2016.10.002",
     "Matthews et al. (2016)", 410},
    {"merdith2021", QT_TRANSLATE_NOOP("Catalogue", "Merdith et al. 2021: Neoproterozoic to today"),
     "Merdith, A. S., Williams, S. E., Collins, A. S., Tetley, M. G., Mulder, J. A., Blades, M. "
     "L., "
     "Young, A., Armistead, S. E., Cannon, J., Zahirovic, S., and M\u00fcller, R. D. (2021). "
     "Extending full-plate tectonic models into deep time: Linking the Neoproterozoic and the "
     "Phanerozoic. Earth-Science Reviews 214, 103477. doi:10.1016/j.earscirev.2020.103477",
     "Merdith et al. (2021)", 1000},
    {"paleomap", QT_TRANSLATE_NOOP("Catalogue", "PALEOMAP (Scotese 2016): Tonian to today"),
     "Scotese, C. R. (2016). PALEOMAP PaleoAtlas for GPlates and the PaleoData Plotter Program. "
     "PALEOMAP Project.",
     "Scotese (2016)", 750},
}};

} // namespace

std::span<const CatalogueEntry> catalogue() {
    return kCatalogue;
}

} // namespace drift
