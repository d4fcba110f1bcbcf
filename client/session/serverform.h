// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "client/kit/form.h"
#include "client/session/serverswitch.h"

#include <QPointer>
#include <QtQml/qqmlregistration.h>

/// The server sheet's form: the address typed or picked from the servers found, and the consent
/// to plain HTTP beyond the local network. Sending completes the address, refuses plain HTTP to
/// the internet without the consent, checks that an ovra-server answers there, and only then
/// switches to it.
class ServerForm : public Form
{
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(ServerSwitch *servers READ servers WRITE setServers NOTIFY serversChanged REQUIRED)
    Q_PROPERTY(FormField *address READ address CONSTANT)
    Q_PROPERTY(bool needsConsent READ needsConsent NOTIFY needsConsentChanged)
    Q_PROPERTY(
        bool unencryptedAllowed READ unencryptedAllowed WRITE setUnencryptedAllowed NOTIFY unencryptedAllowedChanged)
    /// The member agreed that the switch signs them out (and loses what the question named).
    Q_PROPERTY(bool signOutConfirmed READ signOutConfirmed WRITE setSignOutConfirmed NOTIFY signOutConfirmedChanged)
    /// What signing out would lose ("3 unsent sales will be lost."), from whoever knows; empty: nothing.
    Q_PROPERTY(QString lossText READ lossText WRITE setLossText NOTIFY lossTextChanged)
    /// The question to ask before a switch that signs the member out.
    Q_PROPERTY(QString signOutQuestion READ signOutQuestion NOTIFY lossTextChanged)

public:
    explicit ServerForm(QObject *parent = nullptr);

    ServerSwitch *servers() const { return m_servers; }
    void setServers(ServerSwitch *servers);
    FormField *address() { return &m_address; }
    /// The address typed is plain HTTP beyond the local network.
    bool needsConsent() const;
    bool unencryptedAllowed() const { return m_unencryptedAllowed; }
    void setUnencryptedAllowed(bool allowed);
    bool signOutConfirmed() const { return m_signOutConfirmed; }
    QString lossText() const { return m_lossText; }
    void setLossText(const QString &text);
    QString signOutQuestion() const;
    void setSignOutConfirmed(bool confirmed);

    /// Fills the address with the found server at `row`.
    Q_INVOKABLE void pick(int row);
    void reset() override;

Q_SIGNALS:
    void serversChanged();
    void needsConsentChanged();
    void unencryptedAllowedChanged();
    void signOutConfirmedChanged();
    void lossTextChanged();
    /// The server answers, and switching to it would sign the member out: ask first, then submit
    /// again with `signOutConfirmed`.
    void signOutNeeded();
    /// The client talks to the new server from now on.
    void switched();

protected:
    bool checkForm() override;
    QCoro::Task<bool> send() override;

private:
    QPointer<ServerSwitch> m_servers;
    FormField m_address;
    bool m_unencryptedAllowed = false;
    bool m_signOutConfirmed = false;
    QString m_lossText;
};
