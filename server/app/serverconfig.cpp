// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/app/serverconfig.h"

#include "common/version.h"
#include "server/domain/businessclock.h"
#include "server/seed/benchseed.h"

#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcessEnvironment>
#include <QRegularExpression>

#include <algorithm>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

// Builds the server's configuration from the command line, the environment and an optional file,
// and derives the default paths from it. One table of options drives the work: each row has a name
// and a function that checks a text and stores it in a field. parse() registers the rows with Qt's
// parser, picks one source per row, applies the value, then reads the command and checks the
// settings against one another. A refusal travels up as text, where an empty string means
// accepted. The derived paths are computed on each call, so they follow whatever dataDir holds by
// then.
QString ServerConfig::effectiveDbUrl() const
{
    return dbUrl.isEmpty() ? u"sqlite:"_s + QDir(dataDir).filePath(u"ovra.sqlite"_s) : dbUrl;
}

// Computed on demand like the database URL: with dataDir "./data" and no outboxDir, this gives
// "./data/outbox".
QString ServerConfig::effectiveOutboxDir() const
{
    return outboxDir.isEmpty() ? QDir(dataDir).filePath(u"outbox"_s) : outboxDir;
}

namespace {
/// How an option that was given (its value; "on" for a set flag) changes the
/// configuration; the text of what is wrong with it otherwise.
using Apply = std::function<QString(ServerConfig &, const QString &)>;

// One row of the options table. The command line, the environment and the configuration file all
// use it, so a new row is accepted from all three without further code.
struct Option
{
    // Written without dashes in front. The environment name is derived from it, and the
    // configuration file uses it as it stands.
    QString name;
    QString argument; ///< what its value looks like; empty for a flag
    QString help;
    // Returns an empty string once the value is stored. Otherwise the text continues "--name ",
    // which parse() puts before it.
    Apply apply;
};

// Stores the value unchecked, an empty one included. For dbUrl and outboxDir, an empty text
// selects the derived default again.
Apply text(QString ServerConfig::*field)
{
    return [field](ServerConfig &config, const QString &value) {
        config.*field = value;
        return QString();
    };
}

// Can only switch a field on, as the value is ignored. A caller must therefore skip the call when
// the flag is off, which is why a `false` in the configuration file never gets this far.
Apply flag(bool ServerConfig::*field)
{
    return [field](ServerConfig &config, const QString &) {
        config.*field = true;
        return QString();
    };
}

/// A whole number from 1 to `maximum`; `unit` names it in the refusal.
Apply count(int ServerConfig::*field, int maximum, const QString &unit)
{
    // Captures by copy, because the function lives on in the static table long after `unit` and
    // the other parameters are gone.
    return [=](ServerConfig &config, const QString &value) {
        bool ok = false;
        // `ok` turns false for an empty text, for "12x" and for a number too large for int, so
        // none of these is taken for a 0.
        const int number = value.toInt(&ok);
        if (!ok || number < 1 || number > maximum)
            return u"must be %1 from 1 to %2"_s.arg(unit).arg(maximum);
        // Reached only within the range: with a maximum of 3650, both 1 and 3650 are stored, while
        // 0 and 3651 are refused and leave the field as it was.
        config.*field = number;
        return QString();
    };
}

QString applyListen(ServerConfig &config, const QString &value)
{
    // The first group is greedy, so the split falls on the last colon: "[::1]:3000" gives the host
    // "[::1]" and the port 3000.
    static const QRegularExpression form(u"^(.+):(\\d{1,5})$"_s);
    const auto match = form.match(value);
    QString host = match.captured(1);
    // QHostAddress reads an IPv6 address without brackets, so "[::1]" is cut to "::1" here.
    if (host.startsWith(u'[') && host.endsWith(u']'))
        host = host.mid(1, host.size() - 2);
    // QHostAddress parses numeric addresses and looks up no names. "localhost" is therefore
    // translated by hand, and another host name gives a null address, which is refused below.
    const QHostAddress address(host == u"localhost"_s ? u"127.0.0.1"_s : host);
    const int port = match.captured(2).toInt();
    // Five digits reach up to 99999, so the upper bound has to be tested before the cast: 70000
    // would wrap to 4464 in a quint16. Port 0 passes.
    if (!match.hasMatch() || address.isNull() || port > 65535)
        return u"must be HOST:PORT with a numeric address, e.g. 127.0.0.1:3000"_s;
    config.listenAddress = address;
    config.listenPort = quint16(port);
    return {};
}

// A mail header field ends at its line break, so a sender spread over two lines would not stay one
// field.
QString applyMailFrom(ServerConfig &config, const QString &value)
{
    if (value.contains(u'\n') || value.contains(u'\r'))
        return u"must be one line"_s;
    config.mailFrom = value;
    return {};
}

// The test is for a missing result and not for the number, so an offset of zero seconds is
// accepted.
QString applyUtcOffset(ServerConfig &config, const QString &value)
{
    const auto seconds = BusinessClock::parseOffset(value);
    if (!seconds)
        return u"must be written +HH:MM or -HH:MM"_s;
    config.utcOffsetSeconds = *seconds;
    return {};
}

// Takes one or more groups of digits joined by dots: "2" and "1.4.0" pass, while "v1.4", "1." and
// an empty text are refused.
QString applyMinClientVersion(ServerConfig &config, const QString &value)
{
    static const QRegularExpression form(u"^\\d+(\\.\\d+)*$"_s);
    if (!form.match(value).hasMatch())
        return u"must be written X.Y.Z"_s;
    config.minClientVersion = value;
    return {};
}

// The limit counts UTF-8 bytes and not characters: 32 letters of two bytes each make 64 and are
// refused.
QString applyName(ServerConfig &config, const QString &value)
{
    // A DNS-SD instance name: one line of at most 63 bytes.
    if (value.isEmpty() || value.toUtf8().size() > 63 || value.contains(u'\n') || value.contains(u'\r'))
        return u"must be one line of 1 to 63 bytes"_s;
    config.announceName = value;
    return {};
}

// Takes a value instead of being a flag: signupOpen starts out true, and a flag could not turn it
// off. The comparison is exact, so "On" is refused.
QString applySignup(ServerConfig &config, const QString &value)
{
    if (value != u"on"_s && value != u"off"_s)
        return u"must be on or off"_s;
    config.signupOpen = value == u"on"_s;
    return {};
}

/// Every option in the order of --help and of the checks; the flags last.
const std::vector<Option> &options()
{
    // Built at the first call and kept until the program ends, so iterators into it stay valid and
    // separate calls to options() can be compared with one another.
    static const std::vector<Option> all{
        {u"listen"_s, u"HOST:PORT"_s, u"Listening address (default 127.0.0.1:3000)."_s, applyListen},
        {u"data-dir"_s, u"DIR"_s, u"Home of the SQLite file and the outbox (default ./data)."_s,
         text(&ServerConfig::dataDir)},
        {u"db"_s, u"URL"_s, u"sqlite:PATH or postgres://user@host:5432/dbname."_s, text(&ServerConfig::dbUrl)},
        {u"outbox"_s, u"DIR"_s, u"Mail outbox (default <data dir>/outbox)."_s, text(&ServerConfig::outboxDir)},
        {u"mail-from"_s, u"TEXT"_s, u"From of outbox mails."_s, applyMailFrom},
        {u"utc-offset"_s, u"+HH:MM"_s, u"Business time zone (default +03:00)."_s, applyUtcOffset},
        {u"token-days"_s, u"N"_s, u"Session lifetime in days (default 30)."_s,
         count(&ServerConfig::tokenDays, 3650, u"a number of days"_s)},
        {u"min-client-version"_s, u"X.Y.Z"_s, u"Refuse older clients."_s, applyMinClientVersion},
        {u"signup"_s, u"on|off"_s, u"Allow sign-ups (on|off, default on)."_s, applySignup},
        {u"tls-cert"_s, u"FILE"_s, u"Certificate file for HTTPS."_s, text(&ServerConfig::tlsCert)},
        {u"tls-key"_s, u"FILE"_s, u"Key file for HTTPS."_s, text(&ServerConfig::tlsKey)},
        {u"max-connections"_s, u"N"_s, u"Open connections in total (default 256)."_s,
         count(&ServerConfig::maxConnections, 100000, u"a number"_s)},
        {u"max-connections-per-address"_s, u"N"_s, u"Open connections from one address (default 64)."_s,
         count(&ServerConfig::maxConnectionsPerAddress, 100000, u"a number"_s)},
        {u"connection-timeout"_s, u"SECONDS"_s,
         u"Seconds a head, a body or an idle connection may stall (default 30)."_s,
         count(&ServerConfig::connectionTimeoutSeconds, 3600, u"a number"_s)},
        {u"head-timeout"_s, u"SECONDS"_s,
         u"Seconds from a connection's start or its last answer to a complete request head (default 10)."_s,
         count(&ServerConfig::headTimeoutSeconds, 3600, u"a number"_s)},
        {u"min-body-rate"_s, u"BYTES"_s,
         u"Bytes per second a request body must keep up after its first second (default 1024)."_s,
         count(&ServerConfig::minBodyRate, 1 << 30, u"a number"_s)},
        {u"body-memory"_s, u"MIB"_s, u"MiB of request bodies held at once by all connections (default 64)."_s,
         count(&ServerConfig::bodyMemoryMiB, 1 << 20, u"a number"_s)},
        {u"name"_s, u"TEXT"_s,
         u"Name announced on the local network over DNS-SD when not listening on loopback (default: the host "
         "name)."_s,
         applyName},
        {u"backup-dir"_s, u"DIR"_s, u"Write a copy of the SQLite database into DIR every --backup-every hours."_s,
         text(&ServerConfig::backupDir)},
        {u"backup-every"_s, u"HOURS"_s, u"Hours between two copies into --backup-dir (default 24)."_s,
         count(&ServerConfig::backupEveryHours, 24 * 366, u"a number of hours"_s)},
        {u"backup-keep"_s, u"N"_s, u"Copies kept in --backup-dir, the newest (default 14)."_s,
         count(&ServerConfig::backupKeep, 100000, u"a number"_s)},
        {u"hide-costs-from-employees"_s,
         {},
         u"Employees receive null for costs and profits."_s,
         flag(&ServerConfig::hideCostsFromEmployees)},
        {u"demo"_s, {}, u"Seed the demo organisation into an empty database, then serve."_s, flag(&ServerConfig::demo)},
    };
    return all;
}

/// Reads a configuration file of `name = value` lines, with the long options' names; `#` starts a
/// comment line and a flag takes true or false. Returns the values by name, or the text of what
/// is wrong, with the file's name and line.
std::optional<QHash<QString, QString>> readConfigFile(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        *error = u"--config cannot read %1: %2"_s.arg(path, file.errorString());
        return std::nullopt;
    }
    QHash<QString, QString> values;
    int number = 0;
    while (!file.atEnd()) {
        // readLine() keeps the line break; trimming removes it along with any indentation.
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        // Counted before blank and comment lines are skipped, so the number in a message is the
        // one an editor shows.
        ++number;
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        // Sets the error and hands back the empty result, so that a refusal in the loop is a
        // single return statement.
        const auto wrong = [&](const QString &what) {
            *error = u"%1:%2: %3"_s.arg(path).arg(number).arg(what);
            return std::nullopt;
        };
        // Only the first equals sign separates, so a value may contain more of them, as a database
        // URL with parameters does.
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return wrong(u"expected name = value"_s);
        const QString name = line.left(equals).trimmed();
        QString value = line.mid(equals + 1).trimmed();
        const auto known =
            std::find_if(options().begin(), options().end(), [&](const Option &option) { return option.name == name; });
        // `config` and `bench-seed` are registered in parse() and are not in the table, so a file
        // that names them is refused here.
        if (known == options().end())
            return wrong(u"unknown option '%1'"_s.arg(name));
        if (known->argument.isEmpty()) {
            if (value != u"true"_s && value != u"false"_s)
                return wrong(u"%1 must be true or false"_s.arg(name));
            // A flag's function can only set true, so `false` must leave no entry behind.
            if (value == u"false"_s)
                continue;
            // The same text that parse() uses for a flag set on the command line or in the
            // environment.
            value = u"on"_s;
        }
        // Values are not checked here; that happens when parse() applies them. Of two `token-days`
        // lines, the later one counts.
        values.insert(name, value);
    }
    return values;
}

/// What the configuration as a whole needs, once every option is applied.
QString checkTogether(const ServerConfig &config)
{
    // The two differ when exactly one of them is set; both or neither is fine.
    if (config.tlsCert.isEmpty() != config.tlsKey.isEmpty())
        return u"--tls-cert and --tls-key go together"_s;
    // Asks for the effective URL, because an empty dbUrl also means SQLite and must allow backups.
    if (!config.backupDir.isEmpty() && !config.effectiveDbUrl().startsWith(u"sqlite:"_s))
        return u"--backup-dir copies a SQLite database; back PostgreSQL up with pg_dump"_s;
    return {};
}
} // namespace

// Sources are settled option by option, so one run may take its port from the command line and its
// database from the file. On failure `error` holds one message, the first problem met.
std::optional<ServerConfig> ServerConfig::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(u"ovra-server: the REST server of Ovra"_s);
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(QCommandLineOption(
        u"config"_s, u"Read options from FILE (name = value lines; true or false for switches)."_s, u"FILE"_s));
    parser.addPositionalArgument(u"command"_s,
                                 u"Nothing to serve; \"backup FILE\" to write a consistent copy of the SQLite "
                                 "database to FILE while a server may be running; \"restore FILE\" to put such a "
                                 "copy in place of the database while no server uses it."_s,
                                 u"[backup FILE | restore FILE]"_s);
    // On the command line only: a value left in the environment or a configuration file would
    // turn every start into a seeding run.
    parser.addOption(QCommandLineOption(
        u"bench-seed"_s,
        u"Fill an empty database with a large organisation for benchmarks (SIZE: %1), print its password, and "
        "end."_s.arg(BenchSeed::sizeNames().join(u", "_s)),
        u"SIZE"_s));
    // An option registered without a value name is a switch to Qt's parser; with one, it requires
    // a value.
    for (const Option &option : options())
        parser.addOption(option.argument.isEmpty() ? QCommandLineOption(option.name, option.help)
                                                   : QCommandLineOption(option.name, option.help, option.argument));
    // parse() reports a problem and returns, whereas process() would print and end the program
    // itself. The help and version options therefore have to be handled below.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return std::nullopt;
    }
    // Answered before the environment and the file are read, so --help works even when the
    // configuration file is broken.
    if (parser.isSet(u"help"_s) || parser.isSet(u"help-all"_s) || parser.isSet(u"version"_s)) {
        ServerConfig text;
        text.command = Command::print;
        // For this command the field carries the text to print and not a path.
        text.commandFile = parser.isSet(u"version"_s) ? u"ovra-server %1\n"_s.arg(Ovra::version) : parser.helpText();
        return text;
    }

    // The command line first, then OVRA_SERVER_<OPTION>, then the configuration file; a flag in
    // the environment is set by 1, on, true or yes.
    const QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QHash<QString, QString> fromFile;
    // --config wins over the variable, even with an empty value, which means that no file is read.
    const QString configPath =
        parser.isSet(u"config"_s) ? parser.value(u"config"_s) : env.value(u"OVRA_SERVER_CONFIG"_s);
    if (!configPath.isEmpty()) {
        auto read = readConfigFile(configPath, error);
        // readConfigFile() has already set `error`.
        if (!read)
            return std::nullopt;
        fromFile = std::move(*read);
    }
    ServerConfig config;
    for (const Option &option : options()) {
        // For example, `token-days` is looked up as OVRA_SERVER_TOKEN_DAYS.
        const QString envName = u"OVRA_SERVER_"_s + option.name.toUpper().replace(u'-', u'_');
        std::optional<QString> value;
        if (parser.isSet(option.name)) {
            value = option.argument.isEmpty() ? u"on"_s : parser.value(option.name);
        } else if (option.argument.isEmpty()) {
            // Any other text, "0" included, leaves the value unset, so the file may still switch
            // the flag on.
            const QString text = env.value(envName).toLower();
            if (text == u"1"_s || text == u"on"_s || text == u"true"_s || text == u"yes"_s)
                value = u"on"_s;
        } else if (env.contains(envName)) {
            // A variable that exists but is empty counts as given: it hides the file's value and
            // is applied as an empty text.
            value = env.value(envName);
        }
        if (!value && fromFile.contains(option.name))
            value = fromFile.value(option.name);
        if (!value)
            continue;
        // Only the value that won is checked. A bad number in the file goes unnoticed while the
        // command line overrides it.
        const QString wrong = option.apply(config, *value);
        if (!wrong.isEmpty()) {
            *error = u"--%1 %2"_s.arg(option.name, wrong);
            return std::nullopt;
        }
    }
    const QStringList command = parser.positionalArguments();
    if (!command.isEmpty()) {
        const QString verb = command.first();
        // The verb needs exactly one file after it, so "backup" alone and "backup a b" are both
        // refused.
        if ((verb != u"backup"_s && verb != u"restore"_s) || command.size() != 2) {
            *error = u"expected \"backup FILE\" or \"restore FILE\", not \"%1\""_s.arg(command.join(u' '));
            return std::nullopt;
        }
        config.command = verb == u"backup"_s ? Command::backup : Command::restore;
        config.commandFile = command.at(1);
    }
    if (parser.isSet(u"bench-seed"_s)) {
        const QString size = parser.value(u"bench-seed"_s);
        if (!BenchSeed::size(size)) {
            *error = u"--bench-seed must be one of "_s + BenchSeed::sizeNames().join(u", "_s);
            return std::nullopt;
        }
        // The command has to be settled before this test. `demo` may also have come from the
        // environment or the file.
        if (config.command != Command::serve || config.demo) {
            *error = u"--bench-seed goes with neither a command nor --demo"_s;
            return std::nullopt;
        }
        config.command = Command::benchSeed;
        config.benchSize = size;
    }
    // Runs last, as it compares fields that different options fill, and it applies to backup,
    // restore and seeding runs too.
    if (const QString wrong = checkTogether(config); !wrong.isEmpty()) {
        *error = wrong;
        return std::nullopt;
    }
    return config;
}
