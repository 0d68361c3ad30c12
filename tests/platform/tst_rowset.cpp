// Row sets of the embedded database: every cell of a list of many rows as the
// database holds it, texts that repeat from row to row included, and the row
// store's own rules (short rows filled up with NULL, a wider row widening all).
#include "platform/db/Connection.h"
#include "platform/db/Recordset.h"
#include "platform/db/TextOrder.h"
#include "tests/support/TestSupport.h"

#include <QtTest>

using namespace ward;

class tst_RowSet : public QObject {
    Q_OBJECT
private slots:
    void manyRowsComeBackAsStored()
    {
        test::TestEnv env(false);
        db::ConnectionPtr c = env.open();
        {
            db::Transaction t(*c);
            // Orders of three kinds with repeating remarks and entry times, a
            // few without a remark: more rows than one block of the store holds.
            for (int i = 1; i <= 1500; ++i)
                c->execute(QStringLiteral("INSERT INTO Orders (OrderNo, Remarks, EntryDateTime, Status) "
                                          "VALUES (?, ?, ?, 0)"),
                           {QStringLiteral("%1-%2")
                                .arg(i % 3 == 0   ? "LT"
                                     : i % 3 == 1 ? "HS"
                                                  : "XR")
                                .arg(i),
                            i % 7 == 0 ? QVariant() : QVariant(QStringLiteral("Remark %1").arg(i % 5)),
                            QDateTime(QDate(2025, 3, 1 + i % 4), QTime(8, i / 100 % 60))});
            t.commit();
        }
        const db::Recordset rs =
            c->execute(QStringLiteral("SELECT OrderID, OrderNo, Remarks, EntryDateTime FROM Orders ORDER BY OrderID"));
        QCOMPARE(rs.recordCount(), 1500);
        QStringList got;
        for (int r = 0; r < rs.recordCount(); ++r) {
            const QVariant remark = rs.at(r, QStringLiteral("Remarks"));
            got << QStringList{rs.at(r, QStringLiteral("OrderID")).toString(),
                               rs.at(r, QStringLiteral("OrderNo")).toString(),
                               remark.isNull() ? QStringLiteral("NULL") : remark.toString(),
                               rs.at(r, QStringLiteral("EntryDateTime"))
                                   .toDateTime()
                                   .toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"))}
                       .join(QLatin1Char('|'));
        }
        QCOMPARE(got.join(QLatin1Char('\n')),
                 test::queryRows(env.dbPath(), "SELECT OrderID, OrderNo, Remarks, EntryDateTime FROM Orders "
                                               "ORDER BY OrderID"));
        // A value taken out and changed is the caller's own: the rows keep theirs.
        QString first = rs.at(0, QStringLiteral("Remarks")).toString();
        first.append(QStringLiteral(" changed"));
        QCOMPARE(rs.at(5, QStringLiteral("Remarks")).toString(), QStringLiteral("Remark 1"));
        QCOMPARE(rs.at(0, QStringLiteral("Remarks")).toString(), QStringLiteral("Remark 1"));
    }

    void rowsTakeTheWidestRow()
    {
        db::ResultRows rows{{1, QStringLiteral("a")}, {2}};
        QCOMPARE(rows.width(), size_t(2));
        QVERIFY(rows[1][1].isNull());
        rows.push_back({3, QStringLiteral("c"), 30});
        QCOMPARE(rows.size(), size_t(3));
        QCOMPARE(rows.width(), size_t(3));
        QCOMPARE(rows[0][1].toString(), QStringLiteral("a"));
        QVERIFY(rows[0][2].isNull());
        QCOMPARE(rows[2][2].toInt(), 30);
        rows.resize(1);
        QCOMPARE(rows.size(), size_t(1));
        rows.resize(2);
        QVERIFY(rows[1][0].isNull());
        QStringList seen;
        for (const std::span<const QVariant> row : rows)
            seen << row[0].toString();
        QCOMPARE(seen, QStringList({QStringLiteral("1"), QString()}));
    }

    // Rows sorted in memory by a text column come in the order the database's
    // ORDER BY gives: case of every letter ignored, accented and non-Latin
    // ones too, trailing blanks not counted, NULL first, equal names in the
    // order read.
    void sortedAsTheDatabaseSortsTexts()
    {
        test::TestEnv env(false);
        db::ConnectionPtr c = env.open();
        const QVariantList names = {QStringLiteral("zo\u00eb"),
                                    QStringLiteral("ZO\u00cb "),
                                    QStringLiteral("Zoe"),
                                    QStringLiteral("zebra"),
                                    QStringLiteral("\u00c9clair"),
                                    QStringLiteral("\u00e9clair"),
                                    QStringLiteral("Eclair"),
                                    QStringLiteral("eclairs"),
                                    QStringLiteral("STRASSE"),
                                    QStringLiteral("stra\u00dfe"),
                                    QStringLiteral("\u212a"), // Kelvin sign, folds to k
                                    QStringLiteral("K"),
                                    QStringLiteral("k "),
                                    QStringLiteral("\u0394elta"),
                                    QStringLiteral("\u03b4ELTA"),
                                    QStringLiteral("\U0001F600 smile"),
                                    QStringLiteral("\uFFFD"),
                                    QStringLiteral("a b"),
                                    QStringLiteral("a"),
                                    QStringLiteral("A  "),
                                    QStringLiteral(" a"),
                                    QStringLiteral(""),
                                    QStringLiteral("10"),
                                    QStringLiteral("9"),
                                    QStringLiteral("_x"),
                                    QStringLiteral("[x"),
                                    QVariant(),
                                    QStringLiteral("\u00c5SA"),
                                    QStringLiteral("\u00e5sa"),
                                    QStringLiteral("Asa")};
        {
            db::Transaction t(*c);
            for (int i = 0; i < names.size(); ++i)
                c->execute(QStringLiteral("INSERT INTO gen_PatientsInfo (PatientID, PatientName) VALUES (?, ?)"),
                           {(i * 7) % 31 + 1, names[i]});
            t.commit();
        }
        const auto column = [](const db::Recordset& rs) {
            QStringList ids;
            for (int r = 0; r < rs.recordCount(); ++r)
                ids << rs.at(r, QStringLiteral("PatientID")).toString();
            return ids;
        };
        const QStringList byDatabase = column(c->execute(
            QStringLiteral("SELECT PatientName, PatientID FROM gen_PatientsInfo ORDER BY PatientName, PatientID")));
        const db::Recordset read =
            c->execute(QStringLiteral("SELECT PatientName, PatientID FROM gen_PatientsInfo ORDER BY PatientID"));
        const db::Recordset sorted = db::sortedByText(read, QStringLiteral("PatientName"));
        QCOMPARE(column(sorted), byDatabase);
        QCOMPARE(sorted.fieldNames(), read.fieldNames());
        QVERIFY(sorted.at(0, QStringLiteral("PatientName")).isNull());
        QCOMPARE(db::textOrderKey(u"ZO\u00cb  "), db::textOrderKey(u"zo\u00eb"));
        QVERIFY(db::textOrderKey(u"zebra") < db::textOrderKey(u"\u00c9clair"));
        QVERIFY_THROWS_EXCEPTION(db::DbError, db::sortedByText(read, QStringLiteral("Age2")));
    }
};

QTEST_MAIN(tst_RowSet)
#include "tst_rowset.moc"
