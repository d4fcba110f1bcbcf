// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/assets/appfonts.h"
#include "client/assets/assetslog.h"

#include <QFont>
#include <QFontDatabase>
#include <QStringList>

using namespace Qt::StringLiterals;

// Loads the bundled font files into Qt's font database, then points the three family names at them
// through substitution lists. A file that cannot be added is logged and turns the result false,
// but the remaining files and the substitutions are still handled.
bool AppFonts::registerFamilies()
{
    static const QStringList files{
        u":/assets/fonts/lato/Lato-Regular.ttf"_s,
        u":/assets/fonts/lato/Lato-Bold.ttf"_s,
        u":/assets/fonts/cantarell/Cantarell-Regular.otf"_s,
        u":/assets/fonts/cantarell/Cantarell-Bold.otf"_s,
        u":/assets/fonts/comic-neue/ComicNeue-Regular.otf"_s,
        u":/assets/fonts/comic-neue/ComicNeue-Bold.otf"_s,
        u":/assets/fonts/abyssinica/AbyssinicaSIL-Regular.ttf"_s,
        u":/assets/fonts/material-icons/MaterialIcons-Regular.ttf"_s,
    };
    bool ok = true;
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(file) < 0) {
            qCWarning(lcFonts) << "cannot add the font" << file;
            ok = false;
        }
    }
    // Our names are aliases: the files keep the names their licences reserve.
    const QString ethiopic = u"Abyssinica SIL"_s;
    // The list is ordered: Lato comes first and Abyssinica SIL serves the characters it lacks.
    // These strings must match the family names stored inside the fonts, not the file names.
    QFont::insertSubstitutions(interface, {u"Lato"_s, ethiopic});
    QFont::insertSubstitutions(figures, {u"Cantarell"_s, ethiopic});
    QFont::insertSubstitutions(diary, {u"Comic Neue"_s, ethiopic});
    return ok;
}
