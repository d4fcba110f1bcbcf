// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/org/branchesmodel.h"

#include "client/kit/languagewatch.h"

#include "client/session/sessioncontroller.h"
#include "client/shop/storecontroller.h"

#include <algorithm>

// Turns the flat list of stores into rows grouped by type, with a heading row before each group.
// subscribe() ties rebuild() to the store list and the chosen id, and rebuild() decides between
// updating the rows in place and replacing them. tap() only passes the choice to the store
// controller; the mark on the row follows from the chosen id at the next rebuild.
BranchesModel::BranchesModel(QObject *parent)
    : RowsModel({{HeadingRole, "heading"},
                 {TitleRole, "title"},
                 {SubtitleRole, "subtitle"},
                 {StoreIdRole, "storeId"},
                 {ChosenRole, "chosen"},
                 {TypeLabelRole, "typeLabel"},
                 {AddressRole, "address"}},
                parent)
{
    // A new interface language words every line of this again.
    connect(&LanguageWatch::instance(), &LanguageWatch::changed, this, &BranchesModel::retranslate);
    // The rows are tied to the new controller before inputsChanged tells readers about it.
    m_stores.onChange([this] {
        subscribe();
        Q_EMIT inputsChanged();
    });
    // The session decides canManage but no row content, so a signal is enough and nothing is
    // rebuilt.
    m_session.follow(&SessionController::sessionChanged, this, &BranchesModel::inputsChanged).onChange([this] {
        Q_EMIT inputsChanged();
    });
}

void BranchesModel::setStores(StoreController *stores)
{
    m_stores.set(stores);
}

void BranchesModel::setSession(SessionController *session)
{
    m_session.set(session);
}

bool BranchesModel::canManage() const
{
    return m_session && m_session->isHead();
}

bool BranchesModel::showAllStores() const
{
    return m_stores && m_stores->showChosenName();
}

void BranchesModel::subscribe()
{
    // Closed first, so that a controller that was taken away no longer triggers rebuilds. Without
    // a controller, rebuild() then leaves the model empty.
    m_inputs.close();
    if (!m_stores) {
        rebuild();
        return;
    }
    // The delivered values are ignored because rebuild() reads both from the controller itself.
    m_inputs = combineLatest(m_stores->stores(), m_stores->chosenStoreId(),
                             [this](const QList<Store> &, qint64) { rebuild(); });
}

void BranchesModel::rebuild()
{
    QList<Row> rows;
    if (m_stores) {
        const qint64 chosen = m_stores->chosenStoreIdValue();
        for (StoreType type : {StoreType::shop, StoreType::storage}) {
            QList<Row> group;
            for (const Store &store : m_stores->stores().value()) {
                // A store without a type is a shop, as the server reads it.
                if (store.type.value_or(StoreType::shop) != type)
                    continue;
                Row row;
                row.title = store.name.value_or(QString());
                row.subtitle = store.address.value_or(tr("No Address"));
                row.storeId = store.id.value_or(-1);
                // A store without an id is not marked, even if the chosen id is -1, the value its
                // row carries as storeId.
                row.chosen = store.id && *store.id == chosen;
                row.storage = type == StoreType::storage;
                row.typeLabel = label(type);
                row.address = store.address.value_or(QString());
                group.append(row);
            }
            // A type without stores gets no heading: with two storages and no shop the model has
            // three rows, the "Storages" heading first.
            if (group.isEmpty())
                continue;
            Row heading;
            heading.heading = true;
            heading.title = type == StoreType::shop ? tr("Shops") : tr("Storages");
            rows.append(heading);
            rows.append(group);
        }
    }
    // The same rows with another one chosen are changed in place, so that the row being
    // tapped is not destroyed while its handler runs.
    const bool sameRows = std::equal(
        rows.cbegin(), rows.cend(), this->rows().cbegin(), this->rows().cend(), [](const Row &a, const Row &b) {
            // The chosen mark is left out on purpose, since a difference in it alone must take the
            // in-place path. A field added to the row that can change by itself belongs in this
            // comparison, or its change goes unnoticed. Lists of different length count as
            // different.
            return a.heading == b.heading && a.storeId == b.storeId && a.title == b.title && a.subtitle == b.subtitle &&
                   a.typeLabel == b.typeLabel;
        });
    if (sameRows) {
        updateRows(std::move(rows), {ChosenRole});
        Q_EMIT rowsRebuilt();
        return;
    }
    replaceRows(std::move(rows));
    Q_EMIT rowsRebuilt();
}

BranchesModel::TapOutcome BranchesModel::tap(int row)
{
    // Heading rows carry storeId -1, so they must be turned away here before chooseStore() is
    // reached.
    if (!m_stores || row < 0 || row >= count())
        return TapOutcome::Nothing;
    // A copy, because chooseStore() may lead to a rebuild that replaces the rows while the storage
    // flag is still needed below.
    const Row tapped = rowAt(row);
    if (tapped.heading || tapped.chosen)
        return TapOutcome::Nothing;
    m_stores->chooseStore(tapped.storeId);
    return tapped.storage ? TapOutcome::CloseAndOpenStock : TapOutcome::Close;
}

QVariant BranchesModel::rowData(const Row &row, int, int role) const
{
    switch (role) {
    case HeadingRole:
        return row.heading;
    case TitleRole:
        return row.title;
    case SubtitleRole:
        return row.subtitle;
    case StoreIdRole:
        return row.storeId;
    case ChosenRole:
        return row.chosen;
    case TypeLabelRole:
        return row.typeLabel;
    case AddressRole:
        return row.address;
    default:
        return {};
    }
}
