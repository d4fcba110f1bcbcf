// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/adminstoreform.h"

#include "client/kit/languagewatch.h"

#include "client/org/staffmodel.h"
#include "client/shop/storechoices.h"

// Adds one account to a store or takes it off one. start() fixes the account and the direction and
// works out which stores are on offer, checkForm() asks for both the account and at least one
// candidate, and send() passes the picked store to the staff controller. The candidates are a
// snapshot: a later change of stores or staff leaves them as they are until start() runs again.
AdminStoreForm::AdminStoreForm(QObject *parent)
    : Form(parent),
      m_store([](const QString &text) { return FieldValidator::required(tr("required")).check(text); }, this)
{
    // A new interface language words every line of this again.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &AdminStoreForm::retranslate);
    m_staff.onChange([this] { Q_EMIT inputsChanged(); });
    m_stores.onChange([this] { Q_EMIT inputsChanged(); });
    addField(m_store);
}

void AdminStoreForm::setStaff(StaffController *staff)
{
    m_staff.set(staff);
}

void AdminStoreForm::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

QString AdminStoreForm::emptyText() const
{
    return m_removing ? tr("Admin is not assigned to any store!") : tr("Admin is already in all stores!");
}

void AdminStoreForm::start(qint64 adminId, bool removing)
{
    m_adminId = adminId;
    m_removing = removing;
    const std::optional<Admin> admin = m_staff ? m_staff->adminById(adminId) : std::nullopt;
    m_heading = admin ? StaffModel::fullName(*admin) : QString();
    const QSet<qint64> own = admin && admin->stores ? storeIds(*admin->stores) : QSet<qint64>();
    QList<Store> candidates;
    if (m_stores) {
        for (const Store &store : m_stores->stores().value()) {
            // One comparison serves both directions. With stores 1, 2 and 3 and an account in
            // store 2, adding offers 1 and 3, and removing offers 2.
            if (store.id && own.contains(*store.id) == removing)
                candidates.append(store);
        }
    }
    m_candidates = storeEntries(candidates);
    Q_EMIT accountChanged();
    // Comes last because the preset in reset() depends on the candidates just stored.
    reset();
}

void AdminStoreForm::reset()
{
    Form::reset();
    const auto single = m_stores ? m_stores->singleStore() : std::nullopt;
    if (single && single->id && hasCandidates())
        m_store.reset(QString::number(*single->id));
}

bool AdminStoreForm::checkForm()
{
    return m_staff && m_adminId >= 0 && hasCandidates();
}

QCoro::Task<bool> AdminStoreForm::send()
{
    QPointer<StaffController> staff = m_staff.get();
    const std::optional<qint64> storeId = storeIdFromField(m_store.text());
    // Without a store id the result is false and the controller is not called.
    if (!storeId)
        co_return false;
    auto sent = m_removing ? staff->removeFromStore(m_adminId, *storeId) : staff->addToStore(m_adminId, *storeId);
    co_return co_await sent;
}
