#pragma once

#include <QTranslator>

#include <memory>

class QLocale;

namespace tarnwick {

// Under a Japanese locale, Qt's own texts (the file chooser, standard
// buttons) speak Japanese as the program's own do: Qt's installed catalogue
// for the language, put in the application while the returned object
// lives. Null for any other language, where Qt's English matches the
// program's English forms, and where the catalogue is not installed.
std::unique_ptr<QTranslator> InstallQtCatalogue(const QLocale& locale);

} // namespace tarnwick
