// Twips and colours, pictures, files beside the program, sound and the grid.
#include "platform/ui/DataCombo.h"
#include "platform/ui/FlexGrid.h"
#include "platform/ui/MessageBox.h"
#include "platform/ui/Picture.h"
#include "platform/ui/Sound.h"
#include "platform/ui/Units.h"

#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QHeaderView>
#include <QImage>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

using namespace ward::ui;

namespace {

// A short mono 8 kHz 16-bit PCM WAV file.
QByteArray smallWav()
{
    // 800 silent samples at 2 bytes each make a 1600-byte data chunk, a tenth of a second at 8000
    // samples per second.
    const quint32 samples = 800;
    const quint32 dataBytes = samples * 2;
    QByteArray wav;
    QDataStream out(&wav, QIODevice::WriteOnly);
    // WAV fields are little-endian, but QDataStream writes big-endian by default, so without this
    // every length and rate would come out byte-swapped.
    out.setByteOrder(QDataStream::LittleEndian);
    out.writeRawData("RIFF", 4);
    // The RIFF size counts everything after this field: 4 bytes of WAVE, 24 of fmt chunk and 8 of
    // data chunk header, so 36 plus the sample bytes.
    out << quint32(36 + dataBytes);
    out.writeRawData("WAVEfmt ", 8);
    // The fmt chunk holds a 16-byte body, PCM format 1, one channel, 8000 Hz, a byte rate of 16000
    // (8000 samples times 2 bytes), block align 2 and 16 bits per sample.
    out << quint32(16) << quint16(1) << quint16(1) << quint32(8000) << quint32(16000) << quint16(2) << quint16(16);
    out.writeRawData("data", 4);
    out << dataBytes;
    for (quint32 i = 0; i < samples; ++i)
        out << qint16(0);
    return wav;
}

// Fails both when the file cannot be opened and when fewer bytes than given were written, so
// callers can QVERIFY their setup in one step.
bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

} // namespace

class TestUiUnits : public QObject {
    Q_OBJECT

private slots:
    // Each row pairs twips with pixels at 15 twips per pixel, rounded to nearest: 7/15 is about
    // 0.47 and gives 0, 8/15 is about 0.53 and gives 1, 175/15 is about 11.67 and gives 12,
    // 1400/15 is about 93.33 and gives 93, and -30 gives -2.
    void twipsToPx_data()
    {
        QTest::addColumn<double>("twips");
        QTest::addColumn<int>("px");
        QTest::newRow("zero") << 0.0 << 0;
        QTest::newRow("one pixel") << 15.0 << 1;
        QTest::newRow("just under half a pixel") << 7.0 << 0;
        QTest::newRow("just over half a pixel") << 8.0 << 1;
        QTest::newRow("1500") << 1500.0 << 100;
        QTest::newRow("175 rounds up") << 175.0 << 12;
        QTest::newRow("1400 rounds down") << 1400.0 << 93;
        QTest::newRow("negative") << -30.0 << -2;
    }
    void twipsToPx()
    {
        QFETCH(double, twips);
        QFETCH(int, px);
        QCOMPARE(ward::ui::twipsToPx(twips), px);
    }

    // The reverse conversion multiplies by 15 with no rounding, so 640 px is exactly 9600 twips.
    void pxToTwips()
    {
        QCOMPARE(ward::ui::pxToTwips(0), 0.0);
        QCOMPARE(ward::ui::pxToTwips(1), 15.0);
        QCOMPARE(ward::ui::pxToTwips(640), 9600.0);
    }

    void geometryInTwips()
    {
        QFrame frame;
        // Each twip value is divided by 15: 150, 300, 1500 and 450 become x 10, y 20, width 100
        // and height 30.
        setGeometryTwips(&frame, 150, 300, 1500, 450);
        QCOMPARE(frame.geometry(), QRect(10, 20, 100, 30));
        // Only the size changes here; 3000 by 600 twips gives 200 by 40 px.
        resizeTwips(&frame, 3000, 600);
        QCOMPARE(frame.size(), QSize(200, 40));
        // 75 twips down lands on pixel 5; the size from the resize above is left alone.
        moveTwips(&frame, 0, 75);
        QCOMPARE(frame.pos(), QPoint(0, 5));
    }

    // Plain values keep red in the low byte, green in the next and blue in the third, the reverse
    // of the usual RGB order; the two values with the top bit set are not read as bytes but come
    // from the application palette, here the button and base roles.
    void vbColor_data()
    {
        QTest::addColumn<quint32>("bbggrr");
        QTest::addColumn<QColor>("color");
        QTest::newRow("light grey") << quint32(0x00EBEBEB) << QColor(0xEB, 0xEB, 0xEB);
        QTest::newRow("green") << quint32(0x0000C000) << QColor(0x00, 0xC0, 0x00);
        QTest::newRow("dark blue") << quint32(0x00421D0D) << QColor(0x0D, 0x1D, 0x42);
        QTest::newRow("red is the low byte") << quint32(0x000000FF) << QColor(0xFF, 0x00, 0x00);
        QTest::newRow("blue is the third byte") << quint32(0x00FF0000) << QColor(0x00, 0x00, 0xFF);
        QTest::newRow("button face") << quint32(0x8000000F) << QGuiApplication::palette().color(QPalette::Button);
        QTest::newRow("window background") << quint32(0x80000005) << QGuiApplication::palette().color(QPalette::Base);
    }
    void vbColor()
    {
        QFETCH(quint32, bbggrr);
        QFETCH(QColor, color);
        QCOMPARE(ward::ui::vbColor(bbggrr), color);
    }

    void backColorFillsTheBackground()
    {
        QFrame frame;
        setBackColor(&frame, ward::ui::vbColor(0x00421D0D));
        // Setting a colour must also turn on autoFillBackground, since without it a QFrame does
        // not paint its palette background.
        QVERIFY(frame.autoFillBackground());
        QCOMPARE(frame.palette().color(frame.backgroundRole()), QColor(0x0D, 0x1D, 0x42));
    }

    void pictures()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString missing = dir.filePath("missing.png");
        const QString notAPicture = dir.filePath("notes.png");
        const QString picture = dir.filePath("back.png");
        QVERIFY(writeFile(notAPicture, "plain text"));
        QImage image(40, 30, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(picture));

        // loadPicture returns a null image both for a path that does not exist and for a file with
        // an image extension but no image data.
        QVERIFY(loadPicture(missing).isNull());
        QVERIFY(loadPicture(notAPicture).isNull());
        QCOMPARE(loadPicture(picture).size(), QSize(40, 30));

        QFrame window;
        setBackColor(&window, ward::ui::vbColor(0x00EBEBEB));
        // A failed load must leave the earlier solid background in place rather than clear it or
        // set an empty texture, which the next two checks prove.
        QVERIFY(!setBackgroundPicture(&window, missing));
        QVERIFY(!setBackgroundPicture(&window, notAPicture));
        QCOMPARE(window.palette().brush(window.backgroundRole()).style(), Qt::SolidPattern);
        QCOMPARE(window.palette().color(window.backgroundRole()), QColor(0xEB, 0xEB, 0xEB));

        // On success the background brush becomes a texture of the image at its own 40 by 30 size.
        QVERIFY(setBackgroundPicture(&window, picture));
        const QBrush brush = window.palette().brush(window.backgroundRole());
        QCOMPARE(brush.style(), Qt::TexturePattern);
        QCOMPARE(brush.texture().size(), QSize(40, 30));
    }

    void fileExistsInTheProgramFolder()
    {
        const QString folder = QCoreApplication::applicationDirPath();
        // QTemporaryFile replaces the XXXXXX with a unique suffix; opening it creates the file in
        // the program folder, and both it and the subfolder are removed when the test ends.
        QTemporaryFile file(folder + "/tst_uiunits_XXXXXX.wav");
        QVERIFY(file.open());
        const QString name = QFileInfo(file.fileName()).fileName();
        QTemporaryDir subfolder(folder + "/tst_uiunits_dir_XXXXXX");
        QVERIFY(subfolder.isValid());

        // FileExists takes a bare name and looks for it in the application directory.
        QVERIFY(FileExists(name));
        QVERIFY(!FileExists("no_such_file_" + name));
        QVERIFY(!FileExists(QString()));
        // A folder of that name does not satisfy FileExists, nor does an empty name.
        QVERIFY(!FileExists(QFileInfo(subfolder.path()).fileName()));
        // A file elsewhere, even by its full name, is not in the program's folder.
        QTemporaryDir elsewhere;
        QVERIFY(writeFile(elsewhere.filePath("x.txt"), "x"));
        QVERIFY(!FileExists(elsewhere.filePath("x.txt")));
    }

    // The rows cover no file at all, a file that is not a sound, and a valid WAV that may still
    // fail to play where no audio device exists.
    void soundIsSilentWithoutFileOrDevice_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing file") << "missing.wav" << QByteArray();
        QTest::newRow("not a sound") << "broken.wav" << QByteArray("no sound here");
        QTest::newRow("sound on a machine without audio") << "alert.wav" << smallWav();
    }
    void soundIsSilentWithoutFileOrDevice()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QTemporaryDir dir;
        const QString path = dir.filePath(fileName);
        // An empty content leaves the file unwritten, which gives the missing-file case.
        if (!content.isEmpty())
            QVERIFY(writeFile(path, content));

        // Recording captures message boxes instead of showing them, so the test can prove a failed
        // playback stays silent.
        MessageBox::startRecording();
        // Clearing the counter first stops requests from earlier rows adding to the count.
        resetSoundRequests();
        playSoundAsync(path);
        playSoundAsync(path);
        // Processing events lets queued handling of the asynchronous play run before the checks;
        // each call is still counted when nothing can be played, and no message box may be
        // recorded.
        QCoreApplication::processEvents();
        QCOMPARE(soundRequests(), 2);
        QCOMPARE(lastSoundRequest(), path);
        QCOMPARE(MessageBox::recorded().size(), 0);
        MessageBox::stopRecording();
    }

    // A bound key finds the first row whose key has that text or, both being
    // numbers, that value; the list shows that row's text.
    void dataComboFindsBoundKey_data()
    {
        // boundText is the key of the matched row as that row stores it, so 2.50 reports 2.5 and
        // 007 reports 7.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("boundText");
        QTest::newRow("whole number") << "7"
                                      << "Seven"
                                      << "7";
        QTest::newRow("leading zeros: by value, first row") << "007"
                                                            << "Seven"
                                                            << "7";
        QTest::newRow("text key") << "A1"
                                  << "Letter key"
                                  << "A1";
        QTest::newRow("decimal") << "2.50"
                                 << "Two and a half"
                                 << "2.5";
        QTest::newRow("none") << "99"
                              << ""
                              << "";
        QTest::newRow("empty") << ""
                               << ""
                               << "";
    }
    void dataComboFindsBoundKey()
    {
        QFETCH(QString, key);
        QFETCH(QString, shown);
        QFETCH(QString, boundText);
        ward::db::ResultData data;
        data.columns = {QStringLiteral("ID"), QStringLiteral("Title")};
        // Row order matters: the qlonglong 7 comes before the text 007 and the int 7, so both 7
        // and 007 land on Seven; the row with a null key must not match an empty key.
        data.rows = {{QVariant(10), QStringLiteral("Ten")},
                     {QVariant(qlonglong(7)), QStringLiteral("Seven")},
                     {QStringLiteral("007"), QStringLiteral("Text seven")},
                     {QVariant(7), QStringLiteral("Seven again")},
                     {QVariant(), QStringLiteral("No key")},
                     {QStringLiteral("A1"), QStringLiteral("Letter key")},
                     {QVariant(2.5), QStringLiteral("Two and a half")}};
        DataCombo list;
        list.setRowSource(ward::db::Recordset(data), QStringLiteral("Title"), QStringLiteral("ID"));
        // Binding 10 first selects Ten, so the none and empty rows show that a failed lookup
        // clears the previous selection instead of keeping it.
        list.setBoundText(QStringLiteral("10"));
        list.setBoundText(key);
        QCOMPARE(list.text(), shown);
        // An empty expected text stands for the case with no selected item.
        QCOMPARE(list.hasSelectedItem(), !shown.isEmpty());
        QCOMPARE(list.boundText(), boundText);
    }

    void gridHeaderRowAndCells()
    {
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(3);
        QCOMPARE(grid.cols(), 3);
        QCOMPARE(grid.rows(), 3);
        QCOMPARE(grid.rowCount(), 2); // the header row is the table's header

        // Grid row 0 writes the horizontal header item, and grid row r writes table row r minus 1,
        // so cell (2, 1) is item (1, 1).
        grid.setTextMatrix(0, 1, "Item");
        grid.setTextMatrix(2, 1, "Aspirin");
        QCOMPARE(grid.horizontalHeaderItem(1)->text(), QString("Item"));
        QCOMPARE(grid.textMatrix(0, 1), QString("Item"));
        QCOMPARE(grid.textMatrix(2, 1), QString("Aspirin"));
        QCOMPARE(grid.item(1, 1)->text(), QString("Aspirin"));
        QCOMPARE(grid.textMatrix(1, 1), QString());
        QCOMPARE(grid.textMatrix(3, 1), QString()); // outside the grid
        // Writing outside the grid logs this warning and neither stores the text nor grows the
        // grid; ignoreMessage makes the test fail if the warning does not appear.
        QTest::ignoreMessage(QtWarningMsg, "FlexGrid: cell (3, 0) outside 3 rows, 3 columns");
        grid.setTextMatrix(3, 0, "ignored");
        QCOMPARE(grid.rows(), 3);

        // Shrinking to the header alone removes every table row but keeps the header texts, and
        // asking for zero rows still leaves the header, so rows() stays 1.
        grid.setRows(1);
        QCOMPARE(grid.rows(), 1);
        QCOMPARE(grid.rowCount(), 0);
        QCOMPARE(grid.textMatrix(0, 1), QString("Item"));
        grid.setRows(0);
        QCOMPARE(grid.rows(), 1);
    }

    void gridWidthsHideButKeepData()
    {
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(2);
        // The twip width is kept as given and the pixel width derived from it, 1500 / 15 = 100.
        grid.setColWidth(1, 1500);
        QCOMPARE(grid.columnWidth(1), 100);
        QCOMPARE(grid.colWidth(1), 1500);

        grid.setTextMatrix(1, 2, "A-1042");
        // A width of zero hides the column rather than removing it, so the column count and its
        // cell text stay.
        grid.setColWidth(2, 0);
        QVERIFY(grid.isColumnHidden(2));
        QCOMPARE(grid.colWidth(2), 0);
        QCOMPARE(grid.cols(), 3);
        QCOMPARE(grid.textMatrix(1, 2), QString("A-1042"));

        // Giving a width again shows the column, 900 twips being 60 px.
        grid.setColWidth(2, 900);
        QVERIFY(!grid.isColumnHidden(2));
        QCOMPARE(grid.columnWidth(2), 60);
    }

    // The fitted column gives up width so that the columns never scroll
    // sideways, whichever column widens, and takes it back up to its own width.
    void fittedColumnFollowsTheOthers()
    {
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(2);
        grid.resize(400, 200);
        grid.setColWidth(0, 1500); // 100 px
        grid.setColWidth(1, 3000); // 200 px
        grid.setColWidth(2, 1500);
        grid.setFitColumn(1);
        // Widths are checked only once the grid is shown and exposed, because the viewport width
        // that limits the columns is known only then.
        grid.show();
        QVERIFY(QTest::qWaitForWindowExposed(&grid));
        const int room = grid.viewport()->width();
        const auto total = [&grid] {
            int sum = 0;
            for (int c = 0; c < grid.cols(); ++c)
                sum += grid.isColumnHidden(c) ? 0 : grid.columnWidth(c);
            return sum;
        };
        QVERIFY(total() <= room);

        // With 100 and 200 px taken by columns 0 and 2, the fitted column shrinks to whatever
        // remains of the viewport.
        grid.setColWidth(2, 3000); // another column widens
        QCOMPARE(grid.columnWidth(2), 200);
        QVERIFY2(total() <= room, qPrintable(QString::number(total())));
        QCOMPARE(grid.columnWidth(1), room - 300);

        // Hiding column 2 frees its width; the fitted column grows back but no wider than its own
        // 200 px, while column 0 still needs 100.
        grid.setColWidth(2, 0); // and is hidden: the fitted column takes its width back
        QCOMPARE(grid.columnWidth(1), qMin(200, room - 100));
    }

    void gridAlignment_data()
    {
        // The codes are the grid's own alignment numbers; each maps to a Qt horizontal alignment
        // with vertical centring.
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("alignment");
        QTest::newRow("1 left") << 1 << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("4 centre") << 4 << int(Qt::AlignHCenter | Qt::AlignVCenter);
        QTest::newRow("7 right") << 7 << int(Qt::AlignRight | Qt::AlignVCenter);
    }
    void gridAlignment()
    {
        QFETCH(int, code);
        QFETCH(int, alignment);
        FlexGrid grid;
        grid.setCols(2);
        grid.setRows(3);
        grid.setTextMatrix(1, 1, "12.50");
        // The column's alignment applies to cells already written, to the header, and to cells
        // written later, which the Syrup cell checks.
        grid.setColAlignment(1, code);
        grid.setTextMatrix(2, 1, "Syrup"); // a cell written after the column's alignment
        QCOMPARE(grid.colAlignment(1), code);
        QCOMPARE(grid.item(0, 1)->textAlignment(), alignment);
        QCOMPARE(grid.item(1, 1)->textAlignment(), alignment);
        QCOMPARE(grid.horizontalHeaderItem(1)->textAlignment(), alignment);
    }

    void gridCurrentCellAndForeColor()
    {
        FlexGrid grid;
        grid.setCols(3);
        grid.setRows(4);
        // row() and col() use grid coordinates that count the header row, so grid row 2 is table
        // row 1.
        grid.setRow(2);
        grid.setCol(1);
        QCOMPARE(grid.row(), 2);
        QCOMPARE(grid.col(), 1);
        QCOMPARE(grid.currentRow(), 1);

        grid.setTextMatrix(3, 2, "-40.00");
        // Grid row 3 is table row 2, and the colour goes on that item's foreground; an uncoloured
        // cell reports the palette's text colour.
        grid.setCellForeColor(3, 2, Qt::red);
        QCOMPARE(grid.cellForeColor(3, 2), QColor(Qt::red));
        QCOMPARE(grid.item(2, 2)->foreground().color(), QColor(Qt::red));
        QCOMPARE(grid.textMatrix(3, 2), QString("-40.00"));
        QCOMPARE(grid.cellForeColor(3, 1), grid.palette().color(QPalette::Text));
    }

    void gridFilledInBulk()
    {
        const QStringList texts = {"LT-1", "Omar Castellan", "12.50", "LT-10", "nadia pembrook", "7", "XR-3", "", "-1"};
        // The same content is built two ways, in bulk and cell by cell, with text i going to grid
        // row i / 3 + 1 and column i % 3.
        auto fill = [&](FlexGrid& g, bool bulk) {
            g.setCols(3);
            g.setColAlignment(0, 4);
            g.setColAlignment(1, 1); // column 2 keeps the general alignment: numbers to the right
            g.resize(400, 200);
            if (bulk) {
                g.setRows(5); // rows there before are replaced
                // The callback gets a zero-based data row and a column; with 3 data rows the grid
                // ends as the header plus 3, replacing the 5 rows set just before.
                g.setDataRows(3, [&](int r, int c) { return texts[r * 3 + c]; });
            } else {
                g.setRows(4);
                for (int i = 0; i < texts.size(); ++i)
                    g.setTextMatrix(i / 3 + 1, i % 3, texts[i]);
            }
        };
        FlexGrid bulk;
        FlexGrid byCell;
        fill(bulk, true);
        fill(byCell, false);
        QCOMPARE(bulk.rows(), 4);
        for (int r = 1; r < 4; ++r)
            for (int c = 0; c < 3; ++c)
                QCOMPARE(bulk.textMatrix(r, c), byCell.textMatrix(r, c));
        // Drawn alike, cell by cell (and not as empty cells).
        QCOMPARE(bulk.grab().toImage(), byCell.grab().toImage());
        FlexGrid empty;
        empty.setCols(3);
        empty.setColAlignment(0, 4);
        empty.setColAlignment(1, 1);
        empty.setRows(4);
        empty.resize(400, 200);
        // Comparing against an unfilled grid of the same shape shows that the bulk texts are
        // actually drawn.
        QVERIFY(bulk.grab().toImage() != empty.grab().toImage());

        // Rows inserted and removed keep the texts with their rows; a cell
        // written or coloured later keeps its text.
        bulk.insertRow(1);
        // insertRow and removeRow take table rows, one below grid rows: inserting at table row 1
        // puts a blank row at grid row 2 and pushes nadia pembrook down to grid row 3.
        QCOMPARE(bulk.textMatrix(2, 0), QString());
        QCOMPARE(bulk.textMatrix(3, 1), QString("nadia pembrook"));
        // Removing table row 0 drops the LT-1 row, so grid row 1 becomes the inserted blank row
        // and LT-10 moves up to grid row 2.
        bulk.removeRow(0);
        QCOMPARE(bulk.textMatrix(1, 0), QString());
        QCOMPARE(bulk.textMatrix(2, 0), QString("LT-10"));
        bulk.setCellForeColor(2, 1, Qt::red);
        QCOMPARE(bulk.textMatrix(2, 1), QString("nadia pembrook"));
        bulk.setTextMatrix(3, 0, "XR-4");
        QCOMPARE(bulk.textMatrix(3, 0), QString("XR-4"));
        // Shrinking to the header and growing back gives blank rows; the removed texts do not
        // return.
        bulk.setRows(1);
        bulk.setRows(3);
        QCOMPARE(bulk.textMatrix(1, 1), QString());
        QCOMPARE(bulk.textMatrix(2, 1), QString());
    }
};

// QTEST_MAIN creates the QApplication that the palette, widget and window-exposure checks need.
QTEST_MAIN(TestUiUnits)
#include "tst_uiunits.moc"
