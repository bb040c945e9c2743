// The names lettered on the map in the user's language.
#pragma once

#include <QString>

namespace map {

// The name in the user's language, lettered as the map letters it (capitals, lines separated by
// '\n'): "NORTH\nAMERICA" becomes "NORDAMERIKA" in German, "AMÉRICA\nDEL NORTE" in Spanish. A
// name the translations do not know comes back as it is.
QString translatedName(const QString& englishName);

} // namespace map
