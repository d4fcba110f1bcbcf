// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QQmlParserStatus>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>

class Clock;
struct DateOptions;
class SettingsController;

/// The state of the date picker: a page of one month in the Ethiopian calendar (13 months,
/// Pagume with 5 or 6 days) or, when the user's calendar is Gregorian, the Gregorian one;
/// the day the keys move (the cursor), the chosen day and today, and the names in the
/// interface language. The conversions are GeezDate's. Every day it takes or hands over is
/// a Gregorian QDate, whatever calendar it shows, so the pages keep the values they had.
class DatePickerModel : public QObject, public QQmlParserStatus
{
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT

    /// Shows the Gregorian calendar instead of the Ethiopian one. In QML it follows the
    /// user's calendar setting (the engine's SettingsController) unless it is set.
    Q_PROPERTY(bool gregorian READ gregorian WRITE setGregorian NOTIFY pageChanged)
    /// The language of the names, "en", "am", …; empty (the default) follows the interface
    /// language and the month-name choice, as every date on screen does.
    Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY pageChanged)
    /// Where today comes from: an object that is a Clock (the application clock); the
    /// computer's date while none is given.
    Q_PROPERTY(QObject *clock READ clock WRITE setClock NOTIFY pageChanged)
    /// The days travel to QML as day keys ("2024-03-05", the date part of ISO-8601 text),
    /// which keep their day whatever the time zone; an empty key is no day.
    /// The earliest and latest days that can be taken; no limit when empty.
    Q_PROPERTY(QString minimum READ minimumKey WRITE setMinimumKey NOTIFY pageChanged)
    Q_PROPERTY(QString maximum READ maximumKey WRITE setMaximumKey NOTIFY pageChanged)
    /// The day taken last; the cursor starts there when it is set.
    Q_PROPERTY(QString selected READ selectedKey WRITE setSelectedKey NOTIFY selectedChanged)
    /// The day the keys move.
    Q_PROPERTY(QString cursor READ cursorKey WRITE setCursorKey NOTIFY pageChanged)
    /// Changes with the clock only, so a limit may be bound to it.
    Q_PROPERTY(QString today READ todayKey NOTIFY todayChanged)
    /// The chosen day written short ("Oct 07, 2017") and in full, as a date button shows
    /// and says it; empty while none is chosen.
    Q_PROPERTY(QString selectedText READ selectedText NOTIFY pageChanged)
    Q_PROPERTY(QString selectedName READ selectedName NOTIFY pageChanged)
    Q_PROPERTY(int selectedYear READ selectedYear NOTIFY pageChanged)
    /// The shown page's year and month in the shown calendar.
    Q_PROPERTY(int year READ year NOTIFY pageChanged)
    Q_PROPERTY(int month READ month NOTIFY pageChanged)
    Q_PROPERTY(QString title READ title NOTIFY pageChanged)
    /// The long names of the shown year's months (13 Ethiopian, 12 Gregorian).
    Q_PROPERTY(QStringList monthNames READ monthNames NOTIFY pageChanged)
    /// The years offered for a jump: thirty back and ten ahead of today, within the limits,
    /// and always the shown one.
    Q_PROPERTY(QVariantList yearChoices READ yearChoices NOTIFY pageChanged)
    Q_PROPERTY(int yearIndex READ yearIndex NOTIFY pageChanged)
    /// The column heads, Monday first: short and long names.
    Q_PROPERTY(QStringList weekdayNames READ weekdayNames NOTIFY pageChanged)
    Q_PROPERTY(QStringList weekdayLongNames READ weekdayLongNames NOTIFY pageChanged)
    /// The grid of the shown month, Monday first: { day (0 for a blank before the first),
    /// key, name (the full date), today, selected, current (the cursor), enabled }.
    Q_PROPERTY(QVariantList cells READ cells NOTIFY pageChanged)
    /// The cursor as the keyboard entry writes it ("7/2/2017") and as it is read out.
    Q_PROPERTY(QString cursorText READ cursorText NOTIFY pageChanged)
    Q_PROPERTY(QString cursorName READ cursorName NOTIFY pageChanged)
    /// How a typed date is written, for the entry's placeholder.
    Q_PROPERTY(QString entryHint READ entryHint NOTIFY pageChanged)

public:
    explicit DatePickerModel(QObject *parent = nullptr);

    void classBegin() override {}
    void componentComplete() override;
    /// Follows this calendar setting; a set `gregorian` wins over it.
    void followSettings(SettingsController *settings);

    bool gregorian() const { return m_gregorian; }
    void setGregorian(bool gregorian);
    QString language() const { return m_language; }
    void setLanguage(const QString &language);
    QObject *clock() const { return m_clockObject; }
    void setClock(QObject *clock);
    QDate minimum() const { return m_minimum; }
    void setMinimum(const QDate &minimum);
    QDate maximum() const { return m_maximum; }
    void setMaximum(const QDate &maximum);
    QDate selected() const { return m_selected; }
    void setSelected(const QDate &selected);
    QDate cursor() const { return m_cursor; }
    void setCursor(const QDate &cursor);
    QDate today() const;

    static QDate fromKey(const QString &key);
    static QString keyOf(const QDate &day);
    QString minimumKey() const { return keyOf(m_minimum); }
    void setMinimumKey(const QString &key) { setMinimum(fromKey(key)); }
    QString maximumKey() const { return keyOf(m_maximum); }
    void setMaximumKey(const QString &key) { setMaximum(fromKey(key)); }
    QString selectedKey() const { return keyOf(m_selected); }
    void setSelectedKey(const QString &key) { setSelected(fromKey(key)); }
    QString cursorKey() const { return keyOf(m_cursor); }
    void setCursorKey(const QString &key) { setCursor(fromKey(key)); }
    QString todayKey() const { return keyOf(today()); }

    int year() const;
    int month() const;
    QString title() const;
    QStringList monthNames() const;
    QStringList weekdayNames() const;
    QVariantList yearChoices() const;
    int yearIndex() const;
    QStringList weekdayLongNames() const;
    QVariantList cells() const;
    QString selectedText() const { return shortTextOf(m_selected); }
    QString selectedName() const { return nameOf(m_selected); }
    int selectedYear() const { return m_selected.isValid() ? fieldsOf(m_selected).year : 0; }
    QString cursorText() const { return textOf(m_cursor); }
    QString cursorName() const { return nameOf(m_cursor); }
    QString entryHint() const;

    /// The day the cursor moves to by whole days, months (the same day, or the month's last
    /// when it is shorter) or years, kept within the limits.
    Q_INVOKABLE void moveDays(int days);
    Q_INVOKABLE void moveMonths(int months);
    Q_INVOKABLE void moveYears(int years);
    /// The cursor to the same day of another month or year of the shown calendar.
    Q_INVOKABLE void showMonth(int month);
    Q_INVOKABLE void showYear(int year);
    Q_INVOKABLE void goToday() { setCursor(today()); }
    /// Moves the cursor to a typed date (day/month/year in the shown calendar) and tells
    /// whether it was taken; a refused text leaves the cursor where it was.
    Q_INVOKABLE bool enter(const QString &text);
    /// Whether a day lies within the limits.
    bool allows(const QDate &day) const;
    Q_INVOKABLE bool allowsKey(const QString &key) const { return allows(fromKey(key)); }
    /// A day as the keyboard entry writes it and as it is read out in full.
    QString textOf(const QDate &day) const;
    QString nameOf(const QDate &day) const;
    /// A day written short, as a date button shows it ("Oct 07, 2017").
    QString shortTextOf(const QDate &day) const;
    /// The same for a day key, for QML.
    Q_INVOKABLE QString nameOfKey(const QString &key) const { return nameOf(fromKey(key)); }
    Q_INVOKABLE QString shortTextOfKey(const QString &key) const { return shortTextOf(fromKey(key)); }
    /// The year of a day key in the shown calendar, 0 for none.
    Q_INVOKABLE int yearOfKey(const QString &key) const;

    /// A typed "day/month/year" (also with "." or "-" between; leading zeros and spaces
    /// round the numbers allowed, a four-digit year) in the Ethiopian or the Gregorian
    /// calendar: the Gregorian day it names, or nothing when it names no day.
    static std::optional<QDate> parse(const QString &text, bool gregorian);
    /// The number of days of an Ethiopian month: 30, and 5 or 6 for Pagume.
    static int ethiopianMonthLength(int year, int month);

Q_SIGNALS:
    void pageChanged();
    void selectedChanged();
    void todayChanged();

private:
    struct Ymd
    {
        int year;
        int month;
        int day;
    };
    Ymd fieldsOf(const QDate &day) const;
    DateOptions options() const;
    static std::optional<QDate> dayIn(bool gregorian, int year, int month, int day);
    static int monthLength(bool gregorian, int year, int month);
    int monthsInYear() const { return m_gregorian ? 12 : 13; }
    QDate clamped(const QDate &day) const;
    QString monthName(int month, bool longForm) const;
    QString weekdayName(int weekday, bool longForm) const;

    bool m_gregorian = false;
    bool m_gregorianSet = false;
    QPointer<SettingsController> m_settings;
    QString m_language;
    QPointer<QObject> m_clockObject;
    const Clock *m_clock = nullptr;
    QDate m_minimum;
    QDate m_maximum;
    QDate m_selected;
    QDate m_cursor;
};
