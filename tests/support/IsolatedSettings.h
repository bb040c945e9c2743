// Keeps a test program's settings away from the user's: QStandardPaths in its test mode, and
// every QSettings file (the user's and the system's, in either format) in a folder of its own that
// goes when the program ends. Call once at the start of main, before any QSettings is made.
#pragma once

#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

inline void isolateSettings() {
    QStandardPaths::setTestModeEnabled(true);
    static QTemporaryDir folder;
    if (!folder.isValid()) {
        std::fputs("no temporary folder for the settings\n", stderr);
        std::exit(1);
    }
    for (const QSettings::Format format : {QSettings::NativeFormat, QSettings::IniFormat})
        for (const QSettings::Scope scope : {QSettings::UserScope, QSettings::SystemScope})
            QSettings::setPath(format, scope, folder.path());
}

} // namespace testsupport
