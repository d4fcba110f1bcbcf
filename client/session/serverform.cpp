// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/session/serverform.h"

#include "client/kit/languagewatch.h"
#include "client/net/serveraddress.h"
#include "client/session/serverswitch.h"

using namespace Qt::StringLiterals;

// Takes a server address, typed or picked from the found servers, and moves the client to it.
// checkForm stops an address that needs consent to an unencrypted connection until it is given;
// send then asks the server whether it answers, asks for confirmation if the change would sign the
// user out, and only then switches. Both permissions are kept as flags that reset withdraws.
ServerForm::ServerForm(QObject *parent)
    : Form(parent), m_address(
                        [](const QString &text) -> std::optional<QString> {
                            if (text.trimmed().isEmpty())
                                return tr("Server address is required!");
                            // Blank text was handled above, so this message is for text that
                            // cannot be completed to an address.
                            if (!ServerAddress::complete(text))
                                return tr("Type a host name or address, such as shop-pc or 192.168.1.20:3000");
                            return std::nullopt;
                        },
                        this)
{
    addField(m_address);
    // needsConsent is computed from the address text, so each edit may change its answer.
    connect(&m_address, &FormField::textChanged, this, &ServerForm::needsConsentChanged);
    // signOutQuestion is translated when read, so a language change must announce it even though
    // m_lossText stays the same.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &ServerForm::lossTextChanged);
}

void ServerForm::setServers(ServerSwitch *servers)
{
    if (m_servers == servers)
        return;
    m_servers = servers;
    Q_EMIT serversChanged();
}

bool ServerForm::needsConsent() const
{
    const auto url = ServerAddress::complete(m_address.text());
    // Text that does not complete to an address needs no consent; the first test also keeps the
    // empty optional from being dereferenced.
    return url && ServerAddress::needsConsent(*url);
}

void ServerForm::setUnencryptedAllowed(bool allowed)
{
    if (m_unencryptedAllowed == allowed)
        return;
    m_unencryptedAllowed = allowed;
    Q_EMIT unencryptedAllowedChanged();
}

void ServerForm::setSignOutConfirmed(bool confirmed)
{
    if (m_signOutConfirmed == confirmed)
        return;
    m_signOutConfirmed = confirmed;
    Q_EMIT signOutConfirmedChanged();
}

void ServerForm::setLossText(const QString &text)
{
    if (m_lossText == text)
        return;
    m_lossText = text;
    Q_EMIT lossTextChanged();
}

QString ServerForm::signOutQuestion() const
{
    const QString signsOut = tr("Your session belongs to this server: changing it signs you out.");
    return m_lossText.isEmpty() ? signsOut : signsOut + u' ' + m_lossText;
}

void ServerForm::pick(int row)
{
    // With three servers found, rows 0 to 2 are accepted; -1 and 3 are ignored.
    if (!m_servers || row < 0 || row >= m_servers->found()->rowCount())
        return;
    m_address.setText(m_servers->found()->servers().at(row).url().toString());
}

void ServerForm::reset()
{
    Form::reset();
    setUnencryptedAllowed(false);
    setSignOutConfirmed(false);
}

bool ServerForm::checkForm()
{
    if (!m_servers)
        return false;
    if (needsConsent() && !m_unencryptedAllowed) {
        m_address.setError(
            tr("This server is beyond the local network: use https, or allow an unencrypted connection."));
        return false;
    }
    return true;
}

QCoro::Task<bool> ServerForm::send()
{
    // Dereferenced without a test, so the address validator must have accepted the text before
    // send runs.
    const QUrl url = *ServerAddress::complete(m_address.text());
    QPointer<ServerForm> self(this);
    QPointer<ServerSwitch> servers = m_servers;
    const ServerSwitch::Check answer = co_await servers->check(url);
    // Either object may have gone while the check was awaited, and both are used below.
    if (!self || !servers)
        co_return false;
    if (answer != ServerSwitch::Check::answers) {
        const QString shown = ServerAddress::shown(url);
        m_address.setError(answer == ServerSwitch::Check::noAnswer
                               ? tr("No server answers at %1.").arg(shown)
                               : tr("%1 answers, but it is not an Ovra server.").arg(shown));
        co_return false;
    }
    // Nothing has been switched yet. After setSignOutConfirmed(true), a new submission repeats the
    // server check and then passes this point.
    if (servers->wouldSignOut(url) && !m_signOutConfirmed) {
        Q_EMIT signOutNeeded();
        co_return false;
    }
    const bool switched = co_await servers->use(url, needsConsent() && m_unencryptedAllowed);
    // If the form went away during the switch the result is false, even when the switch itself
    // succeeded.
    if (!self)
        co_return false;
    if (switched)
        Q_EMIT self->switched();
    co_return switched;
}
