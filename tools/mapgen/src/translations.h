#pragma once

#include "era_settings.h"

#include <QHash>
#include <QString>

#include <vector>

namespace mapgen {

// The context of the program's translation files (translations/*.ts) that holds the pictures'
// lettering.
inline constexpr const char* kLetteringContext = "EraPictures";

// The finished translations of one context of a Qt translation file: English text to translated
// text. Throws std::runtime_error when the file cannot be read or is not a translation file.
QHash<QString, QString> readTranslations(const QString& tsPath,
                                         const QString& context = kLetteringContext);

// The era table with every caption line and every name in the translation's words. Throws
// std::runtime_error naming a text that has no finished translation: a picture is never half
// translated.
std::vector<EraSettings> translated(std::vector<EraSettings> eras,
                                    const QHash<QString, QString>& words);

} // namespace mapgen
