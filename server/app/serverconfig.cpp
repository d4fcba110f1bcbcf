// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/app/serverconfig.h"

#include "server/domain/businessclock.h"

#include <QCommandLineParser>
#include <QDir>
#include <QProcessEnvironment>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

// Turns the command line and the environment into a checked ServerConfig, and fills in the paths
// that depend on the data folder. parse() declares the options, looks each one up through two
// small lambdas and checks it before moving on. The first bad value ends the parse with a message
// and no config, so a caller never gets a half-checked one. The effective paths are worked out on
// request: with dataDir "/srv/ovra" and no dbUrl, the database is "sqlite:/srv/ovra/ovra.sqlite".
QString ServerConfig::effectiveDbUrl() const
{
    return dbUrl.isEmpty() ? u"sqlite:"_s + QDir(dataDir).filePath(u"ovra.sqlite"_s) : dbUrl;
}

// A folder given explicitly is used as it stands; a relative one is not placed under dataDir.
QString ServerConfig::effectiveOutboxDir() const
{
    return outboxDir.isEmpty() ? QDir(dataDir).filePath(u"outbox"_s) : outboxDir;
}

std::optional<ServerConfig> ServerConfig::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"ovra-server: the REST server of Ovra"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    const QList<QCommandLineOption> valued{
        {u"listen"_s, u"Listening address (default 127.0.0.1:3000)."_s, u"HOST:PORT"_s},
        {u"data-dir"_s, u"Home of the SQLite file and the outbox (default ./data)."_s, u"DIR"_s},
        {u"db"_s, u"sqlite:PATH or postgres://user@host:5432/dbname."_s, u"URL"_s},
        {u"outbox"_s, u"Mail outbox (default <data dir>/outbox)."_s, u"DIR"_s},
        {u"mail-from"_s, u"From of outbox mails."_s, u"TEXT"_s},
        {u"utc-offset"_s, u"Business time zone (default +03:00)."_s, u"+HH:MM"_s},
        {u"token-days"_s, u"Session lifetime in days (default 30)."_s, u"N"_s},
        {u"min-client-version"_s, u"Refuse older clients."_s, u"X.Y.Z"_s},
        {u"signup"_s, u"Allow sign-ups (on|off, default on)."_s, u"on|off"_s},
        {u"tls-cert"_s, u"Certificate file for HTTPS."_s, u"FILE"_s},
        {u"tls-key"_s, u"Key file for HTTPS."_s, u"FILE"_s},
        {u"max-connections"_s, u"Open connections in total (default 256)."_s, u"N"_s},
        {u"max-connections-per-address"_s, u"Open connections from one address (default 64)."_s, u"N"_s},
        {u"connection-timeout"_s, u"Seconds a head, a body or an idle connection may stall (default 30)."_s,
         u"SECONDS"_s},
    };
    const QList<QCommandLineOption> flags{
        {u"hide-costs-from-employees"_s, u"Employees receive null for costs and profits."_s},
        {u"demo"_s, u"Seed the demo organisation into an empty database, then serve."_s},
    };
    for (const auto &option : valued)
        parser.addOption(option);
    for (const auto &option : flags)
        parser.addOption(option);
    // parse() reports back, where QCommandLineParser::process() would end the program itself on an
    // unknown option.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Help travels the same way as an error: no config, and the text in error for the caller to
    // show.
    if (parser.isSet(u"help"_s)) {
        *error = parser.helpText();
        return std::nullopt;
    }

    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // "data-dir" becomes OVRA_SERVER_DATA_DIR.
    auto envName = [](const QString &option) { return u"OVRA_SERVER_"_s + option.toUpper().replace(u'-', u'_'); };
    // The command line wins over the environment. A variable that is set but empty still counts as
    // given, so an empty OVRA_SERVER_TOKEN_DAYS is refused below instead of falling back to 30.
    auto value = [&](const QString &option) -> std::optional<QString> {
        if (parser.isSet(option))
            return parser.value(option);
        if (env.contains(envName(option)))
            return env.value(envName(option));
        return std::nullopt;
    };
    // The command line can only switch a flag on. From the environment 1, on, true and yes count
    // in either case; other text, or none, means off without an error.
    auto flag = [&](const QString &option) {
        if (parser.isSet(option))
            return true;
        const QString text = env.value(envName(option)).toLower();
        return text == u"1"_s || text == u"on"_s || text == u"true"_s || text == u"yes"_s;
    };

    ServerConfig config;
    if (auto listen = value(u"listen"_s)) {
        // The first group is greedy, so the split falls at the last colon: "[::1]:3000" gives the
        // host "[::1]" and the port 3000. The brackets are then cut off, leaving "::1".
        static const QRegularExpression form(u"^(.+):(\\d{1,5})$"_s);
        const auto match = form.match(*listen);
        QString host = match.captured(1);
        if (host.startsWith(u'[') && host.endsWith(u']'))
            host = host.mid(1, host.size() - 2);
        // QHostAddress reads numeric addresses and looks up no names, so localhost is translated
        // by hand and other names end up null.
        const QHostAddress address(host == u"localhost"_s ? u"127.0.0.1"_s : host);
        const int port = match.captured(2).toInt();
        // Five digits can still be too many, as in 70000, hence the test against 65535. Port 0
        // passes. Without a match the captures are empty, which is harmless because this test
        // refuses them.
        if (!match.hasMatch() || address.isNull() || port > 65535) {
            *error = u"--listen must be HOST:PORT with a numeric address, e.g. 127.0.0.1:3000"_s;
            return std::nullopt;
        }
        config.listenAddress = address;
        config.listenPort = quint16(port);
    }
    if (auto dir = value(u"data-dir"_s))
        config.dataDir = *dir;
    if (auto db = value(u"db"_s))
        config.dbUrl = *db;
    if (auto outbox = value(u"outbox"_s))
        config.outboxDir = *outbox;
    if (auto from = value(u"mail-from"_s)) {
        // The value is meant for the From line of a mail, where a line break would begin a new
        // header.
        if (from->contains(u'\n') || from->contains(u'\r')) {
            *error = u"--mail-from must be one line"_s;
            return std::nullopt;
        }
        config.mailFrom = *from;
    }
    if (auto offset = value(u"utc-offset"_s)) {
        const auto seconds = BusinessClock::parseOffset(*offset);
        if (!seconds) {
            *error = u"--utc-offset must be written +HH:MM or -HH:MM"_s;
            return std::nullopt;
        }
        config.utcOffsetSeconds = *seconds;
    }
    if (auto days = value(u"token-days"_s)) {
        bool ok = false;
        config.tokenDays = days->toInt(&ok);
        if (!ok || config.tokenDays < 1 || config.tokenDays > 3650) {
            *error = u"--token-days must be a number of days from 1 to 3650"_s;
            return std::nullopt;
        }
    }
    if (auto version = value(u"min-client-version"_s)) {
        // Takes one or more numbers joined by dots: "2" and "1.4.0" pass, "v1.4" and an empty text
        // do not.
        static const QRegularExpression form(u"^\\d+(\\.\\d+)*$"_s);
        if (!form.match(*version).hasMatch()) {
            *error = u"--min-client-version must be written X.Y.Z"_s;
            return std::nullopt;
        }
        config.minClientVersion = *version;
    }
    if (auto signup = value(u"signup"_s)) {
        // Compared exactly, unlike the flags: "On" is refused.
        if (*signup != u"on"_s && *signup != u"off"_s) {
            *error = u"--signup must be on or off"_s;
            return std::nullopt;
        }
        config.signupOpen = *signup == u"on"_s;
    }
    if (auto cert = value(u"tls-cert"_s))
        config.tlsCert = *cert;
    if (auto key = value(u"tls-key"_s))
        config.tlsKey = *key;
    // The two sides differ when exactly one file is given. Both empty means plain HTTP.
    if (config.tlsCert.isEmpty() != config.tlsKey.isEmpty()) {
        *error = u"--tls-cert and --tls-key go together"_s;
        return std::nullopt;
    }
    // The whole-number limits share one check, so a new one needs just a row here. Each target
    // points into config, which outlives the loop.
    const struct
    {
        QString option;
        int *target;
        // The largest value accepted, itself included. The smallest is 1 for each row, so 0 cannot
        // be used to mean "no limit".
        int maximum;
    } counts[] = {
        {u"max-connections"_s, &config.maxConnections, 100000},
        {u"max-connections-per-address"_s, &config.maxConnectionsPerAddress, 100000},
        {u"connection-timeout"_s, &config.connectionTimeoutSeconds, 3600},
    };
    for (const auto &count : counts) {
        if (auto text = value(count.option)) {
            bool ok = false;
            const int number = text->toInt(&ok);
            if (!ok || number < 1 || number > count.maximum) {
                *error = u"--%1 must be a number from 1 to %2"_s.arg(count.option).arg(count.maximum);
                return std::nullopt;
            }
            *count.target = number;
        }
    }
    config.hideCostsFromEmployees = flag(u"hide-costs-from-employees"_s);
    config.demo = flag(u"demo"_s);
    return config;
}
