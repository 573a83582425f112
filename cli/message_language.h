#pragma once

#include "i18n/text_catalogue.h"

namespace tarnwick {

// The command line's language: the program's own (Japanese) texts under a
// Japanese locale, English under every other one, C, POSIX and none
// included, as scripts, cron and containers expect. The locale is the one
// messages take: LC_ALL, else LC_MESSAGES, else LANG, the first one set and
// not empty.
TextLanguage CommandLineLanguage();

// Where no locale variable is set: English on Linux (as scripts, cron and
// containers expect), the user's language on Windows.
TextLanguage SystemTextLanguage();

} // namespace tarnwick
