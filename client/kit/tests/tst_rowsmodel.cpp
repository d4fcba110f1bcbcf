// SPDX-License-Identifier: GPL-3.0-or-later
#include "client/kit/rowsmodel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {
// Exercises the row-list model base through a tiny concrete model, checking which signals each
// kind of change emits and what each role reads. A FruitModel is filled with replaceRows or
// appendRow and perhaps changed again, and the test then compares signal counts, row counts and
// data with what it expects. A spy counts from its construction, so its place relative to the
// first change matters. Where rows change under observation, a QAbstractItemModelTester also
// watches that the model's signals and contents agree. Each test builds its own model, so none
// depends on another.
struct Fruit
{
    QString name;
    int weight = 0;
};

/// The smallest model on the base: two roles of its own and one that reads the row's place.
class FruitModel : public RowsModel<Fruit>
{
public:
    // These start above Qt::UserRole to stay clear of Qt's own roles. Qt::UserRole + 99 must stay
    // unused, since a test reads it as an unknown role.
    enum Role { NameRole = Qt::UserRole + 1, WeightRole, FirstRole };

    FruitModel() : RowsModel({{NameRole, "name"}, {WeightRole, "weight"}, {FirstRole, "first"}}, nullptr) {}

    using RowsModel::appendRow;
    using RowsModel::removeRowAt;
    using RowsModel::replaceRows;
    using RowsModel::updateRows;

private:
    QVariant rowData(const Fruit &fruit, int index, int role) const override
    {
        switch (role) {
        case NameRole:
            return fruit.name;
        case WeightRole:
            return fruit.weight;
        case FirstRole:
            // Depends on the row's place at the time of the call and not on the fruit, so the same
            // fruit can answer differently once rows before it go.
            return index == 0;
        default:
            // An invalid QVariant, which is what the isValid() check for an unknown role looks
            // for.
            return {};
        }
    }
};
} // namespace

/// The list-model base: the rows it keeps, `count` and its signal, and the role table.
class TestRowsModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void replacingResetsAndCountFollows()
    {
        FruitModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowsModelBase::countChanged);

        model.replaceRows({{u"apple"_s, 120}, {u"pear"_s, 90}});
        QCOMPARE(resets.size(), 1);
        QCOMPARE(counts.size(), 1);
        QCOMPARE(model.count(), 2);
        QCOMPARE(model.property("count").toInt(), 2);
        QCOMPARE(model.rowCount(), 2);

        // As many rows again: a reset, but the count did not move.
        model.replaceRows({{u"fig"_s, 40}, {u"plum"_s, 60}});
        QCOMPARE(resets.size(), 2);
        QCOMPARE(counts.size(), 1);

        // From two rows to none the count moves, so the second countChanged comes here.
        model.replaceRows({});
        QCOMPARE(counts.size(), 2);
        QCOMPARE(model.count(), 0);
    }

    void readsEachRoleAndNothingElse()
    {
        FruitModel model;
        model.replaceRows({{u"apple"_s, 120}, {u"pear"_s, 90}});
        const QHash<int, QByteArray> names = model.roleNames();
        QCOMPARE(names.value(FruitModel::NameRole), "name");
        QCOMPARE(names.value(FruitModel::WeightRole), "weight");
        QCOMPARE(names.value(FruitModel::FirstRole), "first");
        QCOMPARE(model.data(model.index(1), FruitModel::NameRole).toString(), u"pear"_s);
        QCOMPARE(model.data(model.index(1), FruitModel::WeightRole).toInt(), 90);
        QCOMPARE(model.data(model.index(0), FruitModel::FirstRole).toBool(), true);
        QCOMPARE(model.data(model.index(1), FruitModel::FirstRole).toBool(), false);
        // Outside the rows, under a child index or an unknown role: nothing.
        QVERIFY(!model.data(model.index(2), FruitModel::NameRole).isValid());
        QVERIFY(!model.data(QModelIndex(), FruitModel::NameRole).isValid());
        QVERIFY(!model.data(model.index(0), Qt::UserRole + 99).isValid());
        // A list is flat: a valid parent index has no children, though the model itself has two
        // rows.
        QCOMPARE(model.rowCount(model.index(0)), 0);
    }

    void rowsComeAndGoOneByOne()
    {
        FruitModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowsModelBase::countChanged);

        model.appendRow({u"apple"_s, 120});
        model.appendRow({u"pear"_s, 90});
        QCOMPARE(inserted.size(), 2);
        // The arguments of rowsInserted are parent, first and last, so this reads the first row of
        // the second insertion: pear went in at row 1, after apple.
        QCOMPARE(inserted.at(1).at(1).toInt(), 1);
        model.removeRowAt(0);
        model.removeRowAt(5); // not a row: nothing happens
        QCOMPARE(removed.size(), 1);
        // Two appends and one removal make three changes of the count; the refused removal of row
        // 5 adds none.
        QCOMPARE(counts.size(), 3);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(model.rowAt(0).name, u"pear"_s);
    }

    void updatingKeepsTheRows()
    {
        FruitModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.replaceRows({{u"apple"_s, 120}, {u"pear"_s, 90}});
        // The spies are made after the rows are filled in, so the reset and the count change of
        // replaceRows are not counted and both can be expected to stay at zero.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy counts(&model, &RowsModelBase::countChanged);

        model.updateRows({{u"apple"_s, 130}, {u"pear"_s, 95}}, {FruitModel::WeightRole});
        QCOMPARE(resets.size(), 0);
        QCOMPARE(counts.size(), 0);
        // Both rows are reported in one signal spanning rows 0 to 1, with only the role that was
        // named, not in one signal per row.
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).value<QModelIndex>().row(), 0);
        QCOMPARE(changed.at(0).at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(changed.at(0).at(2).value<QList<int>>(), QList<int>{FruitModel::WeightRole});
        QCOMPARE(model.data(model.index(0), FruitModel::WeightRole).toInt(), 130);
    }
};

QTEST_GUILESS_MAIN(TestRowsModel)
#include "tst_rowsmodel.moc"
