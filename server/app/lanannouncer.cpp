// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/app/lanannouncer.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>

#include <QLoggingCategory>

using namespace Qt::StringLiterals;

// Publishes the server's name, port and two TXT entries through the Avahi client library and keeps
// them published as names clash or the daemon changes state. start() creates the poll loop and the
// client, then sets the loop's thread going. From there the callbacks drive it: onClient() calls
// publish() once the daemon is running, and onGroup() hears how that went and publishes again
// under another name after a collision. Both callbacks get the same State as their user data, so
// it must stay in place until the client is freed.
Q_LOGGING_CATEGORY(lcAnnounce, "ovra.server.announce")

// Everything below runs on Avahi's own thread, under its lock, except start() and the destructor.
struct LanAnnouncer::State
{
    Service service;
    // The name in use, as UTF-8. It starts as service.name and moves on with each rename(), while
    // service keeps what was asked for.
    QByteArray name;
    AvahiThreadedPoll *poll = nullptr;
    AvahiClient *client = nullptr;
    // Belongs to the client and is freed with it; made by the first publish() and reused after a
    // reset.
    AvahiEntryGroup *group = nullptr;

    // Takes the client as an argument because Avahi can call onClient() from within
    // avahi_client_new(), before the client member has been assigned.
    void publish(AvahiClient *c)
    {
        if (!group)
            group = avahi_entry_group_new(c, &State::onGroup, this);
        if (!group) {
            qCWarning(lcAnnounce, "cannot announce: %s", avahi_strerror(avahi_client_errno(c)));
            return;
        }
        // A filled group already holds the service, so adding it again is skipped. After a reset
        // the group is empty and passes.
        if (!avahi_entry_group_is_empty(group))
            return;
        const QByteArray tls = service.tls ? "tls=1" : "tls=0";
        // The unspecified interface and protocol mean all of them; the null domain and host mean
        // the defaults. The last null ends the list of TXT strings.
        int result = avahi_entry_group_add_service(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                   name.constData(), LanAnnouncer::serviceType, nullptr, nullptr,
                                                   service.port, "path=/api", tls.constData(), nullptr);
        // A clash the daemon knows of at once, such as another service on this host, is returned
        // here and tried once more under the next name. Clashes found on the network arrive later
        // in onGroup().
        if (result == AVAHI_ERR_COLLISION) {
            rename();
            result = avahi_entry_group_add_service(group, AVAHI_IF_UNSPEC, AVAHI_PROTO_UNSPEC, AvahiPublishFlags(0),
                                                   name.constData(), LanAnnouncer::serviceType, nullptr, nullptr,
                                                   service.port, "path=/api", tls.constData(), nullptr);
        }
        // Nothing is announced before the commit, and its success only means that the attempt has
        // begun; onGroup() reports the outcome.
        if (result >= 0)
            result = avahi_entry_group_commit(group);
        if (result < 0)
            qCWarning(lcAnnounce, "cannot announce: %s", avahi_strerror(result));
    }

    // Shop becomes Shop #2, and that becomes Shop #3. The string is Avahi's to free, so it is
    // copied into name first.
    void rename()
    {
        char *next = avahi_alternative_service_name(name.constData());
        name = next;
        avahi_free(next);
    }

    static void onGroup(AvahiEntryGroup *g, AvahiEntryGroupState state, void *data)
    {
        auto *self = static_cast<State *>(data);
        switch (state) {
        case AVAHI_ENTRY_GROUP_ESTABLISHED:
            qCInfo(lcAnnounce, "announced as \"%s\" (%s, port %u)", self->name.constData(), LanAnnouncer::serviceType,
                   unsigned(self->service.port));
            break;
        case AVAHI_ENTRY_GROUP_COLLISION:
            // Another server on the network took the name first.
            self->rename();
            // Without the reset publish() would find the group filled and return without adding
            // the new name.
            avahi_entry_group_reset(g);
            self->publish(avahi_entry_group_get_client(g));
            break;
        case AVAHI_ENTRY_GROUP_FAILURE:
            qCWarning(lcAnnounce, "announcing failed: %s",
                      avahi_strerror(avahi_client_errno(avahi_entry_group_get_client(g))));
            break;
        default:
            break;
        }
    }

    static void onClient(AvahiClient *c, AvahiClientState state, void *data)
    {
        auto *self = static_cast<State *>(data);
        switch (state) {
        // Comes again once a changed host name has settled, and publish() then refills the group
        // that was reset below.
        case AVAHI_CLIENT_S_RUNNING:
            self->publish(c);
            break;
        case AVAHI_CLIENT_S_COLLISION:
        case AVAHI_CLIENT_S_REGISTERING:
            // The host's own name changes; announce again once it is settled.
            if (self->group)
                avahi_entry_group_reset(self->group);
            break;
        case AVAHI_CLIENT_FAILURE:
            qCWarning(lcAnnounce, "the avahi daemon went away: %s", avahi_strerror(avahi_client_errno(c)));
            break;
        case AVAHI_CLIENT_CONNECTING:
            qCInfo(lcAnnounce, "no avahi daemon yet; the server is announced once one runs");
            break;
        }
    }
};

LanAnnouncer::LanAnnouncer(Service service) : m_state(std::make_unique<State>())
{
    m_state->service = std::move(service);
    // Read from the stored service, since the argument has been moved from.
    m_state->name = m_state->service.name.toUtf8();
}

// The thread is stopped first, so no callback runs while the client is being freed, and the loop
// goes last because the client uses it. The checks cover a start() that was never called or that
// gave up halfway.
LanAnnouncer::~LanAnnouncer()
{
    if (m_state->poll)
        avahi_threaded_poll_stop(m_state->poll);
    if (m_state->client)
        avahi_client_free(m_state->client); // frees the group with it
    if (m_state->poll)
        avahi_threaded_poll_free(m_state->poll);
}

// After a failure the parts already made stay in the state, and the destructor frees them.
bool LanAnnouncer::start(QString *error)
{
    m_state->poll = avahi_threaded_poll_new();
    if (!m_state->poll) {
        *error = u"cannot start the DNS-SD announcement"_s;
        return false;
    }
    int code = 0;
    // NO_FAIL: without a daemon the client waits for one instead of failing.
    m_state->client = avahi_client_new(avahi_threaded_poll_get(m_state->poll), AVAHI_CLIENT_NO_FAIL, &State::onClient,
                                       m_state.get(), &code);
    if (!m_state->client) {
        *error = u"cannot start the DNS-SD announcement: %1"_s.arg(QString::fromUtf8(avahi_strerror(code)));
        return false;
    }
    // The thread starts only after the client has been stored, so start() needs no lock for its
    // own writes.
    if (avahi_threaded_poll_start(m_state->poll) < 0) {
        *error = u"cannot start the DNS-SD announcement"_s;
        return false;
    }
    return true;
}
