// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/net/serverbrowser.h"

#include "client/net/netlog.h"

#include <avahi-client/client.h>
#include <avahi-client/lookup.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <QHostAddress>

using namespace Qt::StringLiterals;

namespace {
constexpr const char *serviceType = "_ovra._tcp";

// A missing key and a key without a value both give an empty string, which `onResolved` turns into
// its defaults: path "/api" and no TLS. Avahi allocates the name and the value, so both are
// released with its own `avahi_free` once the value is copied.
QString textValue(AvahiStringList *txt, const char *key)
{
    AvahiStringList *entry = avahi_string_list_find(txt, key);
    if (!entry)
        return {};
    char *name = nullptr;
    char *value = nullptr;
    if (avahi_string_list_get_pair(entry, &name, &value, nullptr) < 0)
        return {};
    const QString out = value ? QString::fromUtf8(value) : QString();
    avahi_free(name);
    avahi_free(value);
    return out;
}
} // namespace

QUrl ServerBrowser::Found::url() const
{
    QUrl url;
    url.setScheme(tls ? u"https"_s : u"http"_s);
    // https wants the name its certificate carries; plain http the address, which needs no lookup.
    url.setHost(tls ? host : address);
    url.setPort(port);
    url.setPath(path);
    return url;
}

// Avahi calls back on its own thread; every change reaches the browser through its event loop.
struct ServerBrowser::Session
{
    // The callbacks, on Avahi's thread, only pass this pointer on to `post`; the browser's own
    // state changes in the queued calls.
    ServerBrowser *owner;
    AvahiThreadedPoll *poll = nullptr;
    AvahiClient *client = nullptr;
    AvahiServiceBrowser *browser = nullptr;

    // Qt drops a queued change if the owner is destroyed first. Changes capture the owner and
    // copied values, not `self` or Avahi's strings, because they may run after the callback has
    // returned and the session is gone.
    template<typename F> void post(F &&change)
    {
        QMetaObject::invokeMethod(owner, std::forward<F>(change), Qt::QueuedConnection);
    }

    static void onResolved(AvahiServiceResolver *resolver, AvahiIfIndex, AvahiProtocol, AvahiResolverEvent event,
                           const char *name, const char *, const char *, const char *hostName,
                           const AvahiAddress *address, uint16_t port, AvahiStringList *txt, AvahiLookupResultFlags,
                           void *data)
    {
        auto *self = static_cast<Session *>(data);
        if (event == AVAHI_RESOLVER_FOUND && address) {
            char text[AVAHI_ADDRESS_STR_MAX];
            avahi_address_snprint(text, sizeof text, address);
            Found found;
            found.name = QString::fromUtf8(name);
            found.host = QString::fromUtf8(hostName);
            found.address = QString::fromLatin1(text);
            found.port = port;
            found.path = textValue(txt, "path");
            // A URL with a host needs a path that starts with a slash, so a record such as "api"
            // is replaced by the default just as a missing one is.
            if (!found.path.startsWith(u'/'))
                found.path = u"/api"_s;
            found.tls = textValue(txt, "tls") == u"1"_s;
            ServerBrowser *owner = self->owner;
            self->post([owner, found] { owner->add(found); });
        }
        // `onBrowse` keeps no pointer to the resolver, so it is freed here after its first event,
        // whether that brought an address or a failure.
        avahi_service_resolver_free(resolver);
    }

    static void onBrowse(AvahiServiceBrowser *, AvahiIfIndex interface, AvahiProtocol protocol, AvahiBrowserEvent event,
                         const char *name, const char *type, const char *domain, AvahiLookupResultFlags, void *data)
    {
        auto *self = static_cast<Session *>(data);
        ServerBrowser *owner = self->owner;
        switch (event) {
        case AVAHI_BROWSER_NEW:
            // The lookup stays on the interface and protocol of the sighting, so one server can be
            // resolved several times; `add` merges the results by name.
            if (!avahi_service_resolver_new(self->client, interface, protocol, name, type, domain, AVAHI_PROTO_UNSPEC,
                                            AvahiLookupFlags(0), &Session::onResolved, self))
                qCWarning(lcNet, "cannot resolve the server \"%s\": %s", name,
                          avahi_strerror(avahi_client_errno(self->client)));
            break;
        case AVAHI_BROWSER_REMOVE: {
            const QString gone = QString::fromUtf8(name);
            self->post([owner, gone] { owner->remove(gone); });
            break;
        }
        // Ends the first sweep, not the browsing: servers that come or go later still arrive as
        // new and remove events.
        case AVAHI_BROWSER_ALL_FOR_NOW:
            self->post([owner] { owner->setSettled(true); });
            break;
        case AVAHI_BROWSER_FAILURE:
            qCWarning(lcNet, "looking for servers failed: %s", avahi_strerror(avahi_client_errno(self->client)));
            self->post([owner] { owner->setSettled(true); });
            break;
        case AVAHI_BROWSER_CACHE_EXHAUSTED:
            break;
        }
    }

    static void onClient(AvahiClient *client, AvahiClientState state, void *data)
    {
        auto *self = static_cast<Session *>(data);
        ServerBrowser *owner = self->owner;
        if (state == AVAHI_CLIENT_S_RUNNING) {
            // The running state can be entered more than once, and the check keeps it to one
            // browser. Avahi may call this from inside `avahi_client_new`, before `self->client`
            // is assigned, hence the use of the `client` argument.
            if (!self->browser)
                self->browser = avahi_service_browser_new(client, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, serviceType,
                                                          nullptr, AvahiLookupFlags(0), &Session::onBrowse, self);
            self->post([owner] { owner->setAvailable(true); });
        } else if (state == AVAHI_CLIENT_FAILURE || state == AVAHI_CLIENT_CONNECTING) {
            // No daemon (yet): nothing to find, and the sheet says so.
            self->post([owner] {
                owner->setAvailable(false);
                owner->setSettled(true);
            });
        }
    }

    ~Session()
    {
        // The order matters: stopping ends the thread, so no callback runs during the frees, and
        // the client goes before the poll it is attached to.
        if (poll)
            avahi_threaded_poll_stop(poll);
        if (client)
            avahi_client_free(client); // with the browser and the resolvers
        if (poll)
            avahi_threaded_poll_free(poll);
    }
};

ServerBrowser::ServerBrowser(QObject *parent) : QObject(parent)
{
}

ServerBrowser::~ServerBrowser() = default;

void ServerBrowser::start()
{
    stop();
    auto session = std::make_unique<Session>();
    session->owner = this;
    session->poll = avahi_threaded_poll_new();
    int code = 0;
    // With `AVAHI_CLIENT_NO_FAIL` a missing daemon is no error: the client stays in its connecting
    // state and `onClient` starts browsing once the daemon runs. The thread starts only
    // afterwards, so its callbacks find `client` already set.
    if (session->poll)
        session->client = avahi_client_new(avahi_threaded_poll_get(session->poll), AVAHI_CLIENT_NO_FAIL,
                                           &Session::onClient, session.get(), &code);
    // On failure the local session cleans up after itself on return and `m_session` stays empty.
    // Settled is still set, so that nobody waits for a search that never began.
    if (!session->client || avahi_threaded_poll_start(session->poll) < 0) {
        qCInfo(lcNet, "cannot look for servers on the network: %s", avahi_strerror(code));
        setAvailable(false);
        setSettled(true);
        return;
    }
    m_session = std::move(session);
}

void ServerBrowser::stop()
{
    // The session goes first, which ends Avahi's thread, so no callback is still running when the
    // list is cleared.
    m_session.reset();
    if (!m_servers.isEmpty()) {
        m_servers.clear();
        Q_EMIT serversChanged();
    }
    setSettled(false);
}

void ServerBrowser::setAvailable(bool available)
{
    if (m_available == available)
        return;
    m_available = available;
    Q_EMIT availableChanged();
}

void ServerBrowser::setSettled(bool settled)
{
    if (m_settled == settled)
        return;
    m_settled = settled;
    Q_EMIT settledChanged();
}

void ServerBrowser::add(const Found &found)
{
    // A server seen over several interfaces or protocols is listed once, at an IPv4 address where it
    // has one: a link-local IPv6 address means nothing without its interface.
    const auto isV4 = [](const Found &f) {
        return QHostAddress(f.address).protocol() == QAbstractSocket::IPv4Protocol;
    };
    for (Found &known : m_servers) {
        if (known.name != found.name)
            continue;
        if (isV4(known) || !isV4(found))
            return;
        known = found;
        Q_EMIT serversChanged();
        return;
    }
    m_servers.append(found);
    Q_EMIT serversChanged();
}

void ServerBrowser::remove(const QString &name)
{
    // The name may match nothing, for instance when the service left before it was resolved; the
    // signal is sent only if an entry went.
    if (m_servers.removeIf([&](const Found &known) { return known.name == name; }) > 0)
        Q_EMIT serversChanged();
}
