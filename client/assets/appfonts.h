// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

/// The client's own font families, shipped in the resources: "ovra" (Lato, the interface
/// font), "kpx" (Cantarell, figures and quantities) and "Diary" (Comic Neue, greetings and
/// headings). Each family falls back to Abyssinica SIL for Ethiopic, so Amharic and Tigrigna
/// month and weekday names render whatever the computer has installed.
class AppFonts
{
public:
    static inline const QString interface = QStringLiteral("ovra");
    static inline const QString figures = QStringLiteral("kpx");
    static inline const QString diary = QStringLiteral("Diary");

    /// Adds the font files to the application's font database and maps the three family
    /// names onto them. Needs a QGuiApplication; false when a font file could not be added.
    static bool registerFamilies();
};
