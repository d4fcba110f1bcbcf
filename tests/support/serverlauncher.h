// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

/// Starts a real ovra-server process on a free loopback port with a data folder
/// of its own, for tests that talk to it over HTTP, and stops it afterwards.
/// With Backend::postgres it creates a fresh database in the cluster named by
/// OVRA_TEST_PG_URL and drops it at the end.
class ServerLauncher
{
public:
    enum class Backend { sqlite, postgres };

    struct Options
    {
        Backend backend = Backend::sqlite;
        bool demo = false;
        QStringList extraArguments;
    };

    explicit ServerLauncher(Options options);
    ~ServerLauncher();
    ServerLauncher(const ServerLauncher &) = delete;
    ServerLauncher &operator=(const ServerLauncher &) = delete;

    /// Starts the process and waits until it listens; false with errorText() otherwise.
    bool start();
    void stop();
    /// Ends the process at once (SIGKILL), as a crash would; start() runs it again on the same data.
    void kill();
    QString errorText() const { return m_error; }

    QUrl baseUrl() const; // http://127.0.0.1:PORT/api
    quint16 port() const { return m_port; }
    /// The server's process id while it runs, else -1.
    qint64 processId() const;
    QString dataDir() const;
    /// The --db URL the server runs on (after start()), for a second server on the same data.
    QString databaseUrl() const;
    QString outboxDir() const;
    /// Everything the server printed on its standard output (the demo head's password is there).
    QString standardOutput() const { return m_stdout; }
    /// The file the server's standard error (its log) goes to.
    QString logFile() const;
    /// The demo head's password, as printed once by --demo.
    QString demoHeadPassword() const;
    /// The password in the newest outbox mail to `email`, or empty.
    QString mailedPassword(const QString &email) const;

    /// The backend chosen by OVRA_TEST_BACKEND ("postgres" or anything else for SQLite).
    static Backend backendFromEnvironment();
    /// True when the PostgreSQL cluster of the test run is known (OVRA_TEST_PG_URL).
    static bool postgresAvailable();
    static QString serverExecutable();
    /// Runs `statement` on the maintenance database of the cluster named by OVRA_TEST_PG_URL (for
    /// creating and dropping a test's own databases); false, with `error` when given, if it fails.
    static bool onMaintenance(const QString &statement, QString *error = nullptr);
    /// A fresh database name: `prefix` and random hex.
    static QString scratchDatabaseName(const QString &prefix);

private:
    bool createPgDatabase();
    void dropPgDatabase();

    Options m_options;
    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_process;
    QString m_stdout;
    QString m_error;
    QString m_pgDatabase;
    quint16 m_port = 0;
};
