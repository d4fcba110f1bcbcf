// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>
#include <QDateTime>
#include <QString>

#include <optional>

/// Reads the ISO-8601 forms the server and the cache write: a year of 4 to 6
/// digits with optional sign, month and day with or without "-", then optionally
/// "T" or a blank and hours, minutes, seconds (each optional from the right, ":"
/// optional), a fraction after "." or ",", and a zone ("Z", "z" or ±hh[[:]mm],
/// optionally after a blank). With a zone the result is UTC, without it is local
/// time. Fields out of range (month 13, February 30, hour 25) are rejected rather
/// than rolled over into the next month or day. The fraction is kept to the
/// millisecond. Anything else gives nothing.
std::optional<QDateTime> parseIsoDateTime(QStringView text);
/// The same for UTF-8 text, as a JSON parser hands it out; the server's own form is read
/// without making a QString first.
std::optional<QDateTime> parseIsoDateTime(QByteArrayView utf8);

/// "yyyy-MM-ddTHH:mm:ss.zzz", then "Z" for a UTC value. A value with any other
/// fixed offset or zone is written as its UTC equivalent with "Z"; local values
/// carry no zone. Years outside 0..9999 take a sign and six digits, so they read back.
QString formatIsoDateTime(const QDateTime &dateTime);

/// Has the C library read the system's time zone once, where it would otherwise look at
/// /etc/localtime again (a stat) for every local date-time made: a 20,000-row stock list makes
/// 100,000 of them, and the stats took more than half of its decoding time. Does so by naming that file in TZ
/// when TZ is not set; a change of the system's zone is then seen at the next start. Does
/// nothing outside glibc. Call it first in main(), before any thread starts.
void readLocalTimeZoneOnce();
