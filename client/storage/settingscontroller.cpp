// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/storage/settingscontroller.h"

#include "client/storage/cachestore.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

using namespace Qt::StringLiterals;

namespace {
// Loads, changes and announces the display settings. A setter waits for the store's write and then
// sets the `ObservableValue`; the subscription made in the constructor turns that into the Qt
// signal that QML bindings follow. Whether the display is dark is derived from the theme mode and
// the platform's brightness, so a change of either goes through `updateDark`. The `choose...` and
// `flip...` methods start the matching coroutine and return without waiting for it.
const QString themeKey = u"settings.theme"_s;
const QString primaryColorKey = u"settings.primaryColor"_s;
const QString bulkSalesKey = u"settings.bulk_sales"_s;

// Anything but "light" or "dark" is the system's choice.
ThemeModes themeFromStored(const QString &text)
{
    return enumFromLabel<ThemeModes, EnumText::StoredName>(text).value_or(ThemeModes::System);
}
} // namespace

SettingsController::SettingsController(CacheStore &cache, SystemIsDark systemIsDark, QObject *parent)
    : QObject(parent), m_cache(cache), m_systemIsDark(std::move(systemIsDark))
{
    // Set before subscribing: `subscribe` replays the current value at once, so `updateDark`
    // already runs inside this constructor and must find nothing changed.
    m_dark = isDark();
    m_mirrors.add(m_themeMode.subscribe(this, [this](ThemeModes) {
        Q_EMIT themeModeChanged();
        updateDark();
    }));
    m_mirrors.add(m_primaryColor.subscribe(this, [this](const NamedColor &) { Q_EMIT primaryColorChanged(); }));
    m_mirrors.add(m_calender.subscribe(this, [this](Calender) { Q_EMIT calenderChanged(); }));
    m_mirrors.add(m_bulkSales.subscribe(this, [this](bool) { Q_EMIT bulkSalesChanged(); }));
    m_mirrors.add(m_online.subscribe(this, [this](bool) { Q_EMIT onlineChanged(); }));
    // A filter on the application object sees the events of other objects too, hence the check of
    // `watched` in `eventFilter`.
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

bool SettingsController::systemIsDark() const
{
    if (m_systemIsDark)
        return m_systemIsDark();
    // A program without a graphical application has no palette to ask, so it counts as light.
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return false;
    // Lightness runs from 0 to 255; a window colour of #202020 has 32 and counts as dark.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128;
}

void SettingsController::updateDark()
{
    // Going from system to dark mode on a dark platform leaves the result true, so `darkChanged`
    // stays silent while `themeModeChanged` is emitted.
    const bool dark = isDark();
    if (dark == m_dark)
        return;
    m_dark = dark;
    Q_EMIT darkChanged();
}

bool SettingsController::eventFilter(QObject *watched, QEvent *event)
{
    // The platform's brightness reaches us as a new application palette.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::ApplicationPaletteChange)
        updateDark();
    // The base class returns false, so the event still reaches its receiver.
    return QObject::eventFilter(watched, event);
}

QCoro::Task<> SettingsController::load()
{
    // The answers come back in the order of these keys, and the indexes 0 to 2 below depend on it.
    QStringList keys{themeKey, primaryColorKey, bulkSalesKey};
    auto read = m_cache.readMany(std::move(keys));
    const QList<QJsonValue> stored = co_await read;
    if (stored.at(0).isString())
        m_themeMode.set(themeFromStored(stored.at(0).toString()));
    // A stored name that the palette does not know becomes blue; a value that is not text leaves
    // the current colour alone.
    if (stored.at(1).isString())
        m_primaryColor.set(NamedColor::find(stored.at(1).toString()).value_or(NamedColor::blue()));
    if (stored.at(2).isBool())
        m_bulkSales.set(stored.at(2).toBool());
}

void SettingsController::resetToDefaults()
{
    // Only memory changes here. `set` notifies even when the value is equal, so listeners are
    // called for each of the four.
    m_themeMode.set(ThemeModes::System);
    m_calender.set(Calender::ec);
    m_primaryColor.set(NamedColor::blue());
    m_bulkSales.set(false);
}

QCoro::Task<> SettingsController::setThemeMode(ThemeModes mode)
{
    auto saved = m_cache.write(themeKey, label<EnumText::StoredName>(mode));
    co_await saved;
    m_themeMode.set(mode);
}

QCoro::Task<> SettingsController::cycleThemeMode()
{
    // light → system → dark → light
    static constexpr std::array<std::pair<ThemeModes, ThemeModes>, 3> following{
        {{ThemeModes::Light, ThemeModes::System},
         {ThemeModes::System, ThemeModes::Dark},
         {ThemeModes::Dark, ThemeModes::Light}}};
    ThemeModes next = ThemeModes::Light;
    // In dark mode only the third pair matches, which gives light.
    for (const auto &[from, to] : following) {
        if (from == m_themeMode.value())
            next = to;
    }
    auto saved = setThemeMode(next);
    co_await saved;
}

QCoro::Task<> SettingsController::setPrimaryColor(QString name)
{
    // Checked before the write, so an unknown name reaches neither the store nor the value in
    // memory.
    const std::optional<NamedColor> color = NamedColor::find(name);
    if (!color)
        co_return;
    auto saved = m_cache.write(primaryColorKey, color->name());
    co_await saved;
    m_primaryColor.set(*color);
}

QCoro::Task<> SettingsController::setBulkSales(bool on)
{
    auto saved = m_cache.write(bulkSalesKey, on);
    co_await saved;
    m_bulkSales.set(on);
}

QCoro::Task<bool> SettingsController::readBulkSales()
{
    auto read = m_cache.read(bulkSalesKey);
    const QJsonValue stored = co_await read;
    // An absent switch is read as null, which is not a bool and so gives false.
    co_return stored.isBool() && stored.toBool();
}

QCoro::Task<> SettingsController::toggleBulkSales()
{
    // The flip starts from the stored switch, which can differ from the one in memory.
    auto read = readBulkSales();
    const bool stored = co_await read;
    auto saved = setBulkSales(!stored);
    co_await saved;
}

QJsonObject SettingsController::rebuildSettings() const
{
    // The names have no "settings." prefix because this object is itself the "settings" member.
    return {{u"theme"_s, label<EnumText::StoredName>(m_themeMode.value())},
            {u"calender"_s, label<EnumText::StoredName>(m_calender.value())},
            {u"primaryColor"_s, m_primaryColor.value().name()}};
}

QStringList SettingsController::paletteNames()
{
    QStringList names;
    for (const NamedColor &color : NamedColor::palette())
        names.append(color.name());
    return names;
}

void SettingsController::chooseThemeMode(ThemeModes mode)
{
    // The coroutine is already running when its task is dropped here and finishes without it.
    setThemeMode(mode);
}

void SettingsController::chooseNextThemeMode()
{
    cycleThemeMode();
}

void SettingsController::choosePrimaryColor(const QString &name)
{
    setPrimaryColor(name);
}

void SettingsController::chooseBulkSales(bool on)
{
    setBulkSales(on);
}

void SettingsController::flipBulkSales()
{
    toggleBulkSales();
}
