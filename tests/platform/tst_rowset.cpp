// Row sets of the embedded database: every cell of a list of many rows as the
// database holds it, texts that repeat from row to row included, read in any
// order, and the row store's own rules (short rows filled up with NULL, a wider
// row widening all).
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

    // A list's cells are read in whatever order a window needs them: one
    // field of every row, a page in the middle, the last row first. Each cell
    // gives the same value whichever is read first: texts that repeat on the
    // next row, texts seen many rows before, more distinct texts than are
    // shared, long ones, empty ones, NULL, whole and decimal numbers (whole
    // ones also read as numbers without making a value), and
    // stored date-times (a date-time column's and an expression's become
    // date-times, a text column's that looks like one stays text).
    void cellsGiveTheirValueInAnyReadingOrder()
    {
        test::TestEnv env(false);
        db::ConnectionPtr c = env.open();
        const int orders = 1100;
        const auto when = [](int o) {
            return QDateTime(QDate(2025, 3, 1 + o % 20), QTime(o % 24, o % 60, 0, o % 1000));
        };
        const auto stamp = [](const QDateTime& t) { return t.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")); };
        const auto notes = [](int o, int line) -> QVariant {
            const int k = o * 3 + line;
            if (k % 41 == 0)
                return QVariant();
            if (k % 53 == 0)
                return QString();
            if (k % 97 == 0)
                return QStringLiteral("long \u00e4\u8840 %1 ").arg(k).repeated(30); // more than is shared
            if (k % 701 == 0)
                return QStringLiteral("x").repeated(20000 + k);
            if (line == 2)
                return QStringLiteral("Item %1").arg(o % 1500); // more distinct texts than a column shares
            return QStringLiteral("H\u00e4moglobin \u2713 %1").arg(k % 5);
        };
        const auto qty = [](int o, int line) -> QVariant {
            return line == 1 ? QVariant(double(o % 7) + 0.5) : QVariant(qlonglong(o % 9 + line));
        };
        {
            db::Transaction t(*c);
            for (int o = 1; o <= orders; ++o) {
                c->execute(QStringLiteral("INSERT INTO Orders (OrderID, OrderNo, Remarks, EntryDateTime, Status) "
                                          "VALUES (?, ?, ?, ?, 0)"),
                           {o, QStringLiteral("LT-%1").arg(o), stamp(when(o / 2)), when(o / 2)});
                for (int line = 0; line < 3; ++line)
                    c->execute(QStringLiteral("INSERT INTO OrdersDetail (OrderID, ItemID, Qty, Notes) "
                                              "VALUES (?, ?, ?, ?)"),
                               {o, line + 1, qty(o, line), notes(o, line)});
            }
            t.commit();
        }
        const QString sql =
            QStringLiteral("SELECT OrdersDetail.OrderID, Orders.OrderNo, Orders.EntryDateTime, Orders.Remarks, "
                           "RIGHT(Orders.Remarks, 23) AS Stamp, OrdersDetail.Notes, OrdersDetail.Qty "
                           "FROM Orders INNER JOIN OrdersDetail ON Orders.OrderID = OrdersDetail.OrderID "
                           "ORDER BY OrdersDetail.OrderDetailID");
        const auto expected = [&](int r, int column) -> QVariant {
            const int o = r / 3 + 1;
            const int line = r % 3;
            switch (column) {
            case 0:
                return qlonglong(o);
            case 1:
                return QStringLiteral("LT-%1").arg(o);
            case 2:
            case 4:
                return when(o / 2);
            case 3:
                return stamp(when(o / 2));
            case 5:
                return notes(o, line);
            default:
                return qty(o, line);
            }
        };
        const int rows = orders * 3;
        const int width = 7;
        // The first cell that differs, with the reading that met it.
        QString wrong;
        const auto check = [&](const QVariant& got, int r, int column) {
            const QVariant want = expected(r, column);
            if (!wrong.isEmpty()
                || (got.isNull() == want.isNull()
                    && (want.isNull() || (got.metaType() == want.metaType() && got == want))))
                return;
            wrong = QStringLiteral("row %1, column %2: %3 (%4), expected %5 (%6)")
                        .arg(r)
                        .arg(column)
                        .arg(got.toString().left(40), QString::fromLatin1(got.typeName()), want.toString().left(40),
                             QString::fromLatin1(want.typeName()));
        };
        // Whole rows, first to last.
        {
            const db::Recordset rs = c->execute(sql);
            QCOMPARE(rs.recordCount(), rows);
            for (int r = 0; r < rows; ++r) {
                const std::span<const QVariant> row = rs.data().rows[size_t(r)];
                QCOMPARE(row.size(), size_t(width));
                for (int column = 0; column < width; ++column)
                    check(row[size_t(column)], r, column);
            }
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("whole rows: ") + wrong));
        }
        // One column at a time, last row first, then by the cursor.
        {
            db::Recordset rs = c->execute(sql);
            for (int column = width - 1; column >= 0; --column)
                for (int r = rows - 1; r >= 0; --r)
                    check(rs.at(r, rs.fieldName(column)), r, column);
            for (int r = 0; !rs.eof(); rs.moveNext(), ++r)
                check(rs.value(5), r, 5);
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("by column, last row first: ") + wrong));
        }
        // Whole numbers read as numbers, before their values are made and after.
        {
            const db::Recordset rs = c->execute(sql);
            const db::ResultRows& cells = rs.data().rows;
            for (int pass = 0; pass < 2; ++pass)
                for (int r = 0; r < rows; r += 5)
                    for (int column = 0; column < width; ++column) {
                        const QVariant want = expected(r, column);
                        const std::optional<qint64> got = cells.integer(size_t(r), size_t(column));
                        if (want.typeId() == QMetaType::LongLong)
                            QCOMPARE(got, std::optional<qint64>(want.toLongLong()));
                        else
                            QCOMPARE(got, std::nullopt);
                        if (pass == 0)
                            check(cells.cell(size_t(r), size_t(column)), r, column);
                    }
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("whole numbers: ") + wrong));
        }
        // A page in the middle, then a copy of the rows, then the rest.
        {
            const db::Recordset rs = c->execute(sql);
            for (int r = 1500; r < 1560; ++r)
                for (int column = 0; column < width; ++column)
                    check(rs.data().rows.cell(size_t(r), size_t(column)), r, column);
            const db::ResultRows copy = rs.data().rows;
            for (int r = 0; r < rows; r += 7)
                for (int column = 0; column < width; ++column) {
                    check(copy[size_t(r)][size_t(column)], r, column);
                    check(rs.data().rows.cell(size_t(r), size_t(column)), r, column);
                }
            QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("a page, a copy, the rest: ") + wrong));
            QVERIFY(rs.data().rows.cell(size_t(rows), 0).isNull());
            QVERIFY(rs.data().rows.cell(0, size_t(width)).isNull());
        }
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
