// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/adminform.h"

#include "client/shop/storechoices.h"

namespace {
// Worded when checked, so an error shows in the language of that moment.
std::optional<QString> required(const QString &text)
{
    return FieldValidator::required(AdminForm::tr("required")).check(text);
}
} // namespace

// Role and store get empty validator lists, so no check here refuses them when they are left
// blank; send() deals with a blank role itself.
AdminForm::AdminForm(QObject *parent)
    : Form(parent), m_firstName(required, this), m_lastName(required, this), m_email(required, this),
      m_role(QList<FieldValidator>{}, this), m_store(QList<FieldValidator>{}, this)
{
    m_staff.onChange([this] { Q_EMIT inputsChanged(); });
    // storeEntries and storeLocked are read from the store controller, so both its own
    // storesChanged and a swap of the controller have to raise inputsChanged.
    m_stores.follow(&StoreController::storesChanged, this, &AdminForm::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
    });
    addField(m_firstName);
    addField(m_lastName);
    addField(m_email);
    addField(m_role);
    addField(m_store);
}

void AdminForm::setStaff(StaffController *staff)
{
    m_staff.set(staff);
}

void AdminForm::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

QStringList AdminForm::roleOptions()
{
    QStringList options;
    for (const AdminRole role : allMembers<AdminRole>())
        options.append(label(role));
    return options;
}

QVariantList AdminForm::storeEntries() const
{
    return m_stores ? ::storeEntries(m_stores->stores().value()) : QVariantList();
}

void AdminForm::reset()
{
    Form::reset();
    // The preset comes after the base reset so that the reset cannot undo it. A single store with
    // id 7 puts the text "7" in the field.
    const auto single = m_stores ? m_stores->singleStore() : std::nullopt;
    if (single && single->id)
        m_store.reset(QString::number(*single->id));
}

QCoro::Task<bool> AdminForm::send()
{
    QPointer<StaffController> staff = m_staff.get();
    // A blank role goes out as no value, not as an empty text. The staff pointer is used unchecked
    // below, so checkForm() must hold when this runs.
    const QString role = m_role.text();
    auto added = staff->addAdmin(m_firstName.text().trimmed(), m_lastName.text().trimmed(), m_email.text().trimmed(),
                                 role.isEmpty() ? std::nullopt : std::optional(role), storeIdFromField(m_store.text()));
    co_return co_await added;
}
