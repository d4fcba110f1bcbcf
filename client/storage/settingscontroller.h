// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/calendar/calendarenums.h"
#include "client/storage/namedcolor.h"
#include "client/storage/observablevalue.h"
#include "client/storage/thememode.h"

#include <QColor>
#include <QCoreApplication>
#include <QJsonObject>
#include <QObject>
#include <QStringList>

#include <QCoro/QCoroTask>

#include <functional>
#include <optional>

class CacheStore;

/// The user's display choices and the bulk-sales switch, kept in `ObservableValue`s and
/// persisted under "settings.*" in the `CacheStore`, plus two values that are never stored:
/// the calendar choice and the `OnlineFlag`. Every setter writes the store first and sets
/// the value after the write, so a listener can rely on the store already holding it.
/// Lives on the user-interface thread.
class SettingsController : public QObject
{
    Q_OBJECT

    Q_PROPERTY(ThemeModesForQml::ThemeModes themeMode READ themeModeValue NOTIFY themeModeChanged)
    Q_PROPERTY(QString themeModeLabel READ themeModeLabel NOTIFY themeModeChanged)
    Q_PROPERTY(bool dark READ isDark NOTIFY darkChanged)
    Q_PROPERTY(QColor primaryColor READ primaryColorValue NOTIFY primaryColorChanged)
    Q_PROPERTY(QString primaryColorName READ primaryColorName NOTIFY primaryColorChanged)
    Q_PROPERTY(QStringList paletteNames READ paletteNames CONSTANT)
    Q_PROPERTY(QString calender READ calenderName NOTIFY calenderChanged)
    Q_PROPERTY(bool bulkSales READ bulkSalesValue NOTIFY bulkSalesChanged)
    Q_PROPERTY(bool online READ isOnline NOTIFY onlineChanged)

public:
    /// Tells whether the platform currently draws dark; used while the mode is "system".
    using SystemIsDark = std::function<bool()>;

    /// `systemIsDark` defaults to the lightness of the application palette's window colour.
    explicit SettingsController(CacheStore &cache, SystemIsDark systemIsDark = {}, QObject *parent = nullptr);

    ObservableValue<ThemeModes> &themeMode() { return m_themeMode; }
    ObservableValue<Calender> &calender() { return m_calender; }
    ObservableValue<NamedColor> &primaryColor() { return m_primaryColor; }
    ObservableValue<bool> &bulkSales() { return m_bulkSales; }
    ObservableValue<bool> &online() { return m_online; }

    /// Applies the stored theme, primary colour and bulk-sales switch; values absent or of
    /// the wrong type leave the defaults. Starting the connectivity watcher is the caller's
    /// next step (it lives in a layer above this one).
    QCoro::Task<> load();
    /// Back to the defaults in memory, as after a start with an empty store: logging out
    /// empties the store, and what the screens show must be what it holds.
    void resetToDefaults();
    QCoro::Task<> setThemeMode(ThemeModes mode);
    /// light → system → dark → light.
    QCoro::Task<> cycleThemeMode();
    /// Does nothing for a name outside the palette.
    QCoro::Task<> setPrimaryColor(QString name);
    QCoro::Task<> setBulkSales(bool on);
    /// The switch as the store holds it (not the value in memory); absent is false.
    QCoro::Task<bool> readBulkSales();
    QCoro::Task<> toggleBulkSales();
    void setCalender(Calender calender) { m_calender.set(calender); }
    void setOnline(bool online) { m_online.set(online); }

    /// The dark value in dark mode, the light value in light mode; in system mode the system
    /// value when given, else the dark or light one by the platform's brightness.
    template<typename T>
    T themeDependent(const T &dark, const T &light, const std::optional<T> &system = std::nullopt) const
    {
        switch (m_themeMode.value()) {
        case ThemeModes::Dark:
            return dark;
        case ThemeModes::Light:
            return light;
        case ThemeModes::System:
            break;
        }
        if (system)
            return *system;
        return systemIsDark() ? dark : light;
    }

    /// The settings object the cache rebuild saves: theme, calendar and primary colour names.
    QJsonObject rebuildSettings() const;

    ThemeModes themeModeValue() const { return m_themeMode.value(); }
    /// In the interface language; a binding that also calls qsTr reads it again on a switch.
    QString themeModeLabel() const
    {
        return QCoreApplication::translate("ThemeModes", label(m_themeMode.value()).toLatin1().constData());
    }
    bool isDark() const { return themeDependent(true, false); }
    QColor primaryColorValue() const { return m_primaryColor.value().color(); }
    QString primaryColorName() const { return m_primaryColor.value().name(); }
    static QStringList paletteNames();
    QString calenderName() const { return label<EnumText::StoredName>(m_calender.value()); }
    bool bulkSalesValue() const { return m_bulkSales.value(); }
    bool isOnline() const { return m_online.value(); }

    /// For the theme button and settings screens: start the change, the store is written in the background.
    Q_INVOKABLE void chooseThemeMode(ThemeModes mode);
    Q_INVOKABLE void chooseNextThemeMode();
    Q_INVOKABLE void choosePrimaryColor(const QString &name);
    Q_INVOKABLE void chooseBulkSales(bool on);
    Q_INVOKABLE void flipBulkSales();

Q_SIGNALS:
    void themeModeChanged();
    void darkChanged();
    void primaryColorChanged();
    void calenderChanged();
    void bulkSalesChanged();
    void onlineChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool systemIsDark() const;
    void updateDark();

    CacheStore &m_cache;
    SystemIsDark m_systemIsDark;
    ObservableValue<ThemeModes> m_themeMode{ThemeModes::System};
    ObservableValue<Calender> m_calender{Calender::ec};
    ObservableValue<NamedColor> m_primaryColor{NamedColor::blue()};
    ObservableValue<bool> m_bulkSales{false};
    ObservableValue<bool> m_online{false};
    bool m_dark = false;
    Subscription m_mirrors;
};
