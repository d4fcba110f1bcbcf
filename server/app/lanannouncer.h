// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <memory>

/// Announces the server on the local network over DNS-SD (multicast DNS, through the system's
/// avahi-daemon) as `_ovra._tcp`, with the TXT records `path=/api` and `tls=0|1`, so that the
/// tills of a shop find it without typing an address. Where no daemon runs it waits for one and
/// announces once it appears; the server serves either way.
class LanAnnouncer
{
public:
    struct Service
    {
        QString name; ///< what the tills list; a clash on the network gets "name #2"
        quint16 port = 0;
        bool tls = false;
    };

    explicit LanAnnouncer(Service service);
    ~LanAnnouncer();
    LanAnnouncer(const LanAnnouncer &) = delete;
    LanAnnouncer &operator=(const LanAnnouncer &) = delete;

    /// Starts talking to the daemon; false (with `error`) when no client could be made at all.
    bool start(QString *error);

    static constexpr const char *serviceType = "_ovra._tcp";

private:
    struct State;
    std::unique_ptr<State> m_state;
};
