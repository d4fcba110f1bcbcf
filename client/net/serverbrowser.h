// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QUrl>

#include <memory>

/// Finds the ovra-servers of the local network over DNS-SD (`_ovra._tcp`, through the system's
/// avahi-daemon) and keeps the list of those resolved, for the server sheet to offer. Where no
/// daemon runs it finds nothing and says it is not available; typing an address still works.
class ServerBrowser : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool settled READ settled NOTIFY settledChanged)

public:
    struct Found
    {
        QString name;    ///< as the server announces it
        QString host;    ///< its host name on the network (name.local)
        QString address; ///< numeric, as resolved
        quint16 port = 0;
        QString path; ///< from the TXT record, "/api" when missing
        bool tls = false;
        /// The API's base URL at the resolved address.
        QUrl url() const;
        friend bool operator==(const Found &, const Found &) = default;
    };

    explicit ServerBrowser(QObject *parent = nullptr);
    ~ServerBrowser() override;

    /// Starts browsing (again); results arrive on this object's thread.
    void start();
    void stop();

    QList<Found> servers() const { return m_servers; }
    /// A daemon answers.
    bool available() const { return m_available; }
    /// The first round of answers is in (or no daemon answers).
    bool settled() const { return m_settled; }

Q_SIGNALS:
    void serversChanged();
    void availableChanged();
    void settledChanged();

private:
    struct Session;
    friend struct Session;
    void setAvailable(bool available);
    void setSettled(bool settled);
    void add(const Found &found);
    void remove(const QString &name);

    std::unique_ptr<Session> m_session;
    QList<Found> m_servers;
    bool m_available = false;
    bool m_settled = false;
};
