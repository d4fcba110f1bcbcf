// SPDX-License-Identifier: GPL-3.0-or-later
#include "server/domain/itemrecords.h"

#include "server/db/sql.h"
#include "server/domain/barcode.h"
#include "server/domain/messagetext.h"
#include "server/domain/refusal.h"

using namespace Qt::StringLiterals;

// Keeps an organisation's items and their barcodes, comparing names by a case-folded key and codes
// by Barcode::key. create and update do not test the name, so requireFreeName has to run before
// them; its exceptId lets an item keep its own name, or change only its case. Barcodes are held
// twice: as item_barcode rows, which the lookup and the conflict check read, and as joined text on
// the item, which setBarcodes rewrites with them.
void ItemRecords::requireFreeName(const QSqlDatabase &db, qint64 orgId, const QString &name, qint64 exceptId)
{
    Sql taken(db, u"SELECT 1 FROM item WHERE org_id = ? AND name_key = ? AND is_active AND id <> ?"_s);
    if (taken.bind(orgId).bind(name.toCaseFolded()).bind(exceptId).exec().next())
        throw ApiError(409, u"An item named '%1' already exists."_s.arg(MessageText::name(name)));
}

qint64 ItemRecords::create(const QSqlDatabase &db, qint64 orgId, const QString &name,
                           const std::optional<QString> &description, double minRestock, const QDateTime &at)
{
    Sql insert(db, u"INSERT INTO item (org_id, name, name_key, description, min_restock, is_active, created_at, "
                   "updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?) RETURNING id"_s);
    insert.bind(orgId)
        .bind(name)
        .bind(name.toCaseFolded())
        .bind(description)
        .bind(minRestock)
        .bind(true)
        .bind(at)
        .bind(at);
    insert.exec().next();
    return insert.id(0);
}

void ItemRecords::update(const QSqlDatabase &db, qint64 id, const Change &change, const QDateTime &at)
{
    // name_key changes together with name, or requireFreeName would go on comparing the old name.
    if (change.name)
        Sql(db, u"UPDATE item SET name = ?, name_key = ? WHERE id = ?"_s)
            .bind(*change.name)
            .bind(change.name->toCaseFolded())
            .bind(id)
            .exec();
    if (change.minRestock)
        Sql(db, u"UPDATE item SET min_restock = ? WHERE id = ?"_s).bind(*change.minRestock).bind(id).exec();
    if (change.setDescription)
        Sql(db, u"UPDATE item SET description = ? WHERE id = ?"_s).bind(change.description).bind(id).exec();
    Sql(db, u"UPDATE item SET updated_at = ? WHERE id = ?"_s).bind(at).bind(id).exec();
}

// Deleting the rows lets another item take the codes, while the joined text in item.barcodes is
// left alone.
void ItemRecords::remove(const QSqlDatabase &db, qint64 id, const QDateTime &at)
{
    Sql(db, u"DELETE FROM item_barcode WHERE item_id = ?"_s).bind(id).exec();
    Sql(db, u"UPDATE item SET is_active = ?, deactivated_at = ?, updated_at = ? WHERE id = ?"_s)
        .bind(false)
        .bind(at)
        .bind(at)
        .bind(id)
        .exec();
}

QString ItemRecords::takenText(const QString &code, const QString &item)
{
    return u"The barcode '%1' is already on '%2'."_s.arg(MessageText::name(code), MessageText::name(item));
}

void ItemRecords::setBarcodes(const QSqlDatabase &db, qint64 orgId, qint64 id, const QStringList &codes)
{
    Sql owner(db, u"SELECT i.name FROM item_barcode bc JOIN item i ON i.id = bc.item_id "
                  "WHERE bc.org_id = ? AND bc.code_key = ? AND bc.item_id <> ?"_s);
    // All codes are checked before anything is deleted, so a refusal leaves the item's barcodes as
    // they were. The query skips the item itself, so codes it already has can be sent again.
    for (const QString &code : codes) {
        owner.bind(orgId).bind(Barcode::key(code)).bind(id).exec();
        if (owner.next())
            throw ApiError(409, takenText(code, owner.text(0)));
    }
    Sql(db, u"DELETE FROM item_barcode WHERE item_id = ?"_s).bind(id).exec();
    Sql insert(db, u"INSERT INTO item_barcode (org_id, item_id, code, code_key) VALUES (?, ?, ?, ?)"_s);
    for (const QString &code : codes)
        insert.bind(orgId).bind(id).bind(code).bind(Barcode::key(code)).exec();
    // An empty list stores NULL; the DELETE above has then already removed the item's codes.
    Sql(db, u"UPDATE item SET barcodes = ? WHERE id = ?"_s)
        .bind(codes.isEmpty() ? std::optional<QString>() : std::optional<QString>(Barcode::joined(codes)))
        .bind(id)
        .exec();
}

// Needs no is_active test, because remove deletes an item's barcode rows when it deactivates it.
qint64 ItemRecords::findByBarcode(const QSqlDatabase &db, qint64 orgId, const QString &code)
{
    Sql found(db, u"SELECT item_id FROM item_barcode WHERE org_id = ? AND code_key = ?"_s);
    found.bind(orgId).bind(Barcode::key(code)).exec();
    return found.next() ? found.id(0) : 0;
}
