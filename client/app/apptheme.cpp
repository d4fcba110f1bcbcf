// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/app/apptheme.h"

#include "client/assets/appfonts.h"
#include "client/storage/settingscontroller.h"

using namespace Qt::StringLiterals;

// Mirrors the settings' brightness and primary colour in two members. Changes arrive through the
// combined subscription or darkChanged, and rebuild() turns them into one changed() signal.
AppTheme::AppTheme(SettingsController &settings, QObject *parent) : QObject(parent), m_settings(settings)
{
    m_inputs = combineLatest(settings.themeMode(), settings.primaryColor(),
                             [this](ThemeModes, const NamedColor &) { rebuild(); });
    // In system mode the platform may turn dark without the mode changing.
    connect(&settings, &SettingsController::darkChanged, this, &AppTheme::rebuild);
}

void AppTheme::rebuild()
{
    const bool dark = m_settings.isDark();
    const QColor primary = m_settings.primaryColorValue();
    // Going from light to system mode on a light platform alters neither value, so no binding is
    // re-evaluated.
    if (dark == m_dark && primary == m_primary)
        return;
    m_dark = dark;
    m_primary = primary;
    Q_EMIT changed();
}

QUrl AppTheme::logoSource() const
{
    if (!tintLogo())
        return QUrl(u"qrc:/assets/svgs/logo.svg"_s);
    // The colour is part of the address, so a new primary gives a new URL: red ends in
    // "logo/#ff0000".
    return QUrl(u"image://tinted/logo/"_s + m_primary.name(QColor::HexRgb));
}

QList<QColor> AppTheme::primaryShades() const
{
    QList<QColor> shades;
    // Read from the settings because m_primary is a plain QColor, without tones.
    const NamedColor &color = m_settings.primaryColor().value();
    for (int step : NamedColor::shadeSteps)
        shades.append(color.shade(step));
    return shades;
}

QList<QColor> AppTheme::greys()
{
    QList<QColor> shades;
    for (int step : NamedColor::shadeSteps)
        shades.append(NamedColor::grey().shade(step));
    return shades;
}

QString AppTheme::fontFamily()
{
    return AppFonts::interface;
}
