// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/themecolors.h"
#include "client/storage/observablevalue.h"

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

class SettingsController;

/// The colours of the light and dark themes, rebuilt whenever the primary colour or the
/// theme mode changes (and, in system mode, when the platform's brightness does). Both use
/// the chosen primary colour with white on it, the secondary #03DAC6 with black on it, and
/// the "ovra" font family; they differ in error and surface colours. The root window binds
/// to these and animates the switch over `switchDuration` milliseconds.
class AppTheme : public QObject
{
    Q_OBJECT

    Q_PROPERTY(bool dark READ isDark NOTIFY changed)
    Q_PROPERTY(QColor primary READ primary NOTIFY changed)
    Q_PROPERTY(QColor textOnPrimary READ textOnPrimary CONSTANT)
    Q_PROPERTY(QList<QColor> primaryShades READ primaryShades NOTIFY changed)
    Q_PROPERTY(QColor secondary READ secondary CONSTANT)
    Q_PROPERTY(QColor textOnSecondary READ textOnSecondary CONSTANT)
    Q_PROPERTY(QColor error READ error NOTIFY changed)
    Q_PROPERTY(QColor textOnError READ textOnError NOTIFY changed)
    Q_PROPERTY(QColor surface READ surface NOTIFY changed)
    Q_PROPERTY(QColor textOnSurface READ textOnSurface NOTIFY changed)
    Q_PROPERTY(QList<QColor> greys READ greys CONSTANT)
    Q_PROPERTY(bool tintLogo READ tintLogo NOTIFY changed)
    Q_PROPERTY(QUrl logoSource READ logoSource NOTIFY changed)
    Q_PROPERTY(QString fontFamily READ fontFamily CONSTANT)
    Q_PROPERTY(int switchDuration READ switchDuration CONSTANT)

public:
    explicit AppTheme(SettingsController &settings, QObject *parent = nullptr);

    bool isDark() const { return m_dark; }
    QColor primary() const { return m_primary; }
    QColor textOnPrimary() const { return Qt::white; }
    /// Tones 50 to 900 of the primary colour; the plain colour for each where it has none.
    QList<QColor> primaryShades() const;
    QColor secondary() const { return QColor(0x03, 0xDA, 0xC6); }
    QColor textOnSecondary() const { return Qt::black; }
    QColor error() const { return ThemeColors::error(m_dark); }
    QColor textOnError() const { return m_dark ? Qt::black : Qt::white; }
    QColor surface() const { return m_dark ? QColor(0x12, 0x12, 0x12) : QColor(Qt::white); }
    QColor textOnSurface() const { return m_dark ? Qt::white : Qt::black; }
    /// The grey palette, tones 50 to 900, for the light theme's greys.
    static QList<QColor> greys();
    /// The logo is drawn plain on the dark theme and in the primary colour on the light one.
    bool tintLogo() const { return !m_dark; }
    /// The logo as drawn in the current theme: plain, or through `TintedSvgProvider` ("image://tinted").
    QUrl logoSource() const;
    static QString fontFamily();
    static int switchDuration() { return 200; }

Q_SIGNALS:
    void changed();

private:
    void rebuild();

    SettingsController &m_settings;
    bool m_dark = false;
    QColor m_primary;
    Subscription m_inputs;
};
